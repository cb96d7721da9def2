#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Text helpers of the KREL translation. Positions are 0-based byte offsets.
//
// String literals are never structure: every scan that looks for braces,
// parentheses or separators starts outside a string literal and skips what
// stands between double quotes. A prepared source has an even number of quotes
// on every line, so a scan that starts at a line start, after a brace or at a
// keyword is outside any literal.

// Editors on Windows start UTF-8 files with these bytes; they are no text of a script.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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

// The first position in [from, end) of s whose byte is one of Bytes, or end.
// Scans for structure look at a large source once or twice, so they test 16
// bytes at a time where the processor offers it (SSE2 on every x86-64).
template <char... Bytes> std::size_t FindAny(std::string_view s, std::size_t from, std::size_t end) {
    const char *p = s.data();
#if defined(__SSE2__)
    for (; from + 16 <= end; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + from));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; from < end; ++from)
        if (((p[from] == Bytes) || ...))
            return from;
    return end;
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

// A label name: a prefix of up to 24 bytes followed by a number in decimal,
// held without allocating (a large script has hundreds of thousands).
class TLabelName {
public:
    TLabelName(std::string_view prefix, int64_t n);
    operator std::string_view() const { return {FText.data(), FSize}; }

private:
    std::array<char, 48> FText;
    std::size_t FSize;
};

// The first line break (CR or LF) in [from, end) of s, or end.
std::size_t FindLineBreak(std::string_view s, std::size_t from, std::size_t end);
// s without its leading and trailing characters with codes 0 to 32.
std::string_view Trim(std::string_view s);
