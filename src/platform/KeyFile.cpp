/*
 * Holds a key file as its list of lines, so an edit changes only the line of the key concerned.
 * FindGroup finds a group's header and the line after its last line, and FindKey searches only
 * between those bounds. Value, SetValue and RemoveKey are built on both. Text joins the lines back
 * with line feeds. SplitList and JoinList convert list values that end each item with a semicolon.
 */
#include "KeyFile.h"

namespace {

// A carriage return is trimmed only at the end, so a line read from a file with CR LF endings
// compares like its LF form.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool IsHeader(std::string_view line) {
    line = Trim(line);
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

// A final line feed adds no empty last line, because the loop stops once begin reaches the end.
// "a\nb\n" gives two lines, and Text writes back "a\nb\n". A text without a final line feed gains
// one in Text.
TKeyFile::TKeyFile(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        FLines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string TKeyFile::Text() const {
    std::string text;
    for (const std::string &line : FLines)
        text.append(line).push_back('\n');
    return text;
}

// The header is matched after trimming, with exact case. The group ends at the next header or at
// the end of the file. When the group is missing, header is left at the line count.
bool TKeyFile::FindGroup(std::string_view group, std::size_t &header, std::size_t &end) const {
    for (header = 0; header < FLines.size(); ++header) {
        const std::string_view line = Trim(FLines[header]);
        if (IsHeader(line) && line.substr(1, line.size() - 2) == group)
            break;
    }
    if (header == FLines.size())
        return false;
    for (end = header + 1; end < FLines.size() && !IsHeader(FLines[end]); ++end) {
    }
    return true;
}

std::size_t TKeyFile::FindKey(std::size_t header, std::size_t end, std::string_view key) const {
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view line = FLines[i];
        const std::size_t equals = line.find('=');
        // A line whose trimmed form starts with '#' is a comment even if it holds '='. The key
        // part is trimmed, so "Name = x" matches "Name". The first matching line wins.
        if (equals != std::string_view::npos && !Trim(line).starts_with('#') && Trim(line.substr(0, equals)) == key)
            return i;
    }
    return std::string::npos;
}

std::optional<std::string> TKeyFile::Value(std::string_view group, std::string_view key) const {
    std::size_t header = 0, end = 0;
    if (!FindGroup(group, header, end))
        return std::nullopt;
    const std::size_t line = FindKey(header, end, key);
    if (line == std::string::npos)
        return std::nullopt;
    // The value is everything after the first '=', trimmed, so "Exec= app %f " gives "app %f".
    return std::string(Trim(std::string_view(FLines[line]).substr(FLines[line].find('=') + 1)));
}

void TKeyFile::SetValue(std::string_view group, std::string_view key, std::string_view value) {
    std::string entry = std::string(key) + "=" + std::string(value);
    std::size_t header = 0, end = 0;
    if (!FindGroup(group, header, end)) {
        // A blank line is added before the new header only when the last line has text, so groups
        // stay separated by exactly one blank line.
        if (!FLines.empty() && !Trim(FLines.back()).empty())
            FLines.emplace_back();
        FLines.push_back("[" + std::string(group) + "]");
        FLines.push_back(std::move(entry));
        return;
    }
    if (const std::size_t line = FindKey(header, end, key); line != std::string::npos) {
        FLines[line] = std::move(entry);
        return;
    }
    // After the group's last non-blank line, so a blank line before the next group stays.
    std::size_t at = end;
    // Steps back over blank lines at the group's end. With "[G]", "a=1", "", "[Next]", end is 3
    // and at stops at 2, so the new entry goes after "a=1" and before the blank line.
    while (at > header + 1 && Trim(FLines[at - 1]).empty())
        --at;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void TKeyFile::RemoveKey(std::string_view group, std::string_view key) {
    std::size_t header = 0, end = 0;
    if (!FindGroup(group, header, end))
        return;
    if (const std::size_t line = FindKey(header, end, key); line != std::string::npos)
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line));
}

std::vector<std::string> TKeyFile::SplitList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    // The <= lets the text after the last ';' be read. Empty and blank items are skipped, so "a;
    // ;b" gives "a" and "b".
    while (begin <= value.size()) {
        std::size_t end = value.find(';', begin);
        if (end == std::string_view::npos)
            end = value.size();
        if (const std::string_view item = Trim(value.substr(begin, end - begin)); !item.empty())
            items.emplace_back(item);
        begin = end + 1;
    }
    return items;
}

std::string TKeyFile::JoinList(const std::vector<std::string> &items) {
    std::string value;
    for (const std::string &item : items)
        value.append(item).push_back(';');
    return value;
}
