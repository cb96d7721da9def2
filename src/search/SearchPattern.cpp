/*
 * The constructor builds the fold table and both shift tables once, and FindForward and
 * FindBackward only read them, so one pattern can be searched many times. A full comparison in
 * MatchesAt runs only when the byte at the window's far end already matches. The whole-word test
 * runs after the bytes agree.
 */
#include "SearchPattern.h"

#include "Cp1252.h"
#include "SynCustomHighlighter.h"

// Both directions use Horspool's shift table over folded bytes, so a long
// text is passed in strides of up to the pattern's length.

TSearchPattern::TSearchPattern(std::string_view pattern, bool matchCase, bool wholeWord) : FWholeWord(wholeWord) {
    // With matchCase the fold table is the identity, so one comparison path serves both modes.
    for (std::size_t c = 0; c < FFold.size(); ++c)
        FFold[c] = matchCase ? static_cast<unsigned char>(c) : Cp1252ToLower(static_cast<unsigned char>(c));
    for (char c : pattern)
        FPattern += static_cast<char>(Fold(c));
    const std::size_t length = FPattern.size();
    FForwardShift.fill(length);
    FBackwardShift.fill(length);
    // Later positions overwrite earlier ones, so each byte gets its distance from its rightmost
    // occurrence before the last byte: for "abca", a 3, b 2, c 1, every other byte 4.
    for (std::size_t i = 0; i + 1 < length; ++i)
        FForwardShift[static_cast<unsigned char>(FPattern[i])] = length - 1 - i;
    // Counting down leaves each byte its distance from its leftmost occurrence after the first
    // byte: for "abca", b 1, c 2, a 3. A one-byte pattern runs no step, so every shift stays 1.
    for (std::size_t i = length - 1; i >= 1; --i)
        FBackwardShift[static_cast<unsigned char>(FPattern[i])] = i;
}

bool TSearchPattern::MatchesAt(std::string_view text, std::size_t at) const {
    for (std::size_t i = 0; i < FPattern.size(); ++i)
        if (Fold(text[at + i]) != static_cast<unsigned char>(FPattern[i]))
            return false;
    return !FWholeWord || IsWholeWord(text, at);
}

bool TSearchPattern::IsWholeWord(std::string_view text, std::size_t at) const {
    const std::size_t end = at + FPattern.size();
    const bool cutsStart = at > 0 && IsIdentChar(text[at - 1]) && IsIdentChar(text[at]);
    const bool cutsEnd = end < text.size() && IsIdentChar(text[end - 1]) && IsIdentChar(text[end]);
    return !cutsStart && !cutsEnd;
}

std::size_t TSearchPattern::FindForward(std::string_view text, std::size_t from, std::size_t to) const {
    const std::size_t length = FPattern.size();
    to = std::min(to, text.size());
    const auto last = static_cast<unsigned char>(FPattern[length - 1]);
    for (std::size_t at = from; at < to && to - at >= length;) {
        const unsigned char end = Fold(text[at + length - 1]);
        if (end == last && MatchesAt(text, at))
            return at;
        at += FForwardShift[end];
    }
    return std::string_view::npos;
}

std::size_t TSearchPattern::FindBackward(std::string_view text, std::size_t from, std::size_t to) const {
    const std::size_t length = FPattern.size();
    to = std::min(to, text.size());
    if (to < from || to - from < length)
        return std::string_view::npos;
    const auto first = static_cast<unsigned char>(FPattern[0]);
    for (std::size_t at = to - length;;) {
        const unsigned char start = Fold(text[at]);
        if (start == first && MatchesAt(text, at))
            return at;
        const std::size_t shift = FBackwardShift[start];
        // Stops rather than move the window start below from, which would also wrap the unsigned
        // position.
        if (at - from < shift)
            return std::string_view::npos;
        at -= shift;
    }
}
