#pragma once

#include <cstdint>
#include <string>

#include "BetterRegistry.h"

// A value of the store as a test compares it: an integer in decimal, a string
// as it is, "<missing>" when the key or the value is not there.
inline std::string StoredValue(TRegistryStore &store, const std::string &key, const std::string &name,
                               TRegHive hive = rhCurrentUser) {
    TBetterRegistry registry(store, hive);
    std::string text = "<missing>";
    if (registry.OpenKeyReadOnly(key)) {
        int32_t number = 0;
        if (registry.ReadInteger(name, number))
            return std::to_string(number);
        registry.ReadString(name, text);
    }
    return text;
}
