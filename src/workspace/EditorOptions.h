#pragma once

#include <cstdint>
#include <string>

class TBetterRegistry;

// The editor behaviour the user chooses: ten switches and the editor font,
// stored in the settings key as "editoroptions" (one character per switch,
// "1" on), "editoroptions_fontsize" and "editoroptions_fontname"; switches
// added since keep a value of their own each ("editoroptions_checksyntax"),
// so the ten characters mean what they always meant.
struct TSynEditOptions {
    bool SmartTabs = false;
    bool TabsToSpaces = false;
    bool TrimTrailingSpaces = true;
    bool AutoIndent = true;
    bool DragDropEditing = true;
    bool ScrollPastEof = false;
    bool ScrollPastEol = false;
    bool HalfPageScroll = true;
    bool ShowLineNumbers = true;
    bool ShowScrollBars = true;
    bool CheckSyntaxWhileTyping = true;  // the documents' live check
    std::string FontName = "Courier New";
    int32_t FontSize = 10;

    // Each needs the settings key open; without a registry each does nothing.
    // Writes the values that are missing, never overwriting one.
    void WriteDefaults(TBetterRegistry *registry) const;
    // Reads what is stored: a short switch string leaves the switches it does
    // not cover as they are, characters past the tenth are ignored, any
    // character but "1" is off.
    void Load(TBetterRegistry *registry);
    void Save(TBetterRegistry *registry) const;

    // The switches as the ten characters that "editoroptions" holds.
    std::string SwitchText() const;

    bool operator==(const TSynEditOptions &) const = default;
};
