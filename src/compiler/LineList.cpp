/*
 * Keeps all lines in one string, each followed by CR LF, with FStarts holding the offset where
 * each line begins. operator[] cuts the two break bytes off the slice that runs up to the next
 * start.
 */
#include "LineList.h"

TLineList::TLineList(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        Add(line);
}

TLineList TLineList::FromText(std::string_view text) {
    TLineList list;
    // The extra sixteenth allows for one-byte breaks that are stored as two-byte CR LF.
    list.FText.reserve(text.size() + text.size() / 16 + 2);
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        list.Add(text.substr(begin, i - begin));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        begin = i;
    }
    // A final break opens no empty line: a, LF, b, LF gives two lines, while a, LF, LF, b gives a,
    // an empty line and b.
    if (begin < text.size())
        list.Add(text.substr(begin));
    return list;
}

std::string_view TLineList::operator[](std::size_t index) const {
    const std::size_t start = FStarts[index];
    const std::size_t end = index + 1 < FStarts.size() ? FStarts[index + 1] : FText.size();
    return std::string_view(FText).substr(start, end - start - 2);
}

void TLineList::Clear() {
    FText.clear();
    FStarts.clear();
}

void TLineList::Add(std::string_view line) {
    FStarts.push_back(FText.size());
    FText.append(line);
    FText.append("\r\n");
}

void TLineList::AddParts(std::initializer_list<std::string_view> pieces) {
    FStarts.push_back(FText.size());
    for (std::string_view piece : pieces)
        FText.append(piece);
    FText.append("\r\n");
}

// Cuts FText back to where the last line began, so both its text and its CR LF go.
void TLineList::RemoveLast() {
    FText.resize(FStarts.back());
    FStarts.pop_back();
}

std::vector<std::string> TLineList::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i)
        lines.emplace_back((*this)[i]);
    return lines;
}
