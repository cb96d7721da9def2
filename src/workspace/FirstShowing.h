#pragma once

class TPrompt;
class TRegistryStore;

// What the main window does the first time it is shown, apart from focusing
// the current editor.

// Asks whether KREL-Edit should open the five file types, once per user
// whatever the answer: the settings value "asked_file_association" is written
// before the question. True when the answer was yes.
bool AskFileAssociationOnce(TRegistryStore &store, TPrompt &prompt);
