/*
 * Turns each "command" element of the command reference into a name, a display string and an RTF
 * description, and fills TComrefXML's three parallel lists. LoadCommands builds the tree from text
 * read beforehand and checks the top element's "required" format version. Only when that version
 * is supported does it append one entry for each named command, so an index means the same command
 * in every list. Entities are decoded piece by piece in the description, and once over the whole
 * display string.
 */
#include "CommandReference.h"

#include "Product.h"
#include "ReferenceText.h"

namespace {


// The update hint that the two error messages append.
std::string UpdateLine() { return "Please visit " + std::string(ProductHomePage) + " for updates."; }

// Collects description pieces, decoding the entities of each one.
class TPieces {
public:
    // Each piece, RTF control words included, passes through DecodeEntities on its own.
    TPieces &operator<<(std::string_view piece) {
        FText += DecodeEntities(piece);
        return *this;
    }
    std::string Take() { return std::move(FText); }

private:
    std::string FText;
};

}  // namespace

std::string CommandDisplay(const TjanXMLNode &command) {
    std::string display;
    // Whether the element exists decides, not its text: an empty "loper" still gets its markers.
    // Loper "a", name "x" and roper "b" give character 14, "a", character 15, a blank, "x", a
    // blank, character 14, "b", character 15.
    if (command.ChildNamed("loper"))
        display.append("\x0e").append(ChildText(command, "loper")).append("\x0f ");
    display.append(ChildText(command, "name"));
    if (command.ChildNamed("roper"))
        display.append(" \x0e").append(ChildText(command, "roper")).append("\x0f");
    return DecodeEntities(display);
}

std::string CommandDescription(const TjanXMLNode &command) {
    if (!IsNonBlank(command, "name"))
        return {};
    const auto text = [&](std::string_view name) { return std::string(ChildText(command, name)); };
    const auto has = [&](std::string_view name) { return command.ChildNamed(name) != nullptr; };
    const auto nonBlank = [&](std::string_view name) { return IsNonBlank(command, name); };

    TPieces rtf;
    // Completes the header begun by kRtfHeaderStart with three more colours and a closing brace;
    // the \cf indices below select entries of that colour table.
    rtf << kRtfHeaderStart << "\\red150\\green0\\blue0;\\red50\\green50\\blue150;\\red100\\green100\\blue100;}";
    rtf << "\\deflang1031\\pard\\plain\\f3\\fs24\\b\\i " << (nonBlank("loper") ? text("loper") + " " : "")
        << "\\plain\\f3\\fs24\\b " << text("name") << " \\plain\\f3\\fs24\\b\\i "
        << (nonBlank("roper") ? text("roper") : "") << "\\plain\\f3\\fs24\\b ";

    // The "Operand types" heading needs an operand together with its type element. An operand is
    // then listed only if it or its type has text.
    const bool left = has("loper") && has("lopertype");
    const bool right = has("roper") && has("ropertype");
    if (left || right)
        rtf << "\\par " << "\\par \\plain\\f3\\fs20\\b Operand types:\\plain\\f3\\fs20";
    bool operands = false;
    if (left && (nonBlank("loper") || nonBlank("lopertype"))) {
        rtf << "\\par\\plain\\f3\\fs20\\cf4       left Operand:"
            << "\\par\\cf2              " + text("loper") + ":  " + text("lopertype");
        operands = true;
    }
    if (right && (nonBlank("roper") || nonBlank("ropertype"))) {
        rtf << "\\par\\plain\\f3\\fs20\\cf4      right Operand:"
            << "\\par\\cf3              " + text("roper") + ": " + text("ropertype");
        operands = true;
    }
    // Written whenever no operand was listed, also when the heading above was left out.
    if (!operands)
        rtf << "\\par\\cf1      (none)";
    if (nonBlank("returntype"))
        rtf << "\\par " << "\\par \\plain\\f3\\fs20\\b Type of returned value:\\plain\\f3\\fs20"
            << "\\par      \\plain\\f3\\fs20\\ " + text("returntype") + "\\plain\\f3\\fs20";
    if (nonBlank("description"))
        rtf << "\\par " << "\\par \\plain\\f3\\fs20\\b Description:\\plain\\f3\\fs20" << "\\par " + text("description");
    if (nonBlank("example")) {
        rtf << "\\par " << "\\par \\plain\\f3\\fs20\\b Example:\\plain\\f3\\fs20";
        // The presence of "exResult" alone adds the ", result is" clause, even when its text is
        // empty.
        if (has("exResult"))
            rtf << "\\par      \\plain\\f3\\fs20\\i " + text("example") + "\\plain\\f3\\fs20, result is " +
                       text("exResult");
        else
            rtf << "\\par      \\plain\\f3\\fs20\\i " + text("example");
    }
    if (nonBlank("since"))
        rtf << "\\par " << "\\par \\plain\\f3\\fs20\\b Compatibility:\\plain\\f3\\fs20"
            << "\\par      Version " + text("since") + " required.";
    if (nonBlank("copyright"))
        rtf << "\\par " << "\\par " << "\\par " << "\\par \\plain\\f2\\fs14\\cf1  (c) " + text("copyright");
    rtf << "\\par }";
    return rtf.Take();
}

// Clearing first means that a rejected format leaves Count at 0. BuildFromTokens works on what
// ReadFile or ReadText read, so one of them must be called before this.
void TComrefXML::LoadCommands(TPrompt &prompt) {
    FNames.clear();
    FDisplays.clear();
    FDescriptions.clear();
    FTree.BuildFromTokens();
    FTop = FTree.ChildNamed("ofpcommands");
    switch (CheckRequiredFormat(FTop)) {
    case fcMissing:
        prompt.MessageBox("The file 'comref.xml' is corrupt. Attribute 'required' missing...\r\n"
                          "Programm will go on, but serveral errors can occur.",
                          pkWarning, pbOK);
        return;
    case fcNotDigits:
        prompt.MessageBox("Corrupt 'comref.xml'-file. Attribute 'required' not in correct format. Only digits are "
                          "allowed.\r\n" + UpdateLine(),
                          pkError, pbOK);
        return;
    case fcTooNew:
        prompt.MessageBox("Incompatible 'comref.xml'-file. This file needs a higher version of KREL-Edit.\r\n" +
                              UpdateLine(),
                          pkError, pbOK);
        return;
    case fcSupported:
        break;
    }
    std::vector<TjanXMLNode *> commands;
    FTop->CollectNamed("command", commands);
    // Document order is kept, so indices follow the order of the commands in the file.
    for (const TjanXMLNode *command : commands) {
        if (!command->ChildNamed("name"))
            continue;  // nothing to list; skipping keeps the three lists in step
        FNames.push_back(DecodeEntities(ChildText(*command, "name")));
        FDisplays.push_back(CommandDisplay(*command));
        FDescriptions.push_back(CommandDescription(*command));
    }
}

std::string_view TComrefXML::DescriptionOf(int index) const {
    // The view points into FDescriptions and lasts until the next LoadCommands clears it.
    return index >= 0 && index < Count() ? std::string_view(FDescriptions[static_cast<std::size_t>(index)])
                                         : std::string_view();
}

std::string TComrefXML::DisplayOf(int index) const {
    return index >= 0 && index < Count() ? FDisplays[static_cast<std::size_t>(index)] : std::string(" ");
}
