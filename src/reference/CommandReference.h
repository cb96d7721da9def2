#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "Prompt.h"
#include "XmlTree.h"

// The command reference ("comref.xml"): for every "command" element below the
// top element "ofpcommands", in document order, its name, a one-line display
// string (operands between the characters 14 and 15) and a rich-text
// description. The three lists always have the same length.
class TComrefXML {
public:
    TFileResult ReadFile(const std::string &path) { return FTree.ReadFile(path); }
    // Reads a file's text without the file (what ReadFile does after reading).
    void ReadText(std::string_view text) { FTree.ReadText(text); }
    // Checks the file's format version and fills the lists; a problem with the
    // version is told through prompt and leaves the reference empty.
    void LoadCommands(TPrompt &prompt);

    std::vector<std::string> CommandNames() const { return FNames; }
    int Count() const { return static_cast<int>(FDisplays.size()); }
    // Empty for an index outside 0 … Count() - 1.
    std::string_view DescriptionOf(int index) const;
    // A single blank for an index outside 0 … Count() - 1.
    std::string DisplayOf(int index) const;

private:
    TjanXMLTree FTree{"SQSComrefXML"};
    TjanXMLNode *FTop = nullptr;
    std::vector<std::string> FNames;
    std::vector<std::string> FDisplays;
    std::vector<std::string> FDescriptions;
};

// The display string of a command element: name with its operands.
std::string CommandDisplay(const TjanXMLNode &command);
// The rich-text description of a command element; empty without a name.
std::string CommandDescription(const TjanXMLNode &command);
