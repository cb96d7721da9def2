#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A list of 8-bit text lines kept in one buffer: every line followed by CR LF,
// which is exactly the text of the list. Large scripts (a million lines) cost
// one allocation instead of one per line, and writing the list to a file is a
// single write of Text().
//
// A line may itself hold line breaks (a condition written over two lines is
// copied raw); it then stays one entry, and the text shows the break.
class TLineList {
public:
    TLineList() = default;
    TLineList(std::initializer_list<std::string_view> lines);

    // Splits text at CR LF, a lone CR or a lone LF; a break at the very end adds
    // no empty last line, and the empty text gives no lines.
    static TLineList FromText(std::string_view text);

    std::size_t Count() const { return FStarts.size(); }
    bool Empty() const { return FStarts.empty(); }
    std::string_view operator[](std::size_t index) const;

    // Every line followed by CR LF; the empty list gives the empty text.
    const std::string &Text() const { return FText; }
    // Gives up the text and leaves the list empty: a large text changes hands without a copy.
    std::string TakeText() {
        std::vector<std::size_t>().swap(FStarts);
        return std::move(FText);
    }

    void Clear();
    void Add(std::string_view line);
    // Adds one line made of the given pieces, without building it first.
    void AddParts(std::initializer_list<std::string_view> pieces);
    void RemoveLast();
    // Drops the blanks and tabs at the end of every line.
    void TrimTrailingBlanks();
    // Keeps the lines for which keep(line) holds, in order.
    template <typename Predicate> void RemoveUnless(Predicate keep);

    std::vector<std::string> ToVector() const;
    bool operator==(const TLineList &other) const { return FText == other.FText && FStarts == other.FStarts; }

private:
    bool AdoptCrLfText(std::string_view text);

    std::string FText;
    std::vector<std::size_t> FStarts;  // offset of each line in FText
};

template <typename Predicate> void TLineList::RemoveUnless(Predicate keep) {
    std::size_t write = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < FStarts.size(); ++i) {
        const std::size_t start = FStarts[i];
        const std::size_t end = i + 1 < FStarts.size() ? FStarts[i + 1] : FText.size();
        if (!keep(std::string_view(FText).substr(start, end - start - 2)))
            continue;
        if (write != start)  // write < start: a forward copy never overlaps its source badly
            std::copy(FText.begin() + start, FText.begin() + end, FText.begin() + write);
        FStarts[kept++] = write;
        write += end - start;
    }
    FText.resize(write);
    FStarts.resize(kept);
}
