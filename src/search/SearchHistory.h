#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of one "Find What:" or "Replace With:" drop-down list, in the
// order they were first used. Lasts while the program runs.
class TSearchHistory {
public:
    // Appends text unless an entry equals it without regard to letter case
    // (Windows-1252 letters included); true when it was appended.
    bool Add(std::string_view text);
    const std::vector<std::string> &Items() const { return FItems; }

private:
    std::vector<std::string> FItems;
};
