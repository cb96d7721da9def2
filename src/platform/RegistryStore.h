#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"

// The settings store: registry hives kept as files in the Windows ".reg"
// export format ("Windows Registry Editor Version 5.00"), one file per hive.
// Key and value names compare without regard to letter case and keep the case
// they were written with. Strings and binary values are 8-bit bytes.

enum TRegHive { rhCurrentUser, rhClassesRoot };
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

// True when a and b are equal without regard to ASCII letter case.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The text of a hive file and back. ParseRegFile fails with a reason for any
// text it does not understand; it never guesses.
std::string FormatRegFile(const TRegKey &root, std::string_view hiveName);
bool ParseRegFile(std::string_view text, std::string_view hiveName, TRegKey &root, std::string &error);

// The hive files of one user, in one folder, loaded on first use.
class TRegistryStore {
public:
    // folder: where the hive files live, created on the first save.
    explicit TRegistryStore(std::string folder);
    // The folder for this user: $XDG_CONFIG_HOME/Olvendar/KRELEdit, or
    // ~/.config/Olvendar/KRELEdit when XDG_CONFIG_HOME is not set.
    static std::string DefaultFolder();

    TRegKey &Root(TRegHive hive);
    void MarkModified(TRegHive hive) { FHives[hive].Modified = true; }
    // Writes a modified hive to its file through an atomic save.
    TFileResult Save(TRegHive hive);
    std::string FilePath(TRegHive hive) const;
    static std::string_view HiveName(TRegHive hive);

    // What went wrong while loading, one message each (a hive file that could
    // not be read was moved aside to "….corrupt" and the hive started empty).
    const std::vector<std::string> &Problems() const { return FProblems; }

private:
    struct THive {
        TRegKey Root;
        bool Loaded = false;
        bool Modified = false;
    };
    void Load(TRegHive hive);

    std::string FFolder;
    THive FHives[2];
    std::vector<std::string> FProblems;
};
