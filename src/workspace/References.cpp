/*
 * Reads the command reference and then the object reference from one folder, warning through
 * prompt about each file that is missing. Each command name becomes a command word of the shared
 * highlighter. commandsLoaded runs after the command part, whether or not comref.xml existed.
 */
#include "References.h"

#include "FileIO.h"
#include "PathText.h"
#include "Prompt.h"
#include "SynHighlighterSQS.h"

void TReferences::Load(const std::string &folder, TPrompt &prompt, TSynSQSSyn &sharedHighlighter,
                       const std::function<void()> &commandsLoaded) {
    const std::string comref = folder + "/comref.xml";
    if (FileExists(comref)) {
        Commands.ReadFile(comref);
        Commands.LoadCommands(prompt);
        // The error callback holds prompt by reference, so prompt must outlive any highlighter
        // that may call it.
        for (const std::string &name : Commands.CommandNames())
            sharedHighlighter.AddCommandWord(
                name, [&prompt](const std::string &message) { prompt.MessageBox(message, pkError, pbOK); });
    } else {
        prompt.MessageBox("The File '" + PathToText(comref) + "' was not found.\r\nCommand Reference will be unusable.",
                          pkWarning, pbOK);
    }
    if (commandsLoaded)
        commandsLoaded();
    const std::string objref = folder + "/objref.xml";
    if (FileExists(objref)) {
        Objects.ReadFile(objref);
        Objects.LoadObjects(prompt);
    } else {
        prompt.MessageBox("The File '" + PathToText(objref) + "' was not found.\r\nObject Reference will be unusable.",
                          pkWarning, pbOK);
    }
}
