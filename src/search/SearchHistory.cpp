/*
 * Keeps a history free of entries that differ only in letter case, folding each byte through the
 * Windows-1252 lower-case table.
 */
#include "SearchHistory.h"

#include <algorithm>

#include "Cp1252.h"

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Cp1252ToLower(static_cast<unsigned char>(x)) == Cp1252ToLower(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool TSearchHistory::Add(std::string_view text) {
    // The first spelling stays: adding "FIND" after "find" leaves the list unchanged.
    if (std::any_of(FItems.begin(), FItems.end(), [text](const std::string &item) { return EqualIgnoringCase(item, text); }))
        return false;
    FItems.emplace_back(text);
    return true;
}
