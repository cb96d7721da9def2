#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RegistryStore.h"

// Reads and writes the settings of one hive through an open key, in the
// manner of the system registry: a path opens relative to the open key, or
// from the hive's root when it begins with "\". A missing value, or one of
// another type, leaves the caller's variable unchanged. The writes of one
// group are saved when the key is closed (or the object goes away), in one
// save of the hive file that keeps what other instances wrote meanwhile
// (see TRegistryStore). Writing a value as it is already stored is no
// change: it neither saves the hive nor replaces another instance's value.
class TBetterRegistry {
public:
    explicit TBetterRegistry(TRegistryStore &store, TRegHive hive = rhCurrentUser) : FStore(store), FHive(hive) {}
    ~TBetterRegistry() { CloseKey(); }
    TBetterRegistry(const TBetterRegistry &) = delete;
    TBetterRegistry &operator=(const TBetterRegistry &) = delete;

    bool OpenKey(std::string_view path, bool canCreate);
    bool OpenKeyReadOnly(std::string_view path);
    // Closes the open key and saves the hive if this object changed it.
    TFileResult CloseKey();
    bool HasOpenKey() const { return FOpen; }
    // The open key's path from the hive root as its keys spell it, without a
    // leading "\".
    std::string CurrentPath() const { return FPath; }

    bool KeyExists(std::string_view path);
    // Deletes the key with all its subkeys; the hive root cannot be deleted.
    bool DeleteKey(std::string_view path);
    std::vector<std::string> KeyNames();
    std::vector<std::string> ValueNames();

    bool ValueExists(std::string_view name);
    bool ReadString(std::string_view name, std::string &value);
    bool ReadInteger(std::string_view name, int32_t &value);
    bool ReadBool(std::string_view name, bool &value);
    bool ReadBinary(std::string_view name, std::string &value);
    // Writing needs a key opened for writing.
    bool WriteString(std::string_view name, std::string_view value);
    bool WriteInteger(std::string_view name, int32_t value);
    bool WriteBool(std::string_view name, bool value) { return WriteInteger(name, value ? 1 : 0); }
    bool WriteBinary(std::string_view name, std::string_view bytes);
    bool DeleteValue(std::string_view name);

private:
    // The path of path from the hive root: absolute with a leading "\",
    // otherwise relative to the open key. Empty names are dropped.
    std::string Absolute(std::string_view path) const;
    // The key at an absolute path, created first when create is set;
    // spelled receives the path as the keys spell it.
    const TRegKey *Find(std::string_view absolute, bool create, std::string *spelled = nullptr);
    const TRegKey *Current();
    const TRegValue *ValueOfType(std::string_view name, TRegValueType type);
    // Hands a change to the store; false when no key is open for writing.
    bool Change(TRegChangeKind kind, std::string key, TRegValue value = {});

    TRegistryStore &FStore;
    TRegHive FHive;
    bool FOpen = false;
    bool FReadOnly = false;
    bool FModified = false;
    std::string FPath;
};
