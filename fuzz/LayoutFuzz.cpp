// Arbitrary bytes as a page layout file. A file the reader accepts must be
// written back byte for byte; one it rejects must leave the settings alone.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PrintSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    TPrintSettings settings;
    const TPrintSettings before = settings;
    std::string error;
    if (!settings.Deserialise(bytes, error)) {
        if (error.empty() || !(settings == before))
            std::abort();
        return 0;
    }
    if (settings.Serialise() != bytes)
        std::abort();
    return 0;
}
