/*
 * Maps the dialog controls to option bits and tests a search text for visible bytes.
 */
#include "SearchOptions.h"

#include <algorithm>

TSynSearchOptions OptionsFromControls(const TSearchControls &controls) {
    TSynSearchOptions options = 0;
    if (controls.MatchCase)
        options |= ssoMatchCase;
    if (controls.WholeWord)
        options |= ssoWholeWord;
    if (controls.Up)
        options |= ssoBackwards;
    // swFromCursor sets no scope bit, so the search starts at the caret.
    if (controls.Where == swSelectedText)
        options |= ssoSelectedOnly;
    else if (controls.Where == swTopOfFile)
        options |= ssoEntireScope;
    return options;
}

bool IsSearchable(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count, so a lone Windows-1252 letter is searchable.
        return byte > ' ' && byte != 0x7F;
    });
}
