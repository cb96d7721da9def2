// Feeds arbitrary bytes to the compiler as a KREL source and checks what
// every caller relies on: no crash or sanitizer report, a result that agrees
// with the diagnostics, and diagnostic lines that exist in the source.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "KRELCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const TLineList source = TLineList::FromText(std::string_view(reinterpret_cast<const char *>(data), size));
    const auto lineCount = static_cast<int32_t>(source.Count());
    TKRELCompiler compiler;
    const bool ok = compiler.Compile(source);

    bool anyError = false;
    for (const TKRELErrorMessage &message : compiler.Messages()) {
        anyError = anyError || message.Kind == mkError;
        if (message.Kind != mkError && message.Kind != mkWarning)
            std::abort();
        if (message.Line < 0 || message.Line >= (lineCount > 0 ? lineCount : 1))
            std::abort();  // the error list could not jump there
    }
    if (ok == anyError)
        std::abort();
    if (ok && compiler.Compiled().Count() < 2)
        std::abort();  // the two header lines always head a successful output
    return 0;
}
