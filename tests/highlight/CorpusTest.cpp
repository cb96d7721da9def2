// Real files written by others: every byte in exactly one token, in order.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "SynHighlighterOFP.h"
#include "SynHighlighterSQS.h"
#include "Trace.h"

namespace {

namespace fs = std::filesystem;

// Splits a file into lines that keep their breaks. LF ends a line, and CR ends one unless LF
// follows it, so "a\r\nb\rc" gives "a\r\n", "b\r" and "c". Text after the last break becomes a
// final line.
std::vector<std::string> LinesWithBreaks(const fs::path &file) {
    // Binary mode keeps the CR bytes that a text-mode stream could translate away.
    std::ifstream in(file, std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    const std::string text = data.str();
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            lines.push_back(text.substr(begin, i + 1 - begin));
            begin = i + 1;
        }
    if (begin < text.size())
        lines.push_back(text.substr(begin));
    return lines;
}

TEST(Corpus, TokensTileEveryLineOfEveryFile) {
    const fs::path corpus = KREL_CORPUS_DIR;
    // The corpus is optional; without it the test is skipped rather than failed.
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus << " (it lies beside the project in ../shared/corpus)";
    TCommandWordTable words;
    TSynSQSSyn krel(words);
    TSynSQSSyn sqs(words);
    // Each file goes through three tokenisers: SQS in KREL mode, SQS in plain mode, and OFP set to
    // C++ files below.
    sqs.textIsKREL = false;
    TSynOFPSyn ofp;
    ofp.TextTyp = ttCPP;
    std::size_t files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++files;
        const std::vector<std::string> lines = LinesWithBreaks(entry.path());
        for (TSynCustomHighlighter *h : std::initializer_list<TSynCustomHighlighter *>{&krel, &sqs, &ofp}) {
            // Line state is reset for each file and tokeniser, so a comment left open at the end
            // of one file cannot carry into the next.
            h->ResetLineState();
            for (const std::string &line : lines) {
                bool tiles = false;
                Tokens(*h, line, tiles);
                ASSERT_TRUE(tiles) << entry.path() << ": " << line;
            }
        }
    }
    // Keeps a corpus folder holding only .md files from passing without checking anything.
    EXPECT_GT(files, 0u);
}

}  // namespace
