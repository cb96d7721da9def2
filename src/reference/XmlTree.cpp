/*
 * Reads XML-like text into a tree of TjanXMLNode elements in two stages. SplitXMLTokens cuts the
 * text into strings with a three-character kind prefix: "OT:" open tag, "ET:" empty element, "CT:"
 * closing tag, "TX:" text and "CD:" CDATA. BuildFromTokens replays them against a current element:
 * an open tag descends into its new child, a closing tag climbs to the parent whatever its name,
 * and text sets the current element's Text. Deep trees are walked and freed with work lists
 * instead of recursion.
 */
#include "XmlTree.h"

#include "AsciiCase.h"
#include "LineList.h"

namespace {

bool IsLow(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsLow(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsLow(s.back()))
        s.remove_suffix(1);
    return s;
}

// Every CR LF and every TAB becomes one blank; then the ends are trimmed.
std::string Normalise(std::string_view s) {
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            result += ' ';
            ++i;
        } else {
            result += s[i] == '\t' ? ' ' : s[i];
        }
    }
    return std::string(Trim(result));
}

// CR LF becomes "\n " and TAB "\t " (backslash, letter, blank); no trimming.
std::string ConvertCDATA(std::string_view s) {
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            result += "\\n ";
            ++i;
        } else if (s[i] == '\t') {
            result += "\\t ";
        } else {
            result += s[i];
        }
    }
    return result;
}

// Text between tags that is only blanks or control bytes gives no token at all.
void EmitText(std::vector<std::string> &tokens, std::string_view text) {
    if (!Trim(text).empty())
        tokens.push_back("TX:" + Normalise(text));
}

// Builds an element from a normalised tag: its name up to the first blank,
// then name="value" pairs. Only double quotes delimit a value: a value
// written otherwise ends the attribute list.
void ParseTag(TjanXMLNode &parent, std::string_view tag, bool emptyElement) {
    // Example: from object name="a" class="b" comes element "object" with name = a and class = b;
    // each attribute name is the trimmed text from the previous value's end up to "=", so " class"
    // becomes "class".
    const std::size_t blank = tag.find(' ');
    std::string_view name = tag.substr(0, blank);
    // In "br/" the name ends with the slash and loses it here; in "br /" the name is "br", and the
    // lone "/" has no "=", which ends the attribute list.
    if (emptyElement && name.ends_with('/'))
        name.remove_suffix(1);
    TjanXMLNode &element = *parent.AppendChild(std::string(name));
    if (blank == std::string_view::npos)
        return;
    std::size_t a = blank;
    while (a < tag.size()) {
        const std::size_t equals = tag.find('=', a);
        if (equals == std::string_view::npos)
            return;
        std::size_t open = equals + 1;
        while (open < tag.size() && tag[open] == ' ')
            ++open;
        // Blanks after "=" are skipped; when the list stops early, the attributes read so far are
        // kept.
        if (open >= tag.size() || tag[open] != '"')
            return;
        const std::size_t close = tag.find('"', open + 1);
        if (close == std::string_view::npos)
            return;
        element.AppendAttribute(std::string(Trim(tag.substr(a, equals - a))),
                                std::string(tag.substr(open + 1, close - open - 1)));
        a = close + 1;
    }
}

}  // namespace

TjanXMLNode::~TjanXMLNode() { DropChildren(); }

TjanXMLNode *TjanXMLNode::ChildNamed(std::string_view name) const {
    for (const auto &child : FChildren)
        if (child->Name == name)
            return child.get();
    return nullptr;
}

TjanXMLAttribute *TjanXMLNode::AttributeNamed(std::string_view name) const {
    for (const auto &attribute : FAttributes)
        if (attribute->Name == name)
            return attribute.get();
    return nullptr;
}

// Iterative, so a file of deeply nested tags cannot exhaust the stack.
void TjanXMLNode::CollectNamed(std::string_view name, std::vector<TjanXMLNode *> &found) const {
    std::vector<const TjanXMLNode *> pending;
    // Children are pushed in reverse so the first is popped first, which gives document
    // (pre-order) order; the node itself is never included.
    for (auto child = FChildren.rbegin(); child != FChildren.rend(); ++child)
        pending.push_back(child->get());
    while (!pending.empty()) {
        const TjanXMLNode *node = pending.back();
        pending.pop_back();
        if (node->Name == name)
            found.push_back(const_cast<TjanXMLNode *>(node));
        for (auto child = node->FChildren.rbegin(); child != node->FChildren.rend(); ++child)
            pending.push_back(child->get());
    }
}

TjanXMLAttribute *TjanXMLNode::AppendAttribute(std::string name, std::string value) {
    FAttributes.push_back(std::make_unique<TjanXMLAttribute>(std::move(name), std::move(value)));
    return FAttributes.back().get();
}

TjanXMLNode *TjanXMLNode::AppendChild(std::string name) {
    // The new child receives this node as its second constructor argument; BuildFromTokens later
    // climbs back through Parent.
    FChildren.push_back(std::make_unique<TjanXMLNode>(std::move(name), this));
    return FChildren.back().get();
}

// Frees the subtree without recursion: descendants are moved onto a work list
// and freed once they have no children of their own.
void TjanXMLNode::DropChildren() {
    std::vector<std::unique_ptr<TjanXMLNode>> pending = std::move(FChildren);
    FChildren.clear();
    while (!pending.empty()) {
        std::unique_ptr<TjanXMLNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->FChildren)
            pending.push_back(std::move(child));
        // With its own children moved out, the node's destructor finds none when it is freed here,
        // so freeing never recurses; ~TjanXMLNode relies on this.
        node->FChildren.clear();
    }
}

void TjanXMLNode::DropAttributes() { FAttributes.clear(); }

std::vector<std::string> SplitXMLTokens(std::string_view text) {
    std::vector<std::string> tokens;
    constexpr std::string_view kCDATA = "<![CDATA[";
    std::size_t pos = 0;
    // Where the next ">" stands, found once and reused: a text full of "<"
    // without ">" is still read in one pass.
    std::size_t nextGreater = 0;
    bool greaterSearched = false;
    while (pos < text.size()) {
        const std::size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) {
            EmitText(tokens, text.substr(pos));
            break;
        }
        EmitText(tokens, text.substr(pos, lt - pos));
        // The CDATA opener matches in any letter case and is handled before the ">" search, so its
        // content may hold ">".
        if (StartsWithNoCase(text.substr(lt), kCDATA)) {
            const std::size_t contentStart = lt + kCDATA.size();
            const std::size_t close = text.find("]]>", contentStart);
            // An unclosed section takes the rest of the text.
            const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
            tokens.push_back("CD:" + ConvertCDATA(text.substr(contentStart, contentEnd - contentStart)));
            pos = close == std::string_view::npos ? text.size() : close + 3;
            continue;
        }
        // A new search runs only when the remembered ">" lies before this "<"; a failed search is
        // kept, since no ">" can appear later either.
        if (!greaterSearched || (nextGreater != std::string_view::npos && nextGreater < lt)) {
            nextGreater = text.find('>', lt);
            greaterSearched = true;
        }
        if (nextGreater == std::string_view::npos) {
            pos = lt + 1;  // the "<" is dropped and what follows is text
            continue;
        }
        // A "<" inside a tag stays part of it: in "<a <b>" the tag is "a <b".
        const std::string_view tag = text.substr(lt + 1, nextGreater - lt - 1);
        // Example: "</x>" gives "CT:x", "<x/>" gives "ET:x/" and "<x y>" gives "OT:x y".
        if (tag.starts_with('/'))
            tokens.push_back("CT:" + Normalise(tag.substr(1)));
        else if (tag.ends_with('/'))
            tokens.push_back("ET:" + Normalise(tag));
        else
            tokens.push_back("OT:" + Normalise(tag));
        pos = nextGreater + 1;
    }
    return tokens;
}

TFileResult TjanXMLTree::ReadFile(const std::string &path) {
    std::string text;
    const TFileResult read = ReadFileBytes(path, text);
    // On a read failure the tree and its tokens are emptied, so nothing of an earlier file
    // survives.
    if (!read) {
        DropChildren();
        DropAttributes();
        Tokens.clear();
        return read;
    }
    ReadText(text);
    return read;
}

void TjanXMLTree::ReadText(std::string_view text) {
    text = text.substr(0, text.find('\0'));  // a NUL byte ends the text
    // The text passes through TLineList before splitting, and the tokens are kept in Tokens for
    // BuildFromTokens.
    Tokens = SplitXMLTokens(TLineList::FromText(text).Text());
    BuildFromTokens();
}

void TjanXMLTree::BuildFromTokens() {
    // The tree object is itself the root node, renamed "root" and emptied before each build.
    DropChildren();
    DropAttributes();
    Name = "root";
    TjanXMLNode *current = this;
    // Tags still open when the tokens run out need nothing; the build simply ends where it stands.
    for (const std::string &token : Tokens) {
        const std::string_view kind = std::string_view(token).substr(0, 3);
        const std::string_view content = std::string_view(token).substr(3);
        if (kind == "OT:") {
            ParseTag(*current, content, false);
            // The element ParseTag just appended is the last child, and it becomes the current
            // element.
            current = current->Children().back().get();
        } else if (kind == "ET:") {
            ParseTag(*current, content, true);
        } else if (kind == "CT:") {
            if (current->Parent)  // a surplus closing tag is ignored
                current = current->Parent;
        } else if (kind == "TX:" || kind == "CD:") {
            // A later text or CDATA token in the same element replaces the earlier one, so only
            // the last is kept.
            current->Text = content;
            current->CDATA = kind == "CD:";
        }
    }
}
