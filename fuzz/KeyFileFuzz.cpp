// Arbitrary bytes as the user's mimeapps.list. Adding a key of ours and
// taking it out again must give back the text as it was read, so the
// program never changes what other programs wrote.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KeyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const TKeyFile original(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::string text = original.Text();
    if (TKeyFile(text).Text() != text)
        std::abort();
    for (std::string_view group : {"Default Applications", "Added Associations"}) {
        TKeyFile changed(text);
        if (changed.Value(group, "text/x-krel"))
            continue;  // the key is there already: not ours to take out
        changed.SetValue(group, "text/x-krel", "krel-edit.desktop;");
        if (changed.Value(group, "text/x-krel") != "krel-edit.desktop;")
            std::abort();
        changed.RemoveKey(group, "text/x-krel");
        // Only a group that was missing may stay behind, empty, at the end.
        const std::string header = "[" + std::string(group) + "]\n";
        const std::string after = changed.Text();
        if (after != text && after != text + header && after != text + "\n" + header)
            std::abort();
    }
    return 0;
}
