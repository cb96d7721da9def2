// Arbitrary bytes as a hive file. What the reader accepts must be written
// back in a form it reads to the same keys and values, and setting again any
// key or value it read must count as no change (what keeps one instance's
// save from replacing another instance's values with equal ones).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RegFile.h"

namespace {

void ExpectNoChange(const TRegKey &key, const std::string &path, TRegKey &target) {
    for (const TRegValue &value : key.Values)
        if (ApplyRegChange(target, TRegChange{rcSetValue, path, value}))
            std::abort();
    for (const auto &subkey : key.Subkeys) {
        const std::string subpath = path.empty() ? subkey->Name : path + "\\" + subkey->Name;
        if (ApplyRegChange(target, TRegChange{rcCreateKey, subpath, {}}))
            std::abort();
        ExpectNoChange(*subkey, subpath, target);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    TRegKey root;
    std::string error;
    if (!ParseRegFile(std::string_view(reinterpret_cast<const char *>(data), size), "HKEY_CURRENT_USER", root,
                      error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::string written = FormatRegFile(root, "HKEY_CURRENT_USER");
    TRegKey reread;
    if (!ParseRegFile(written, "HKEY_CURRENT_USER", reread, error))
        std::abort();
    if (FormatRegFile(reread, "HKEY_CURRENT_USER") != written)
        std::abort();
    ExpectNoChange(root, "", reread);
    if (FormatRegFile(reread, "HKEY_CURRENT_USER") != written)
        std::abort();
    return 0;
}
