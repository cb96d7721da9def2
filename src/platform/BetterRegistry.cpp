/*
 * Implements the open-key view over one hive of a TRegistryStore. Each path is made absolute from
 * the open key, and keys are found again by walking from the hive root on every call. Every write
 * becomes a TRegChange handed to the store. FPath, FOpen and FReadOnly describe the open key.
 * FModified records that the store accepted a change since the last CloseKey, and CloseKey (and so
 * the destructor) then saves the hive once.
 */
#include "BetterRegistry.h"

std::string TBetterRegistry::Absolute(std::string_view path) const {
    std::string result = path.starts_with('\\') || !FOpen ? std::string() : FPath;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('\\', begin);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > begin) {
            if (!result.empty())
                result += '\\';
            result.append(path.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return result;
}

// Keys are looked up by path each time, so a key deleted through another
// object, or replaced by a save, is never used afterwards.
const TRegKey *TBetterRegistry::Find(std::string_view absolute, bool create, std::string *spelled) {
    // The create request goes first so that the walk below finds the new key. FModified is set
    // only when the store's Change returns true, so opening an existing key with canCreate asks
    // for no save.
    if (create && FStore.Change(FHive, TRegChange{rcCreateKey, std::string(absolute), {}}))
        FModified = true;
    const TRegKey *key = &FStore.Root(FHive);
    if (spelled)
        spelled->clear();
    std::size_t begin = 0;
    // The walk takes one name at a time from the root. An empty absolute path yields the root
    // itself, and the first missing name ends the walk with nullptr. spelled takes each found
    // key's own Name, not the name that was asked for.
    while (key && begin < absolute.size()) {
        std::size_t end = absolute.find('\\', begin);
        if (end == std::string_view::npos)
            end = absolute.size();
        key = key->Subkey(absolute.substr(begin, end - begin));
        if (key && spelled)
            spelled->append(spelled->empty() ? "" : "\\").append(key->Name);
        begin = end + 1;
    }
    return key;
}

bool TBetterRegistry::Change(TRegChangeKind kind, std::string key, TRegValue value) {
    // Current finds the open key again, so a change to a key that was deleted meanwhile is
    // refused. The result is still true when the store reports no change, as when a value is
    // written as it is already stored.
    if (!FOpen || FReadOnly || !Current())
        return false;
    if (FStore.Change(FHive, TRegChange{kind, std::move(key), std::move(value)}))
        FModified = true;
    return true;
}

const TRegKey *TBetterRegistry::Current() { return FOpen ? Find(FPath, false) : nullptr; }

bool TBetterRegistry::OpenKey(std::string_view path, bool canCreate) {
    std::string spelled;
    if (!Find(Absolute(path), canCreate, &spelled))
        return false;
    // A key that was open before is dropped without a save; FModified keeps its changes marked,
    // and the next CloseKey saves them.
    FPath = spelled;
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TBetterRegistry::OpenKeyReadOnly(std::string_view path) {
    std::string spelled;
    if (!Find(Absolute(path), false, &spelled))
        return false;
    FPath = spelled;
    FOpen = true;
    FReadOnly = true;
    return true;
}

TFileResult TBetterRegistry::CloseKey() {
    FOpen = false;
    FPath.clear();
    if (!FModified)
        return {};
    FModified = false;
    return FStore.Save(FHive);
}

bool TBetterRegistry::KeyExists(std::string_view path) { return Find(Absolute(path), false) != nullptr; }

bool TBetterRegistry::DeleteKey(std::string_view path) {
    const std::string absolute = Absolute(path);
    // An empty absolute path is the hive root and is refused. With a key open, an empty path names
    // the open key itself, which Current no longer finds once it is deleted.
    if (absolute.empty() || !Find(absolute, false))
        return false;
    if (FStore.Change(FHive, TRegChange{rcDeleteKey, absolute, {}}))
        FModified = true;
    return true;
}

std::vector<std::string> TBetterRegistry::KeyNames() {
    std::vector<std::string> names;
    if (const TRegKey *key = Current())
        for (const auto &subkey : key->Subkeys)
            names.push_back(subkey->Name);
    return names;
}

std::vector<std::string> TBetterRegistry::ValueNames() {
    std::vector<std::string> names;
    if (const TRegKey *key = Current())
        for (const TRegValue &value : key->Values)
            names.push_back(value.Name);
    return names;
}

const TRegValue *TBetterRegistry::ValueOfType(std::string_view name, TRegValueType type) {
    const TRegKey *key = Current();
    const TRegValue *value = key ? key->Value(name) : nullptr;
    return value && value->Type == type ? value : nullptr;
}

bool TBetterRegistry::ValueExists(std::string_view name) {
    const TRegKey *key = Current();
    return key && key->Value(name);
}

bool TBetterRegistry::ReadString(std::string_view name, std::string &value) {
    const TRegValue *stored = ValueOfType(name, rvString);
    if (stored)
        value = stored->Data;
    return stored;
}

bool TBetterRegistry::ReadInteger(std::string_view name, int32_t &value) {
    const TRegValue *stored = ValueOfType(name, rvDWord);
    // The stored DWord is reinterpreted, so 4294967295 reads as -1, and WriteInteger stores -1 the
    // same way.
    if (stored)
        value = static_cast<int32_t>(stored->DWord);
    return stored;
}

bool TBetterRegistry::ReadBool(std::string_view name, bool &value) {
    int32_t number = 0;
    if (!ReadInteger(name, number))
        return false;
    // Any non-zero DWord reads as true, not only the 1 that WriteBool writes.
    value = number != 0;
    return true;
}

bool TBetterRegistry::ReadBinary(std::string_view name, std::string &value) {
    const TRegValue *stored = ValueOfType(name, rvBinary);
    if (stored)
        value = stored->Data;
    return stored;
}

bool TBetterRegistry::WriteString(std::string_view name, std::string_view value) {
    return Change(rcSetValue, FPath, TRegValue{std::string(name), rvString, std::string(value), 0});
}

bool TBetterRegistry::WriteInteger(std::string_view name, int32_t value) {
    return Change(rcSetValue, FPath, TRegValue{std::string(name), rvDWord, {}, static_cast<uint32_t>(value)});
}

bool TBetterRegistry::WriteBinary(std::string_view name, std::string_view bytes) {
    return Change(rcSetValue, FPath, TRegValue{std::string(name), rvBinary, std::string(bytes), 0});
}

bool TBetterRegistry::DeleteValue(std::string_view name) {
    // A value the open key lacks is reported as false here, before Change checks for a key open
    // for writing.
    if (!ValueExists(name))
        return false;
    return Change(rcDeleteValue, FPath, TRegValue{std::string(name), rvString, {}, 0});
}
