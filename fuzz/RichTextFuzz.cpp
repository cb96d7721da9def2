// Arbitrary bytes as a description's rich text: the reader must end without
// a crash or a leak, give at least one paragraph, and merge neighbouring runs
// of the same style.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RichTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const TRichText text = ReadRichText(std::string_view(reinterpret_cast<const char *>(data), size));
    if (text.Paragraphs.empty())
        std::abort();
    for (const TRichParagraph &paragraph : text.Paragraphs)
        for (std::size_t i = 0; i < paragraph.Runs.size(); ++i)
            if (paragraph.Runs[i].Text.empty() || (i > 0 && paragraph.Runs[i].Style == paragraph.Runs[i - 1].Style))
                std::abort();
    return 0;
}
