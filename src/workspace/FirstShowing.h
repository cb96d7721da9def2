#pragma once

#include <string>

class TPrintSettings;
class TPrompt;
class TRegistryStore;

// What the main window does the first time it is shown, apart from focusing
// the current editor.

// Asks whether KREL-Edit should open the five file types, once per user
// whatever the answer: the settings value "asked_file_association" is written
// before the question. True when the answer was yes.
bool AskFileAssociationOnce(TRegistryStore &store, TPrompt &prompt);

// Reads the page layout file's name from the settings into pageLayoutFile and
// the layout from that file into print. A missing, unreadable or broken file
// leaves print as it was, without a message.
void LoadPageLayout(TRegistryStore &store, std::string &pageLayoutFile, TPrintSettings &print);
