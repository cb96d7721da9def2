#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"

// A small, lenient XML reader for the reference files. It never reports
// malformed markup, knows no comments, declarations or entities (callers
// decode "&lt;" and "&gt;"), and compares names exactly.

class TjanXMLAttribute {
public:
    TjanXMLAttribute(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    std::string Name;
    std::string Value;
};

class TjanXMLNode {
public:
    TjanXMLNode(std::string name, TjanXMLNode *parent) : Name(std::move(name)), Parent(parent) {}
    virtual ~TjanXMLNode();
    TjanXMLNode(const TjanXMLNode &) = delete;
    TjanXMLNode &operator=(const TjanXMLNode &) = delete;

    std::string Name;
    std::string Text;  // the last text run directly inside the element
    TjanXMLNode *Parent;
    bool CDATA = false;  // the text came from a CDATA section

    const std::vector<std::unique_ptr<TjanXMLNode>> &Children() const { return FChildren; }
    const std::vector<std::unique_ptr<TjanXMLAttribute>> &Attributes() const { return FAttributes; }

    // The first direct child with that name; grandchildren are not searched.
    TjanXMLNode *ChildNamed(std::string_view name) const;
    TjanXMLAttribute *AttributeNamed(std::string_view name) const;
    // Appends every descendant with that name (not the node itself), a node
    // before its children, children in document order.
    void CollectNamed(std::string_view name, std::vector<TjanXMLNode *> &found) const;
    TjanXMLAttribute *AppendAttribute(std::string name, std::string value);
    TjanXMLNode *AppendChild(std::string name);
    void DropChildren();
    void DropAttributes();

private:
    std::vector<std::unique_ptr<TjanXMLNode>> FChildren;
    std::vector<std::unique_ptr<TjanXMLAttribute>> FAttributes;
};

// The document root; the document's top element is one of its children.
class TjanXMLTree : public TjanXMLNode {
public:
    explicit TjanXMLTree(std::string name) : TjanXMLNode(std::move(name), nullptr) {}

    // Replaces the content by the file's: splits it into tokens, then builds.
    // A file that cannot be read leaves the tree empty and says why.
    TFileResult ReadFile(const std::string &path);
    // Replaces the content by the given text (what ReadFile does after reading).
    void ReadText(std::string_view text);
    // Builds the tree again from the tokens; the result is the same every time.
    void BuildFromTokens();

    // One string per tag or text run: "OT:" opening tag, "ET:" empty-element
    // tag, "CT:" closing tag, "TX:" text, "CD:" CDATA text, then the content.
    std::vector<std::string> Tokens;
};

// The splitting pass over a text whose only line breaks are CR LF.
std::vector<std::string> SplitXMLTokens(std::string_view text);
