#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A plain search text ready to be found in 8-bit text, forwards or
// backwards. Without match case, letters are compared as the user sees them
// in Windows-1252 ("ä" finds "Ä"). A whole-word match does not cut a word:
// at each end, the character inside and the one outside are not both word
// characters (those of the script tokeniser: "$", digits, ASCII letters,
// "_"). Neighbours outside the searched range count.
class TSearchPattern {
public:
    // pattern must not be empty.
    TSearchPattern(std::string_view pattern, bool matchCase, bool wholeWord);

    std::size_t Length() const { return FPattern.size(); }
    // The start of the first match lying wholly inside [from, to) of text; npos for none.
    std::size_t FindForward(std::string_view text, std::size_t from, std::size_t to) const;
    // The start of the last match lying wholly inside [from, to); npos for none.
    std::size_t FindBackward(std::string_view text, std::size_t from, std::size_t to) const;

private:
    unsigned char Fold(char c) const { return FFold[static_cast<unsigned char>(c)]; }
    bool MatchesAt(std::string_view text, std::size_t at) const;
    bool IsWholeWord(std::string_view text, std::size_t at) const;

    std::string FPattern;  // folded
    bool FWholeWord;
    std::array<unsigned char, 256> FFold{};
    // How far a window may move when the byte at its far end is c (forwards:
    // its last byte; backwards: its first), without passing a match.
    std::array<std::size_t, 256> FForwardShift{};
    std::array<std::size_t, 256> FBackwardShift{};
};
