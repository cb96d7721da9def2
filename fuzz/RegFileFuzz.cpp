// Arbitrary bytes as a hive file. What the reader accepts must be written
// back in a form it reads to the same keys and values.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RegistryStore.h"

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
    return 0;
}
