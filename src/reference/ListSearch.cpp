/*
 * First-match linear lookups over a name list, and bounds-checked stepping through its entries.
 */
#include "ListSearch.h"

#include "AsciiCase.h"

int IncrementalSearch(const std::vector<std::string> &names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (StartsWithNoCase(names[i], text))
            return static_cast<int>(i);
    return -1;
}

int IndexOfNoCase(const std::vector<std::string> &names, std::string_view word) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], word))
            return static_cast<int>(i);
    return -1;
}

int MoveSelection(int current, int delta, int count) {
    // Current 4, delta 1 and count 5 give -1; current -1 with delta 1 gives 0, the first entry.
    const long next = static_cast<long>(current) + delta;
    return next >= 0 && next < count ? static_cast<int>(next) : -1;
}
