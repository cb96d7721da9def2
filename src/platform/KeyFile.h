#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// TKeyFile: a desktop key file ("[Group]" headers and "Key=Value" lines, as in
// mimeapps.list and desktop entries) changed in place. Lines the caller does
// not touch (comments, other groups, other programs' keys) are kept exactly,
// because the file belongs to the user and to other programs as much as to us.
class TKeyFile {
public:
    explicit TKeyFile(std::string_view text = {});
    // The lines, each ended by a line feed.
    std::string Text() const;

    std::optional<std::string> Value(std::string_view group, std::string_view key) const;
    // Replaces the key's line, or adds it at the end of the group; a missing
    // group is added at the end of the file.
    void SetValue(std::string_view group, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view group, std::string_view key);

    // A list value ("a;b;") and back; empty entries are dropped.
    static std::vector<std::string> SplitList(std::string_view value);
    static std::string JoinList(const std::vector<std::string> &items);

private:
    // The line of the group's header, and the line after its last line.
    bool FindGroup(std::string_view group, std::size_t &header, std::size_t &end) const;
    // The key's line within a group, or npos.
    std::size_t FindKey(std::size_t header, std::size_t end, std::string_view key) const;

    std::vector<std::string> FLines;
};
