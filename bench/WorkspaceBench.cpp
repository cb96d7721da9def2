// Opening a 50 MB mission file into the workspace against reading the file
// alone, and the check for files changed by other programs over 200 open
// documents.

#include <benchmark/benchmark.h>
#include <filesystem>

#include "../tests/support/MemoryEditor.h"
#include "../tests/support/SilentPrompt.h"
#include "FileIO.h"
#include "SourceGenerator.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"

namespace {

namespace fs = std::filesystem;


// Times opening a generated 50 MB mission file into a workspace against reading that file alone,
// and times one check for outside changes over 200 open documents. TBench holds a workspace built
// on in-memory editors and a silent prompt. Its members are constructed in declaration order, so
// every member the workspace is given already exists when it is built.
struct TBench {
    TMemoryEditorFactory Editors;
    TSilentPrompt Prompt;
    TWorkspaceView View;
    TSynEditOptions Options;
    TCommandWordTable Words;
    TSynSQSSyn Shared{Words};
    TWorkspace Workspace{Editors, Prompt, View, Options, Shared, nullptr};
};

// The mission text is generated and written only on the first call; every later call and benchmark
// gets the same path back.
const std::string &MissionFile() {
    static const std::string path = [] {
        const std::string file = (fs::temp_directory_path() / "krel-bench-mission.sqm").string();
        WriteFileAtomic(file, GenerateMissionText(50'000'000));
        return file;
    }();
    return path;
}

void BM_ReadMissionFile(benchmark::State &state) {
    for (auto _ : state) {
        std::string bytes;
        ReadFileBytes(MissionFile(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Each iteration builds a fresh TBench, so the open always starts from an empty workspace and the
// mission is document 0; building and tearing down the bench is timed along with the open.
void BM_OpenMissionAndReadItBack(benchmark::State &state) {
    for (auto _ : state) {
        TBench bench;
        bench.Workspace.OpenDocumentFile(MissionFile(), true);
        const TLineList lines = bench.Workspace.Document(0).Editor->Lines();
        benchmark::DoNotOptimize(lines.Count());
    }
}

// The 200 one-line scripts are written and opened before the timed loop, so the loop times only
// the check.
void BM_CheckExternalChangesOver200Documents(benchmark::State &state) {
    const fs::path folder = fs::temp_directory_path() / "krel-bench-docs";
    fs::create_directories(folder);
    TBench bench;
    for (int i = 0; i < 200; ++i) {
        const std::string path = (folder / ("script" + std::to_string(i) + ".sqs")).string();
        WriteFileAtomic(path, "hint \"x\"\r\n");
        bench.Workspace.OpenDocumentFile(path, true);
    }
    for (auto _ : state)
        bench.Workspace.CheckExternalChanges();
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_ReadMissionFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMissionAndReadItBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckExternalChangesOver200Documents)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
