/*
 * Text-scanning helpers that treat every byte with code 0 to 32 as blank, and everything between a
 * pair of double quotes as content rather than structure. FindBlock and SplitOutside only toggle a
 * quote flag, so each must start outside any literal.
 */
#include "KRELText.h"

#include <cassert>
#include <charconv>

namespace {

// Covers codes 0 to 32, so the NUL byte counts as blank here but not in IsKeywordEnd.
bool IsLowControl(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsLowControl(s[begin]))
        ++begin;
    while (end > begin && IsLowControl(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// Trims first, so only inner tabs and breaks become blanks. A tab between "a" and "b" inside
// surrounding blanks gives "a b".
std::string NormalizeSpace(std::string_view s) {
    std::string result(Trim(s));
    for (char &c : result)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return result;
}

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (!IsLowControl(c))
            return false;
    return true;
}

bool IsKeywordEnd(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 1 && u <= 32) || c == '(' || c == '{';
}

// Depth counts only braces outside literals, and a "}" seen before any "{" is ignored. For
// "x{a{b}c}d" from 0 the result is Open 1 and Close 7, the outer block.
std::optional<TBlock> FindBlock(std::string_view s, std::size_t from) {
    bool inString = false;
    std::size_t open = std::string_view::npos;
    std::size_t depth = 0;
    for (std::size_t i = FindAny<'"', '{', '}'>(s, from, s.size()); i < s.size();
         i = FindAny<'"', '{', '}'>(s, i + 1, s.size())) {
        const char c = s[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '{') {
            if (depth++ == 0)
                open = i;
        } else if (c == '}' && depth > 0) {
            if (--depth == 0)
                return TBlock{open, i};
        }
    }
    return std::nullopt;
}

std::size_t FindElse(std::string_view s, std::size_t from) {
    std::size_t i = from;
    while (i < s.size() && IsLowControl(s[i]))
        ++i;
    // The word check keeps "elsewhere" out, while "else" at the very end of s still counts.
    if (s.substr(i, 4) != "else")
        return std::string_view::npos;
    if (i + 4 < s.size() && IsWordChar(s[i + 4]))
        return std::string_view::npos;
    return i;
}

// With separator ',', the text a,"b,c",d gives three parts: a, "b,c" and d. An empty s gives one
// empty part.
std::vector<std::string_view> SplitOutside(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    bool inString = false;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            inString = !inString;
        } else if (s[i] == separator && !inString) {
            parts.push_back(s.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    parts.push_back(s.substr(begin));
    return parts;
}

std::string RepeatString(std::string_view s, std::size_t n) {
    std::string result;
    result.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        result.append(s);
    return result;
}

// Up to 24 prefix bytes plus at most 20 characters for a signed int64 fit in 48 bytes. FSize
// counts both.
TLabelName::TLabelName(std::string_view prefix, int64_t n) {
    assert(prefix.size() <= 24);
    prefix.copy(FText.data(), prefix.size());
    const std::to_chars_result written = std::to_chars(FText.data() + prefix.size(), FText.data() + FText.size(), n);
    FSize = static_cast<std::size_t>(written.ptr - FText.data());
}

std::size_t FindLineBreak(std::string_view s, std::size_t from, std::size_t end) {
    return FindAny<'\r', '\n'>(s, from, end);
}
