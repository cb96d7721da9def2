#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "Prompt.h"
#include "XmlTree.h"

// One object type of the game.
struct TOfpScriptObject {
    std::string Name;
    std::string Class;
    std::string Description;  // rich text
    std::string Scope;
    std::string Base;
};

// The object reference ("objref.xml"): every "object" element below the top
// element "ofpobjects", in document order, and the distinct classes in the
// order they first occur. Class names compare exactly everywhere.
class TObjRefXML {
public:
    TFileResult ReadFile(const std::string &path) { return FTree.ReadFile(path); }
    void ReadText(std::string_view text) { FTree.ReadText(text); }
    // Checks the file's format version and fills the lists; a problem with the
    // version is told through prompt and leaves the reference empty.
    void LoadObjects(TPrompt &prompt);

    const std::vector<std::string> &ClassNames() const { return FClasses; }
    const std::vector<TOfpScriptObject> &Objects() const { return FObjects; }
    // The names of the objects, in order, whose class is one of classes.
    std::vector<std::string> NamesOfClasses(const std::vector<std::string> &classes) const;
    // The description of the first object of that name, or nullptr.
    const std::string *DescriptionOf(std::string_view name) const;

private:
    TjanXMLTree FTree{"SQSComrefXML"};
    TjanXMLNode *FTop = nullptr;
    std::vector<std::string> FClasses;
    std::vector<TOfpScriptObject> FObjects;
};

// The rich-text description of an object element; empty without a name.
std::string ObjectDescription(const TjanXMLNode &object);
