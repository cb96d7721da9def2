/*
 * Turns each "object" element of the object reference into an entry with name, class, scope, base
 * and an RTF description, and records each class once, in the order first seen. LoadObjects builds
 * the tree from text read beforehand and checks the top element's "required" format version. It
 * fills both lists only when that version is supported. NamesOfClasses and DescriptionOf then
 * search the entries in document order.
 */
#include "ObjectReference.h"

#include <algorithm>

#include "Product.h"
#include "ReferenceText.h"


// The values of the class, scope and base lines follow a control word; a
// blank ends the word, so a value that begins with a digit (a scope is a
// number) is not read as the word's number.
std::string ObjectDescription(const TjanXMLNode &object) {
    if (!IsNonBlank(object, "name"))
        return {};
    const auto text = [&](std::string_view name) { return std::string(ChildText(object, name)); };
    // The header is used as it stands; only the pieces passed to add go through DecodeEntities.
    std::string rtf(kRtfHeaderStart);
    rtf += "}";
    const auto add = [&rtf](std::string_view piece) { rtf += DecodeEntities(piece); };
    add("\\plain\\f3\\fs24\\b " + text("name") + "\\plain\\f3\\fs20\\b ");
    if (IsNonBlank(object, "class")) {
        add("\\par ");
        // The tab between label and value lines up the values of the class, scope and base lines.
        add("\\par \\plain\\f3\\fs20\\b Class:\t\\plain\\f3\\fs20 " + text("class"));
    }
    // This paragraph break is written even without a class, so scope and base always follow a
    // blank line.
    add("\\par ");
    if (IsNonBlank(object, "scope"))
        add("\\par \\plain\\f3\\fs20\\b Scope:\t\\plain\\f3\\fs20 " + text("scope"));
    if (IsNonBlank(object, "base"))
        add("\\par \\plain\\f3\\fs20\\b Base:\t\\plain\\f3\\fs20 " + text("base"));
    if (IsNonBlank(object, "description")) {
        add("\\par ");
        add("\\par \\plain\\f3\\fs20\\b Description:\\plain\\f3\\fs20");
        add("\\par " + text("description"));
    }
    if (IsNonBlank(object, "copyright")) {
        add("\\par ");
        add("\\par ");
        add("\\par ");
        add("\\par \\plain\\f2\\fs14\\cf1  (c) " + text("copyright"));
    }
    add("\\par }");
    return rtf;
}

void TObjRefXML::LoadObjects(TPrompt &prompt) {
    // Clearing first means that a rejected format leaves both lists empty.
    FClasses.clear();
    FObjects.clear();
    FTree.BuildFromTokens();
    FTop = FTree.ChildNamed("ofpobjects");
    const std::string update = "Please visit " + std::string(ProductHomePage) + " for updates.";
    switch (CheckRequiredFormat(FTop)) {
    case fcMissing:
        prompt.MessageBox("The file 'objref.xml' is corrupt. Attribute 'required' missing...\r\n"
                          "Programm will go on, but serveral errors can occur.",
                          pkWarning, pbOK);
        return;
    case fcNotDigits:
        prompt.MessageBox("Corrupt 'objref.xml'-file. Attribute 'required' not in correct format. Only digits are "
                          "allowed. " + update,
                          pkError, pbOK);
        return;
    case fcTooNew:
        prompt.MessageBox("Incompatible 'objref.xml'-file. This file needs a higher version of \r\nKREL-Edit. " +
                              update,
                          pkError, pbOK);
        return;
    case fcSupported:
        break;
    }
    std::vector<TjanXMLNode *> objects;
    FTop->CollectNamed("object", objects);
    for (const TjanXMLNode *object : objects) {
        if (!object->ChildNamed("name") || !object->ChildNamed("class"))
            continue;  // an object needs both to be listed under its class
        TOfpScriptObject entry{DecodeEntities(ChildText(*object, "name")), DecodeEntities(ChildText(*object, "class")),
                               ObjectDescription(*object), DecodeEntities(ChildText(*object, "scope")),
                               DecodeEntities(ChildText(*object, "base"))};
        // The linear search keeps FClasses free of duplicates, in the order each class first
        // appears.
        if (std::find(FClasses.begin(), FClasses.end(), entry.Class) == FClasses.end())
            FClasses.push_back(entry.Class);
        FObjects.push_back(std::move(entry));
    }
}

std::vector<std::string> TObjRefXML::NamesOfClasses(const std::vector<std::string> &classes) const {
    std::vector<std::string> names;
    // Names come in document order, and each matching object is added once, however often its
    // class is repeated in classes.
    for (const TOfpScriptObject &object : FObjects)
        if (std::find(classes.begin(), classes.end(), object.Class) != classes.end())
            names.push_back(object.Name);
    return names;
}

const std::string *TObjRefXML::DescriptionOf(std::string_view name) const {
    // The match is exact and case-sensitive, and the first object with the name wins. The pointer
    // lasts until LoadObjects clears FObjects.
    for (const TOfpScriptObject &object : FObjects)
        if (object.Name == name)
            return &object.Description;
    return nullptr;
}
