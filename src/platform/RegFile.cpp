/*
 * Converts between a tree of registry keys and the text of a registry export file, and applies
 * single changes to such a tree. Names and data in the tree are code page bytes, turned into UTF-8
 * by Cp1252ToUtf8 when written and back by Utf8ToCp1252 when read. FormatRegFile walks the tree
 * depth first under the hive name. ParseRegFile decodes UTF-16LE or UTF-8, joins continued hex
 * lines, then reads key headers and values into the tree, creating keys as it meets them. Key and
 * value names are compared through SameNameNoCase, without regard to case.
 */
#include "RegFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "AsciiCase.h"
#include "Cp1252.h"

namespace {

// The first line that FormatRegFile writes and that ParseRegFile requires before any key.
constexpr std::string_view kFileHeader = "Windows Registry Editor Version 5.00";

// Backslashes and quotes get a backslash in front, so a"b becomes "a\"b". Control characters are
// not escaped, which is why FormatKey asks Printable first.
std::string Quote(std::string_view bytes) {
    std::string out = "\"";
    for (char c : Cp1252ToUtf8(bytes)) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A string can be written between quotes unless it holds control characters.
bool Printable(std::string_view bytes) {
    // Bytes below 0x20 and DEL make a string unfit for quotes.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

void AppendHexList(std::string &out, std::string_view prefix, std::string_view bytes) {
    // column counts the characters of the current output line from the prefix on. After a comma,
    // once column passes 76, a backslash, CR LF and a two-space indent follow, and column restarts
    // at 2. The last byte gets neither a comma nor a break.
    out += prefix;
    std::size_t column = prefix.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        out += hex;
        column += 2;
        if (i + 1 < bytes.size()) {
            out += ',';
            ++column;
            if (column > 76) {  // wrapped like the system's export, with a trailing backslash
                out += "\\\r\n  ";
                column = 2;
            }
        }
    }
}

// REG_SZ as "hex(1):": UTF-16LE with its terminating NUL.
std::string Utf16Bytes(std::string_view bytes) {
    // Each byte becomes one UTF-16 unit, low byte first, so 'A' gives 41 00. Two zero bytes end
    // the string.
    std::string out;
    for (char c : bytes) {
        const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out + std::string(2, '\0');
}

void FormatKey(std::string &out, const TRegKey &key, const std::string &path, bool isRoot) {
    // The hive's own header is written only when it holds values. Every subkey gets a header even
    // when empty, so empty keys survive writing and reading back. A blank line follows each key's
    // values.
    if (!isRoot || !key.Values.empty()) {
        out.append("[").append(Cp1252ToUtf8(path)).append("]\r\n");
        for (const TRegValue &value : key.Values) {
            // The default value has an empty name and is written as @.
            out += value.Name.empty() ? std::string("@") : Quote(value.Name);
            out += '=';
            switch (value.Type) {
            case rvString:
                // A string with control characters, such as a line break, cannot be quoted, so it
                // goes out as hex(1). ParseValue reads that form back as a string.
                if (Printable(value.Data))
                    out += Quote(value.Data);
                else
                    AppendHexList(out, "hex(1):", Utf16Bytes(value.Data));
                break;
            case rvDWord: {
                char dword[16];
                // Eight lowercase hex digits, so 255 becomes dword:000000ff.
                std::snprintf(dword, sizeof dword, "dword:%08x", value.DWord);
                out += dword;
                break;
            }
            case rvBinary:
                AppendHexList(out, "hex:", value.Data);
                break;
            }
            out += "\r\n";
        }
        out += "\r\n";
    }
    // Subkeys go in their stored order, each path built from the parent's path and a backslash.
    for (const auto &subkey : key.Subkeys)
        FormatKey(out, *subkey, path + "\\" + subkey->Name, false);
}

// Reads the text of a file as UTF-8: a UTF-16LE file (as the system's
// registry editor writes them) is converted, a UTF-8 byte-order mark dropped.
// False for a UTF-16 file cut inside a character or holding a surrogate.
bool ToUtf8(std::string_view text, std::string &utf8) {
    // UTF-16LE is recognised only by its byte-order mark; any text without one is taken as UTF-8.
    if (text.starts_with("\xFF\xFE")) {
        if (text.size() % 2 != 0)
            return false;  // cut inside a character
        utf8.clear();
        for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
            const char32_t c = static_cast<unsigned char>(text[i]) | static_cast<unsigned char>(text[i + 1]) << 8;
            if (c >= 0xD800 && c < 0xE000)
                return false;  // no code page character needs a surrogate pair
            AppendUtf8(utf8, c);
        }
        return true;
    }
    utf8 = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    return true;
}

// Splits into logical lines: CR LF or LF ends a line, and a line that ends
// with a backslash after a hex list continues on the next.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool continuing = false;
    std::size_t begin = 0;
    // The <= also reads a last line without a line feed. A text ending in a line feed yields a
    // final empty line, which the parser skips.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (continuing) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
        }
        current += line;
        // A trailing backslash continues only a line that holds "=hex", so lines of other kinds
        // are never joined. The backslash is dropped, and the next line's indentation is stripped,
        // so the pieces form one hex list.
        continuing = !current.empty() && current.back() == '\\' && current.find("=hex") != std::string::npos;
        if (continuing)
            current.pop_back();
        else
            lines.push_back(std::exchange(current, {}));
        begin = end + 1;
    }
    // A continuation that runs to the end of the text is still returned as a line.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// Reads a quoted name or string at pos (which holds the opening quote).
bool ReadQuoted(std::string_view line, std::size_t &pos, std::string &bytes) {
    std::string utf8;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return Utf8ToCp1252(utf8, bytes);
        }
        if (c == '\\' && pos + 1 < line.size() && (line[pos + 1] == '\\' || line[pos + 1] == '"'))
            c = line[++pos];
        utf8 += c;
    }
    return false;
}

bool ReadHexList(std::string_view list, std::string &bytes) {
    bytes.clear();
    std::size_t pos = 0;
    while (pos < list.size()) {
        while (pos < list.size() && (list[pos] == ' ' || list[pos] == '\t'))
            ++pos;
        std::size_t end = pos;
        while (end < list.size() && std::isxdigit(static_cast<unsigned char>(list[end])))
            ++end;
        // Each item holds one or two hex digits. An empty item, as in "01,,02", or three digits
        // fails.
        if (end == pos || end - pos > 2)
            return false;
        bytes += static_cast<char>(std::strtoul(std::string(list.substr(pos, end - pos)).c_str(), nullptr, 16));
        pos = end;
        while (pos < list.size() && (list[pos] == ' ' || list[pos] == '\t'))
            ++pos;
        if (pos < list.size() && list[pos++] != ',')
            return false;
        // Catches a list such as "01,02," that ends right after a comma.
        if (pos == list.size() && list.back() == ',')
            return false;  // a list that stops after a comma was cut short
    }
    return true;
}

bool FromUtf16(std::string_view raw, std::string &bytes) {
    // An odd byte count cannot be split into 16-bit units.
    if (raw.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        const char32_t c = static_cast<unsigned char>(raw[i]) | static_cast<unsigned char>(raw[i + 1]) << 8;
        // Only a NUL in the very last unit counts as the terminator; an earlier NUL is converted
        // like any other unit.
        if (c == 0 && i + 2 == raw.size())
            break;  // the terminating NUL
        const int byte = UnicodeToCp1252(c);
        if (byte < 0)
            return false;
        bytes += static_cast<char>(byte);
    }
    return true;
}

// The key at path, or nullptr when it does not exist.
TRegKey *FindPath(TRegKey &root, std::string_view path) {
    // Looks up each backslash-separated name with Subkey. An empty path returns root itself.
    TRegKey *key = &root;
    while (key && !path.empty()) {
        const std::size_t slash = path.find('\\');
        key = key->Subkey(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return key;
}

bool SameData(const TRegValue &a, const TRegValue &b) {
    // All three fields are compared, so a change of type alone also counts as a change.
    return a.Type == b.Type && a.Data == b.Data && a.DWord == b.DWord;
}

// The key at path, created with the keys before it when missing (created
// tells whether any was); nullptr for a path with an empty name.
TRegKey *CreatePath(TRegKey &root, std::string_view path, bool *created = nullptr) {
    // Missing keys are appended as new last subkeys, spelled as in path, while an existing key
    // keeps its own spelling. A trailing backslash is harmless. A leading or doubled backslash
    // returns nullptr, after the keys before it may already have been created.
    TRegKey *key = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('\\');
        const std::string_view name = path.substr(0, slash);
        if (name.empty())
            return nullptr;
        TRegKey *next = key->Subkey(name);
        if (!next) {
            key->Subkeys.push_back(std::make_unique<TRegKey>());
            next = key->Subkeys.back().get();
            next->Name = std::string(name);
            if (created)
                *created = true;
        }
        key = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return key;
}

bool ParseValue(std::string_view line, TRegKey &key, std::string &error) {
    std::size_t pos = 0;
    std::string name;
    // line is never empty here, because ParseRegFile skips empty lines before calling.
    if (line[0] == '@') {
        pos = 1;
    } else if (!ReadQuoted(line, pos, name)) {
        error = "a value name is not closed or not in the code page";
        return false;
    }
    if (pos >= line.size() || line[pos] != '=') {
        error = "\"=\" is missing after a value name";
        return false;
    }
    const std::string_view data = line.substr(pos + 1);
    TRegValue value;
    value.Name = name;
    // "=-" deletes the value by name, and a missing value is no error.
    if (data == "-") {
        std::erase_if(key.Values, [&](const TRegValue &v) { return SameNameNoCase(v.Name, name); });
        return true;
    }
    bool ok = true;
    if (data.starts_with('"')) {
        std::size_t at = 0;
        // The closing quote must end the line; any text after it fails.
        ok = ReadQuoted(data, at, value.Data) && at == data.size();
        value.Type = rvString;
    } else if (data.starts_with("dword:")) {
        const std::string_view digits = data.substr(6);
        // One to eight hex digits, so the number always fits in 32 bits; "dword:" alone fails.
        ok = !digits.empty() && digits.size() <= 8 &&
             digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
        value.DWord = ok ? static_cast<uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16)) : 0;
        value.Type = rvDWord;
    } else if (data.starts_with("hex:")) {
        ok = ReadHexList(data.substr(4), value.Data);
        value.Type = rvBinary;
    } else if (data.starts_with("hex(1):")) {
        std::string raw;
        // hex(1) is the UTF-16LE form that FormatKey writes for strings with control characters.
        // It is read back as an rvString in code page bytes.
        ok = ReadHexList(data.substr(7), raw) && FromUtf16(raw, value.Data);
        value.Type = rvString;
    } else {
        ok = false;
    }
    if (!ok) {
        error = "the value \"" + name + "\" has data that is cut short or of a kind this program does not keep";
        return false;
    }
    // A value that appears twice under one key keeps the later data in the first one's place,
    // matched without regard to case.
    if (TRegValue *existing = key.Value(name))
        *existing = std::move(value);
    else
        key.Values.push_back(std::move(value));
    return true;
}

}  // namespace

// Returns true only when the tree was altered. Repeating a change that is already in place returns
// false.
bool ApplyRegChange(TRegKey &root, const TRegChange &change) {
    bool changed = false;
    switch (change.Kind) {
    case rcCreateKey:
        CreatePath(root, change.Key, &changed);
        break;
    case rcDeleteKey: {
        // The last backslash splits off the key's own name; without one, the key is a direct child
        // of root.
        const std::size_t slash = change.Key.rfind('\\');
        TRegKey *parent = slash == std::string::npos ? &root : FindPath(root, change.Key.substr(0, slash));
        const std::string_view name =
            slash == std::string::npos ? std::string_view(change.Key) : std::string_view(change.Key).substr(slash + 1);
        if (parent && !name.empty())
            changed = std::erase_if(parent->Subkeys, [&](const auto &k) { return SameNameNoCase(k->Name, name); }) > 0;
        break;
    }
    case rcSetValue:
        // The key path is created first. changed becomes true when any key was created, even if
        // the value already held the same data.
        if (TRegKey *key = CreatePath(root, change.Key, &changed)) {
            TRegValue *value = key->Value(change.Value.Name);
            if (!value) {
                key->Values.push_back(change.Value);
                changed = true;
            } else if (!SameData(*value, change.Value)) {
                value->Type = change.Value.Type;  // the name keeps its first spelling
                value->Data = change.Value.Data;
                value->DWord = change.Value.DWord;
                changed = true;
            }
        }
        break;
    case rcDeleteValue:
        if (TRegKey *key = FindPath(root, change.Key))
            changed = std::erase_if(key->Values, [&](const TRegValue &v) {
                          return SameNameNoCase(v.Name, change.Value.Name);
                      }) > 0;
        break;
    }
    return changed;
}

bool SameNameNoCase(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

// A linear search that returns the first subkey whose name matches.
TRegKey *TRegKey::Subkey(std::string_view name) const {
    for (const auto &subkey : Subkeys)
        if (SameNameNoCase(subkey->Name, name))
            return subkey.get();
    return nullptr;
}

TRegValue *TRegKey::Value(std::string_view name) {
    for (TRegValue &value : Values)
        if (SameNameNoCase(value.Name, name))
            return &value;
    return nullptr;
}

// Shares the search with the non-const overload and hands back a const pointer.
const TRegValue *TRegKey::Value(std::string_view name) const { return const_cast<TRegKey *>(this)->Value(name); }

std::string FormatRegFile(const TRegKey &root, std::string_view hiveName) {
    // The header and a blank line, with CR LF like the rest of the file.
    std::string out(kFileHeader);
    out += "\r\n\r\n";
    FormatKey(out, root, std::string(hiveName), true);
    return out;
}

// root is not cleared: the file's keys and values are merged into what root already holds.
bool ParseRegFile(std::string_view fileText, std::string_view hiveName, TRegKey &root, std::string &error) {
    std::string text;
    if (!ToUtf8(fileText, text)) {
        error = "the file is not text, or it was cut short";
        return false;
    }
    // Every line of a whole file ends with a line break; a file cut short by
    // a failed write ends inside its last line.
    if (!text.empty() && !text.ends_with('\n') && !text.ends_with('\r')) {
        error = "the last line has no line break: the file was cut short";
        return false;
    }
    const std::vector<std::string> lines = LogicalLines(text);
    // Stays null until the first key header, so a value before any header can be reported.
    TRegKey *key = nullptr;
    bool seenHeader = false;
    bool skipping = false;  // inside a "[-…]" section that deletes a key
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string &line = lines[n];
        const auto fail = [&](const std::string &why) {
            error = "line " + std::to_string(n + 1) + ": " + why;
            return false;
        };
        if (line.empty() || line[0] == ';')
            continue;
        if (!seenHeader) {
            // Comments and blank lines may come before the header; any other first line fails.
            if (line != kFileHeader)
                return fail("the file does not begin with \"" + std::string(kFileHeader) + "\"");
            seenHeader = true;
            continue;
        }
        if (line[0] == '[') {
            if (line.back() != ']')
                return fail("a key line is not closed by \"]\"");
            std::string path;
            if (!Utf8ToCp1252(std::string_view(line).substr(1, line.size() - 2), path))
                return fail("a key name is not in the code page");
            const bool deletion = path.starts_with('-');
            if (deletion)
                path.erase(0, 1);
            // The path must be the hive name itself, or start with it followed by a backslash,
            // with case ignored. For hive HKEY_CLASSES_ROOT, "[HKEY_CLASSES_ROOTX]" fails the
            // backslash check.
            if (!SameNameNoCase(std::string_view(path).substr(0, hiveName.size()), hiveName) ||
                (path.size() > hiveName.size() && path[hiveName.size()] != '\\'))
                return fail("the key lies outside " + std::string(hiveName));
            const std::string_view relative =
                std::string_view(path).substr(std::min(path.size(), hiveName.size() + 1));
            if (deletion) {
                const std::size_t slash = relative.rfind('\\');
                // The parent of a deleted key is created when missing. The values that follow, up
                // to the next key header, are ignored through skipping.
                TRegKey *parent = slash == std::string_view::npos ? &root : CreatePath(root, relative.substr(0, slash));
                const std::string_view name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
                if (parent)
                    std::erase_if(parent->Subkeys, [&](const auto &k) { return SameNameNoCase(k->Name, name); });
                skipping = true;
                continue;
            }
            // The header's key, created with its parents when missing, receives the values that
            // follow.
            key = CreatePath(root, relative);
            if (!key)
                return fail("a key name is empty");
            skipping = false;
            continue;
        }
        if (skipping)
            continue;
        if (!key)
            return fail("a value stands before any key");
        // Value lines start with a quoted name or with @ for the default value.
        if (line[0] != '"' && line[0] != '@')
            return fail("a line is neither a key nor a value");
        // ParseValue's message gets the line number put in front of it.
        if (!ParseValue(line, *key, error))
            return fail(error);
    }
    // An empty text succeeds and leaves root as it was. A text of only blank or comment lines
    // fails here.
    if (!seenHeader && !text.empty()) {
        error = "the file does not begin with \"" + std::string(kFileHeader) + "\"";
        return false;
    }
    return true;
}
