// Feeds arbitrary bytes to the compiler as a KREL source and checks what
// every caller relies on: no crash or sanitizer report, a result that agrees
// with the diagnostics, diagnostic lines that exist in the source, and after
// a compilation a label check of the output whose findings name source lines.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "KRELCompiler.h"
#include "SQSLabelCheck.h"

namespace {

// The error list can jump to every line a diagnostic names.
void CheckLines(const TKRELErrorMessages &messages, int32_t lineCount) {
    for (const TKRELErrorMessage &message : messages) {
        if (message.Kind != mkError && message.Kind != mkWarning)
            std::abort();
        if (message.Line < 0 || message.Line >= (lineCount > 0 ? lineCount : 1))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const TLineList source = TLineList::FromText(std::string_view(reinterpret_cast<const char *>(data), size));
    const auto lineCount = static_cast<int32_t>(source.Count());
    TKRELCompiler compiler;
    const bool ok = compiler.Compile(source);

    CheckLines(compiler.Messages(), lineCount);
    bool anyError = false;
    for (const TKRELErrorMessage &message : compiler.Messages())
        anyError = anyError || message.Kind == mkError;
    if (ok == anyError)
        std::abort();
    if (!ok)
        return 0;
    if (compiler.Compiled().Count() < 2)
        std::abort();  // the two header lines always head a successful output
    const TKRELErrorMessages findings = CheckCompiledLabels(compiler);
    CheckLines(findings, lineCount);
    for (const TKRELErrorMessage &finding : findings)
        if (finding.Kind != mkWarning)
            std::abort();
    return 0;
}
