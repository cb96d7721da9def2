#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LineList.h"

// Text helpers of the KREL translation. Positions are 0-based byte offsets.
//
// String literals are never structure: every scan that looks for braces,
// parentheses or separators starts outside a string literal and skips what
// stands between double quotes. A prepared source has an even number of quotes
// on every line, so a scan that starts at a line start, after a brace or at a
// keyword is outside any literal.

// Every tab, LF and CR becomes a blank, then leading and trailing characters
// with codes 0 to 32 go.
std::string NormalizeSpace(std::string_view s);
// True when NormalizeSpace(s) would be empty: s holds only codes 0 to 32.
bool IsBlank(std::string_view s);

// A character that may end a construct keyword: codes 1 to 32, "(" and "{".
bool IsKeywordEnd(char c);
// A character that continues a word: letters, digits, "_", "$", "#" and the
// bytes above 127 (the letters of 8-bit code pages).
inline bool IsWordChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u == '#' || u > 127;
}

// The first brace block that opens at or after from, outside string literals.
struct TBlock {
    std::size_t Open;   // position of "{"
    std::size_t Close;  // position of its matching "}"
    std::string_view Body(std::string_view s) const { return s.substr(Open + 1, Close - Open - 1); }
};
// Nothing when no "{" follows or when it is never closed within s.
std::optional<TBlock> FindBlock(std::string_view s, std::size_t from);

// from is the position right after an if block's "}". When the first word
// after it (past codes 0 to 32) is exactly the lower-case word "else", its
// position; otherwise npos.
std::size_t FindElse(std::string_view s, std::size_t from);

// The parts of s between the separators that stand outside string literals,
// raw (blanks kept). One part more than there are such separators.
std::vector<std::string_view> SplitOutside(std::string_view s, char separator);

std::string RepeatString(std::string_view s, std::size_t n);

// Splits text into lines (CR LF, CR or LF; no empty line after a final break)
// and adds each to out as level tabs followed by the line after NormalizeSpace.
void IndentLines(std::string_view text, std::size_t level, TLineList &out);
