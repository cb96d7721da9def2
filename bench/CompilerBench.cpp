// Compile time over generated sources of 10^3 to 10^6 lines, from the text
// as the editor and krelc hold it: split into lines, then compiled.

#include <benchmark/benchmark.h>

#include "KRELCompiler.h"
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

BENCHMARK_MAIN();
