// Feeds arbitrary bytes to the SQS label check as a script: no crash or
// sanitizer report, and warnings in line order on lines of the script.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "LineList.h"
#include "SQSLabelCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto lineCount = static_cast<int32_t>(TLineList::FromText(text).Count());
    const TKRELErrorMessages findings = CheckSQSLabels(text);
    int32_t previous = 0;
    for (const TKRELErrorMessage &finding : findings) {
        if (finding.Kind != mkWarning || finding.Line < previous || finding.Line >= lineCount)
            std::abort();
        previous = finding.Line;
    }
    return 0;
}
