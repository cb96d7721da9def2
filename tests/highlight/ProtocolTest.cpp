// What an editor relies on when it restyles from any line with the stored state.

#include <gtest/gtest.h>

#include "SynHighlighterOFP.h"
#include "SynHighlighterSQS.h"
#include "Trace.h"

namespace {

const std::vector<std::string> kLines = {
    "/** Documentation",  "    of the script */ _a = 1",  "",        "/* a block",
    "",                   "   comment */ hint \"x;y\" ; tail", "#label", "?(_a > 1): goto \"label\"",
    "_s = \"unterminated", "/**/ still documentation",    "*/ done",
};

// Holds one line's tokens plus the state left after it, so a resumed scan can be compared with the
// single pass in one step.
struct TLineResult {
    std::vector<TToken> Tokens;
    uint8_t StateOut;
    bool operator==(const TLineResult &) const = default;
};

TLineResult Scan(TSynCustomHighlighter &h, const std::string &line) {
    bool tiles = false;
    // LineState is read after Tokens has walked the whole line, so it is the state handed on to
    // the next line.
    TLineResult result{Tokens(h, line, tiles), h.LineState()};
    EXPECT_TRUE(tiles) << line;
    return result;
}

TEST(Protocol, ResumingAtAnyLineGivesTheTokensOfOnePass) {
    for (const bool krel : {true, false}) {
        TCommandWordTable words;
        TSynSQSSyn whole(words);
        whole.textIsKREL = krel;
        whole.ResetLineState();
        std::vector<TLineResult> pass;
        for (const std::string &line : kLines)
            pass.push_back(Scan(whole, line));

        // For each start line, a fresh tokeniser seeded only with the state the single pass left
        // on the line before must reproduce every later line's tokens and states. Start 0 is left
        // out because it would repeat the pass itself.
        for (std::size_t start = 1; start < kLines.size(); ++start) {
            TSynSQSSyn resumed(words);
            resumed.textIsKREL = krel;
            resumed.SetLineState(pass[start - 1].StateOut);
            for (std::size_t i = start; i < kLines.size(); ++i)
                EXPECT_EQ(Scan(resumed, kLines[i]), pass[i]) << "line " << i << " resumed at " << start;
        }
    }
}

// Lines handed over with their break: the breaks are space tokens, and the
// other tokens and the states are the same for CR LF, LF and CR.
TEST(Protocol, LineBreakStylesGiveTheSameTokens) {
    // Collects the break-free tokens of all lines, with a "state" marker after each line. The
    // reset at the start lets the same tokeniser scan the text once per break style.
    auto scanWith = [](TSynCustomHighlighter &h, std::string_view eol) {
        std::vector<std::pair<std::string, int>> tokens;
        h.ResetLineState();
        for (const std::string &line : kLines) {
            for (h.StartLine(line + std::string(eol)); !h.AtLineEnd(); h.NextToken())
                if (h.TokenText().find_first_of("\r\n") == std::string_view::npos)
                    tokens.emplace_back(h.TokenText(), h.TokenKind());
            tokens.emplace_back("state", h.LineState());
        }
        return tokens;
    };
    TCommandWordTable words;
    TSynSQSSyn sqs(words);
    TSynOFPSyn ofp;
    // OFP needs a file type here, since without one it finds no keywords.
    ofp.TextTyp = ttSQM;
    for (TSynCustomHighlighter *h : std::initializer_list<TSynCustomHighlighter *>{&sqs, &ofp}) {
        const auto crlf = scanWith(*h, "\r\n");
        EXPECT_EQ(scanWith(*h, "\n"), crlf);
        EXPECT_EQ(scanWith(*h, "\r"), crlf);
    }
}

}  // namespace
