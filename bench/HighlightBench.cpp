// Tokeniser speed over the corpus (when ../shared/corpus is there) and over
// generated 50 MB texts, with a command-word table of 2,000 words.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LineList.h"
#include "SynHighlighterOFP.h"
#include "SourceGenerator.h"
#include "SynHighlighterSQS.h"

namespace {

namespace fs = std::filesystem;

// The 18 real command words, added to the table before the synthetic ones.
constexpr const char *kCommands[] = {"setPos",   "getPos",    "hint",      "sideChat", "goto",       "exec",
                                     "camCreate", "setDamage", "alive",     "player",   "units",      "count",
                                     "select",   "distance",  "getMarkerPos", "move",   "setBehaviour", "format"};

// Shared generator state: CommandWords and GenerateSQS both draw from it, so what each produces
// depends on the calls made before it.
uint32_t gSeed = 1;
uint32_t Next(uint32_t n) {
    // The shift drops the low bits, which repeat with short periods in a generator of this form;
    // from seed 1 the first step gives 1015568748, and shifted right by 8 that is 3967065.
    gSeed = gSeed * 1664525u + 1013904223u;
    return (gSeed >> 8) % n;
}

// The game's commands and synthetic words, 2,000 in all.
TCommandWordTable &CommandWords() {
    // Built once, on the first call; every later benchmark shares the same table.
    static TCommandWordTable table = [] {
        TCommandWordTable t;
        for (const char *word : kCommands)
            t.Add(word);
        // Fills indexes 18 to 1,999 with words of 4 to 13 lowercase letters; the first draw,
        // 3967065 % 10 = 5, gives the first synthetic word 4 + 5 = 9 letters.
        for (std::size_t i = std::size(kCommands); i < 2000; ++i) {
            std::string word;
            for (uint32_t k = 0, n = 4 + Next(10); k < n; ++k)
                word += static_cast<char>('a' + Next(26));
            t.Add(word);
        }
        return t;
    }();
    return table;
}

std::string GenerateSQS(std::size_t bytes) {
    static const char *const kLines[] = {
        "_unit setPos [getPos player select 0, (getPos player select 1) + 10, 0]",
        "; wait for the convoy",
        "?(alive _unit && _count >= 3): goto \"loop\"",
        "#loop",
        "hint format [\"%1 units left\", count units _group]",
        "~2.5",
        "player sideChat \"Ambush ready\"",
        "_group move (getMarkerPos \"wp1\")",
        "/* planned for later: setBehaviour",
        "   and camCreate */ _cam = \"camera\" camCreate [0,0,0]",
        "if (_x > 0x1F) then {exit}",
    };
    std::string text;
    text.reserve(bytes + 128);
    while (text.size() < bytes) {
        text += kLines[Next(std::size(kLines))];
        text += "\r\n";
    }
    return text;
}

// Joins every file of each folder that exists, in directory order and with nothing between files;
// with no folder present it returns an empty text, which Tokenise reports as a skipped run.
std::string CorpusText(std::initializer_list<const char *> folders) {
    std::string text;
    const fs::path corpus = KREL_CORPUS_DIR;
    for (const char *folder : folders) {
        if (!fs::is_directory(corpus / folder))
            continue;
        for (const auto &entry : fs::directory_iterator(corpus / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream data;
            data << in.rdbuf();
            text += data.str();
        }
    }
    return text;
}

// Splits once outside the loop. Each pass resets the line state so every pass starts alike, since
// the state carries from one line into the next; tokens sums over all passes and is divided by the
// iteration count to give one pass.
void Tokenise(benchmark::State &state, TSynCustomHighlighter &h, const std::string &text) {
    if (text.empty()) {
        state.SkipWithError("no text: the corpus is not at ../shared/corpus");
        return;
    }
    const TLineList lines = TLineList::FromText(text);
    std::size_t tokens = 0;
    for (auto _ : state) {
        h.ResetLineState();
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            for (h.StartLine(lines[i]); !h.AtLineEnd(); h.NextToken())
                ++tokens;
            benchmark::DoNotOptimize(h.LineState());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["tokens"] = static_cast<double>(tokens) / static_cast<double>(state.iterations());
}

void BM_ScriptCorpus(benchmark::State &state) {
    TSynSQSSyn h(CommandWords());
    h.textIsKREL = false;
    Tokenise(state, h, CorpusText({"sqs"}));
}

void BM_ScriptGenerated50MB(benchmark::State &state) {
    TSynSQSSyn h(CommandWords());
    h.textIsKREL = false;
    Tokenise(state, h, GenerateSQS(50'000'000));
}

void BM_MissionConfigCorpus(benchmark::State &state) {
    TSynOFPSyn h;
    h.TextTyp = ttSQM;
    Tokenise(state, h, CorpusText({"sqm", "cpp", "ext"}));
}

void BM_MissionGenerated50MB(benchmark::State &state) {
    TSynOFPSyn h;
    h.TextTyp = ttSQM;
    Tokenise(state, h, GenerateMissionText(50'000'000));
}

}  // namespace

BENCHMARK(BM_ScriptCorpus)->Unit(benchmark::kMillisecond);
// Fixed at three passes, since each pass covers 50 MB.
BENCHMARK(BM_ScriptGenerated50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MissionConfigCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissionGenerated50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
