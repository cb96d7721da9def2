#pragma once

#include <functional>
#include <string>

#include "CommandReference.h"
#include "ObjectReference.h"

class TPrompt;
class TSynSQSSyn;

// TReferences: the command and the object reference of the program, read
// from "comref.xml" and "objref.xml" in its folder. Every command name goes
// into the command-word table of the shared script highlighter, so command
// words are coloured in every script.
class TReferences {
public:
    // A missing file is reported through prompt and leaves its reference
    // empty. commandsLoaded, when given, is told between the two references.
    void Load(const std::string &folder, TPrompt &prompt, TSynSQSSyn &sharedHighlighter,
              const std::function<void()> &commandsLoaded = {});

    TComrefXML Commands;
    TObjRefXML Objects;
};
