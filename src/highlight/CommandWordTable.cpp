/*
 * Keeps command words lower-cased in buckets indexed by WordHash and grows the bucket vector to
 * fit each new hash. Matches checks whether text starts, ignoring case, with any word of one
 * bucket.
 */
#include "CommandWordTable.h"

#include <new>

#include "SynCustomHighlighter.h"

std::size_t WordHash(std::string_view word) {
    std::size_t hash = 0;
    for (char c : word) {
        // The hash stops at the first non-identifier character, so "hint me" hashes as "hint";
        // digits, "$" and "_" add 0.
        if (!IsIdentChar(c))
            break;
        hash += LetterWeight(c);
    }
    return hash;
}

TCommandWordTable::TCommandWordTable() : FBuckets(kInitialBuckets) {}

bool TCommandWordTable::Add(std::string_view word, const TFailureReport &report) {
    const std::size_t hash = WordHash(word);
    bool added = false;
    if (hash <= kMaxHash) {
        try {
            // A refused hash never resizes; a bad_alloc from the resize or the copy leaves added
            // false and is reported.
            if (hash >= FBuckets.size())
                FBuckets.resize(hash + 1);
            std::string lower(word);
            for (char &c : lower)
                c = ToLowerAscii(c);
            FBuckets[hash].push_back(std::move(lower));
            added = true;
        } catch (const std::bad_alloc &) {
        }
    }
    if (!added && report)
        report(std::string(word) + ": " + std::to_string(hash));
    return added;
}

bool TCommandWordTable::Matches(std::size_t hash, std::string_view text) const {
    if (hash >= FBuckets.size())
        return false;
    for (const std::string &word : FBuckets[hash]) {
        if (text.size() < word.size())
            continue;
        std::size_t i = 0;
        // Stored words are already lower-case, so only the text is lowered.
        while (i < word.size() && ToLowerAscii(text[i]) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}
