#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AsciiCase.h"

// The weight of a character in a word hash: letters lower-cased, "a" 2 …
// "z" 27; every other character 0.
inline std::size_t LetterWeight(char c) {
    const char lower = ToLowerAscii(c);
    return lower >= 'a' && lower <= 'z' ? static_cast<std::size_t>(lower - 95) : 0;
}

// The hash of a word for the script tokeniser: the sum of the weights of its
// leading identifier characters.
std::size_t WordHash(std::string_view word);

// The command words of the script tokeniser: buckets by word hash, each in
// insertion order. Its owner (the program, or a test) hands it to every
// script tokeniser that reads it; it only grows.
class TCommandWordTable {
public:
    TCommandWordTable();

    // Receives "word: hash" when a word cannot be added.
    using TFailureReport = std::function<void(const std::string &message)>;
    // Adds word (duplicates are not detected). A word whose
    // hash exceeds kMaxHash would need an absurdly large table and is
    // refused; it and any other failure go to report, and false comes back.
    bool Add(std::string_view word, const TFailureReport &report = {});

    // True when a word of bucket hash starts text (compared without case). A
    // hash beyond the table matches nothing.
    bool Matches(std::size_t hash, std::string_view text) const;
    std::size_t BucketCount() const { return FBuckets.size(); }

    static constexpr std::size_t kInitialBuckets = 260;
    static constexpr std::size_t kMaxHash = 65535;

private:
    // Matching ignores case, so the words are kept lower-cased.
    std::vector<std::vector<std::string>> FBuckets;
};
