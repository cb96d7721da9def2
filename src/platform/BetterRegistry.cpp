#include "BetterRegistry.h"

#include <algorithm>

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
// object is never used afterwards.
TRegKey *TBetterRegistry::Find(std::string_view absolute, bool create, std::string *spelled) {
    TRegKey *key = &FStore.Root(FHive);
    if (spelled)
        spelled->clear();
    std::size_t begin = 0;
    while (key && begin < absolute.size()) {
        std::size_t end = absolute.find('\\', begin);
        if (end == std::string_view::npos)
            end = absolute.size();
        const std::string_view name = absolute.substr(begin, end - begin);
        TRegKey *next = key->Subkey(name);
        if (!next && create) {
            key->Subkeys.push_back(std::make_unique<TRegKey>());
            next = key->Subkeys.back().get();
            next->Name = std::string(name);
            FStore.MarkModified(FHive);
            FModified = true;
        }
        if (next && spelled)
            spelled->append(spelled->empty() ? "" : "\\").append(next->Name);
        key = next;
        begin = end + 1;
    }
    return key;
}

TRegKey *TBetterRegistry::Current() { return FOpen ? Find(FPath, false) : nullptr; }

bool TBetterRegistry::OpenKey(std::string_view path, bool canCreate) {
    std::string spelled;
    if (!Find(Absolute(path), canCreate, &spelled))
        return false;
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
    const std::size_t slash = absolute.rfind('\\');
    if (absolute.empty())
        return false;
    TRegKey *parent = slash == std::string::npos ? &FStore.Root(FHive) : Find(absolute.substr(0, slash), false);
    const std::string_view name = slash == std::string::npos ? std::string_view(absolute)
                                                             : std::string_view(absolute).substr(slash + 1);
    if (!parent || !parent->Subkey(name))
        return false;
    std::erase_if(parent->Subkeys, [&](const auto &key) { return SameNameNoCase(key->Name, name); });
    FStore.MarkModified(FHive);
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

TRegValue *TBetterRegistry::ValueOfType(std::string_view name, TRegValueType type) {
    TRegKey *key = Current();
    TRegValue *value = key ? key->Value(name) : nullptr;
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
    if (stored)
        value = static_cast<int32_t>(stored->DWord);
    return stored;
}

bool TBetterRegistry::ReadBool(std::string_view name, bool &value) {
    int32_t number = 0;
    if (!ReadInteger(name, number))
        return false;
    value = number != 0;
    return true;
}

bool TBetterRegistry::ReadBinary(std::string_view name, std::string &value) {
    const TRegValue *stored = ValueOfType(name, rvBinary);
    if (stored)
        value = stored->Data;
    return stored;
}

TRegValue *TBetterRegistry::WritableValue(std::string_view name, TRegValueType type) {
    TRegKey *key = FReadOnly ? nullptr : Current();
    if (!key)
        return nullptr;
    TRegValue *value = key->Value(name);
    if (!value) {
        key->Values.push_back(TRegValue{std::string(name), type, {}, 0});
        value = &key->Values.back();
    }
    value->Type = type;
    FStore.MarkModified(FHive);
    FModified = true;
    return value;
}

bool TBetterRegistry::WriteString(std::string_view name, std::string_view value) {
    TRegValue *stored = WritableValue(name, rvString);
    if (stored)
        stored->Data = value;
    return stored;
}

bool TBetterRegistry::WriteInteger(std::string_view name, int32_t value) {
    TRegValue *stored = WritableValue(name, rvDWord);
    if (stored) {
        stored->Data.clear();
        stored->DWord = static_cast<uint32_t>(value);
    }
    return stored;
}

bool TBetterRegistry::WriteBinary(std::string_view name, std::string_view bytes) {
    TRegValue *stored = WritableValue(name, rvBinary);
    if (stored)
        stored->Data = bytes;
    return stored;
}

bool TBetterRegistry::DeleteValue(std::string_view name) {
    TRegKey *key = FReadOnly ? nullptr : Current();
    if (!key || !key->Value(name))
        return false;
    std::erase_if(key->Values, [&](const TRegValue &v) { return SameNameNoCase(v.Name, name); });
    FStore.MarkModified(FHive);
    FModified = true;
    return true;
}
