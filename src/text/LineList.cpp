#include "LineList.h"

#include <algorithm>
#include <cstring>

TLineList::TLineList(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        Add(line);
}

// A text whose every break is CR LF is already the text of its list (but for
// a last line without a break): it is copied whole and only the line starts
// are found.
bool TLineList::AdoptCrLfText(std::string_view text) {
    FText.reserve(text.size() + 2);
    FText.assign(text);
    std::size_t begin = 0;
    while (begin < text.size()) {
        const void *hit = std::memchr(text.data() + begin, '\n', text.size() - begin);
        const std::size_t lf = hit ? static_cast<std::size_t>(static_cast<const char *>(hit) - text.data()) : text.size();
        if (lf < text.size() && (lf == begin || text[lf - 1] != '\r'))
            return false;
        FStarts.push_back(begin);
        begin = lf + 1;
    }
    if (!text.empty() && !text.ends_with("\r\n"))
        FText.append("\r\n");
    return true;
}

TLineList TLineList::FromText(std::string_view text) {
    // Every break counted once gives the line count, exactly for files with
    // one kind of break; the text grows by at most CR LF per line.
    const auto lf = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const auto cr = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    const std::size_t lines = std::max(lf, cr) + 1;
    TLineList list;
    list.FStarts.reserve(lines);
    if (lf == cr && list.AdoptCrLfText(text))
        return list;
    list.Clear();
    list.FText.reserve(text.size() + 2 * lines);
    // The next CR and the next LF are found with memchr and refreshed only
    // once passed, so long runs without breaks are skipped at memory speed.
    auto find = [&text](char c, std::size_t from) {
        const void *hit = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
        return hit ? static_cast<std::size_t>(static_cast<const char *>(hit) - text.data()) : text.size();
    };
    std::size_t nextCr = find('\r', 0);
    std::size_t nextLf = find('\n', 0);
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (nextCr < begin)
            nextCr = find('\r', begin);
        if (nextLf < begin)
            nextLf = find('\n', begin);
        const std::size_t brk = std::min(nextCr, nextLf);
        list.Add(text.substr(begin, brk - begin));
        begin = brk + (brk == nextCr && nextLf == brk + 1 ? 2 : 1);
    }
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

void TLineList::TrimTrailingBlanks() {
    TLineList trimmed;
    trimmed.FText.reserve(FText.size());
    trimmed.FStarts.reserve(FStarts.size());
    for (std::size_t i = 0; i < Count(); ++i) {
        std::string_view line = (*this)[i];
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        trimmed.Add(line);
    }
    *this = std::move(trimmed);
}
