#pragma once

#include <string_view>

// The option set of one search, as bits.
enum TSynSearchOption : unsigned {
    ssoMatchCase = 1,      // letter case must match
    ssoWholeWord = 2,      // the match must be a whole word
    ssoBackwards = 4,      // search towards the start of the text
    ssoEntireScope = 8,    // the whole scope from its start (its end when backwards), not from the caret
    ssoSelectedOnly = 16,  // only inside the current selection
    ssoReplace = 32,       // replace the match with the replacement text
    ssoReplaceAll = 64,    // go on through all matches
};
using TSynSearchOptions = unsigned;

enum TSearchWhere { swFromCursor, swSelectedText, swTopOfFile };

// What the option controls of the search and replace dialogs show.
struct TSearchControls {
    bool MatchCase = false;
    bool WholeWord = false;
    bool Up = false;
    TSearchWhere Where = swFromCursor;
};

// The options the controls ask for; replace and replace all are never set.
TSynSearchOptions OptionsFromControls(const TSearchControls &controls);

// False for a search text that holds nothing but blanks and control
// characters: a search with it does nothing at all.
bool IsSearchable(std::string_view text);
