// Compile time over generated sources of 10^3 to 10^6 lines, from the text
// as the editor and krelc hold it: split into lines, then compiled.

#include <benchmark/benchmark.h>

#include "KRELCompiler.h"
#include "SQSLabelCheck.h"
#include "SourceGenerator.h"

static void BM_Compile(benchmark::State &state) {
    const std::string text = GenerateKRELSource(static_cast<std::size_t>(state.range(0)));
    TKRELCompiler compiler;
    std::size_t lines = 0;
    for (auto _ : state) {
        TLineList source = TLineList::FromText(text);
        lines = source.Count();
        const bool ok = compiler.Compile(std::move(source));
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("the generated source did not compile");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Compile)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// Case constructs whose arm values hold "{" after "{": a case body of nested
// braces only (240 KB), and an arm whose value is "Else" (an ordinary value,
// not the default arm) followed by a block of 2.3 MB. Reading the arms must
// stay linear in the number of braces among the values.
static void CompileCase(benchmark::State &state, const std::string &text) {
    TKRELCompiler compiler;
    for (auto _ : state)
        benchmark::DoNotOptimize(compiler.Compile(TLineList::FromText(text)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

static void BM_CaseOfNestedBraces(benchmark::State &state) {
    const std::size_t braces = 120000;
    CompileCase(state, "case (x) {" + std::string(braces, '{') + std::string(braces, '}') + "}\r\n");
}
BENCHMARK(BM_CaseOfNestedBraces)->Unit(benchmark::kMillisecond);

static void BM_CaseArmValueBeforeALargeBlock(benchmark::State &state) {
    std::string text = "case (x) {\r\n 1: {a}\r\n Else {\r\n";
    while (text.size() < 2300000)
        text += "\t_count = _count + 1\r\n\t{ _unit setDamage 0.5 }\r\n";
    CompileCase(state, text + "}\r\n}\r\n");
}
BENCHMARK(BM_CaseArmValueBeforeALargeBlock)->Unit(benchmark::kMillisecond);

// The label check of an SQS script of 10^6 lines, from its text as read.
static void BM_CheckSQSLabels(benchmark::State &state) {
    const std::string text = GenerateSQSScript(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const TKRELErrorMessages findings = CheckSQSLabels(text);
        if (findings.size() != (static_cast<std::size_t>(state.range(0)) + 10) / 11)
            state.SkipWithError("each block of the generated script has one case-only difference");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CheckSQSLabels)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
