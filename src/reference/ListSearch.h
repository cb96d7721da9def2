#pragma once

#include <string>
#include <string_view>
#include <vector>

// Searching the name lists of the reference pages. Letters compare without
// regard to case (ASCII only); -1 stands for "no entry".

// The first name that begins with text; the first name of all for an empty text.
int IncrementalSearch(const std::vector<std::string> &names, std::string_view text);
// The first name equal to word.
int IndexOfNoCase(const std::vector<std::string> &names, std::string_view word);
// The entry delta steps from current among count entries; -1 past either end.
int MoveSelection(int current, int delta, int count);
