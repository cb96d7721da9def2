#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// TRegKey and TRegValue: the keys and values of a registry hive, and the text
// of a hive file in the Windows ".reg" export format ("Windows Registry
// Editor Version 5.00"). Key and value names compare without regard to
// letter case and keep the case they were written with. Strings and binary
// values are 8-bit bytes.

enum TRegValueType { rvString, rvDWord, rvBinary };

struct TRegValue {
    std::string Name;  // empty for the key's default value ("@")
    TRegValueType Type = rvString;
    std::string Data;  // the string, or the binary bytes
    uint32_t DWord = 0;
};

struct TRegKey {
    std::string Name;
    std::vector<TRegValue> Values;
    std::vector<std::unique_ptr<TRegKey>> Subkeys;

    TRegKey *Subkey(std::string_view name) const;
    TRegValue *Value(std::string_view name);
    const TRegValue *Value(std::string_view name) const;
};

// One change to a hive: what a save applies to the hive as its file holds it
// then. Key is the path from the hive root, names separated by "\".
enum TRegChangeKind { rcCreateKey, rcDeleteKey, rcSetValue, rcDeleteValue };

struct TRegChange {
    TRegChangeKind Kind = rcSetValue;
    std::string Key;
    TRegValue Value;  // the value to set; for rcDeleteValue only its Name
};

// Applies a change to a hive's keys: creating a key creates the keys on its
// path, setting a value creates its key, deleting something missing does
// nothing. True when the keys changed (setting a value to what it holds
// already changes nothing).
bool ApplyRegChange(TRegKey &root, const TRegChange &change);

// True when a and b are equal without regard to ASCII letter case.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The text of a hive file and back. ParseRegFile fails with a reason for any
// text it does not understand, and for a file cut short (a last line without
// its line break, a value not closed); it never guesses.
std::string FormatRegFile(const TRegKey &root, std::string_view hiveName);
bool ParseRegFile(std::string_view text, std::string_view hiveName, TRegKey &root, std::string &error);
