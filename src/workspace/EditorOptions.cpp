/*
 * Stores and restores the editor options in the settings key through a registry wrapper. The ten
 * older switches travel together as one string of "0" and "1" characters: SwitchText builds it and
 * Load parses it, both in the order of kSwitches. Newer switches are listed in kOwnValueSwitches,
 * and each keeps a boolean value of its own. WriteDefaults only fills in what is missing, Load
 * only overwrites what it reads, and Save writes everything.
 */
#include "EditorOptions.h"

#include <array>

#include "BetterRegistry.h"

namespace {

constexpr std::string_view kSwitchesValue = "editoroptions";
constexpr std::string_view kFontSizeValue = "editoroptions_fontsize";
constexpr std::string_view kFontNameValue = "editoroptions_fontname";

// The switches in the order of their characters in "editoroptions".
constexpr std::array<bool TSynEditOptions::*, 10> kSwitches = {
    &TSynEditOptions::SmartTabs,      &TSynEditOptions::TabsToSpaces,    &TSynEditOptions::TrimTrailingSpaces,
    &TSynEditOptions::AutoIndent,     &TSynEditOptions::DragDropEditing, &TSynEditOptions::ScrollPastEof,
    &TSynEditOptions::ScrollPastEol,  &TSynEditOptions::HalfPageScroll,  &TSynEditOptions::ShowLineNumbers,
    &TSynEditOptions::ShowScrollBars,
};

// The switches kept in values of their own, 0 or 1.
struct TOwnValueSwitch {
    std::string_view Name;
    bool TSynEditOptions::*Field;
};
constexpr TOwnValueSwitch kOwnValueSwitches[] = {
    {"editoroptions_checksyntax", &TSynEditOptions::CheckSyntaxWhileTyping},
};

}  // namespace

std::string TSynEditOptions::SwitchText() const {
    std::string text;
    // Characters follow the order of kSwitches, so the defaults give "0011100111".
    for (bool TSynEditOptions::*field : kSwitches)
        text += this->*field ? '1' : '0';
    return text;
}

void TSynEditOptions::WriteDefaults(TBetterRegistry *registry) const {
    if (!registry)
        return;
    if (!registry->ValueExists(kFontSizeValue))
        registry->WriteInteger(kFontSizeValue, FontSize);
    if (!registry->ValueExists(kFontNameValue))
        registry->WriteString(kFontNameValue, FontName);
    // The switch string is checked as one value: if it exists, none of the ten is written, even
    // when it holds fewer characters.
    if (!registry->ValueExists(kSwitchesValue))
        registry->WriteString(kSwitchesValue, SwitchText());
    for (const TOwnValueSwitch &own : kOwnValueSwitches)
        if (!registry->ValueExists(own.Name))
            registry->WriteBool(own.Name, this->*own.Field);
}

void TSynEditOptions::Load(TBetterRegistry *registry) {
    if (!registry)
        return;
    std::string switches;
    registry->ReadString(kSwitchesValue, switches);
    // Example: a stored "101" turns SmartTabs on, TabsToSpaces off and TrimTrailingSpaces on, and
    // leaves the other seven as they were.
    for (std::size_t i = 0; i < switches.size() && i < kSwitches.size(); ++i)
        this->*kSwitches[i] = switches[i] == '1';
    registry->ReadInteger(kFontSizeValue, FontSize);
    registry->ReadString(kFontNameValue, FontName);
    for (const TOwnValueSwitch &own : kOwnValueSwitches)
        registry->ReadBool(own.Name, this->*own.Field);
}

void TSynEditOptions::Save(TBetterRegistry *registry) const {
    if (!registry)
        return;
    registry->WriteString(kSwitchesValue, SwitchText());
    registry->WriteInteger(kFontSizeValue, FontSize);
    registry->WriteString(kFontNameValue, FontName);
    for (const TOwnValueSwitch &own : kOwnValueSwitches)
        registry->WriteBool(own.Name, this->*own.Field);
}
