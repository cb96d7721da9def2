// Drives both tokenisers over arbitrary bytes: the first byte picks the
// tokeniser, its mode or file type and the starting line state; the rest is
// split into lines, sometimes handed over with their breaks. Every line must
// be tiled by its tokens, and the line state must stay one the editor knows.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SynHighlighterOFP.h"
#include "SynHighlighterSQS.h"

namespace {

void CheckLine(TSynCustomHighlighter &h, std::string_view line) {
    std::size_t expected = 0;
    std::size_t count = 0;
    for (h.StartLine(line); !h.AtLineEnd(); h.NextToken()) {
        if (h.TokenStart() != expected || h.TokenText().empty() || ++count > line.size())
            std::abort();
        expected += h.TokenText().size();
    }
    if (expected != line.size() || h.TokenStart() != line.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    static TCommandWordTable words = [] {
        TCommandWordTable t;
        for (const char *w : {"goto", "hint", "set pos", "exec", "z$_"})
            t.Add(w);
        return t;
    }();
    TSynSQSSyn sqs(words);
    sqs.textIsKREL = control & 1;
    TSynOFPSyn ofp;
    ofp.TextTyp = static_cast<TTextTyp>((control >> 1) & 3);
    TSynCustomHighlighter &h = control & 8 ? static_cast<TSynCustomHighlighter &>(ofp) : sqs;
    h.SetLineState(static_cast<uint8_t>(control >> 4));
    const bool keepBreaks = control & 128;

    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n')
            continue;
        CheckLine(h, text.substr(begin, (keepBreaks && i < text.size() ? i + 1 : i) - begin));
        const uint8_t state = h.LineState();
        if (&h == &ofp ? state != 3 : (state < 1 || state > 3))
            std::abort();
        begin = i + 1;
    }
    return 0;
}
