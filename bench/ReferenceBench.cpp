// Loading the reference files from disk to filled lists: the shipped files
// and a generated command reference of 5,000 commands.

#include <benchmark/benchmark.h>
#include <filesystem>

#include "../tests/support/SilentPrompt.h"
#include "CommandReference.h"
#include "FileIO.h"
#include "ObjectReference.h"

namespace {

// Writes 5,000 entries named command0 to command4999, otherwise identical, to a temporary file and
// returns its path; each description holds the entities &lt; and &gt;.
std::string GeneratedComref() {
    const std::string path = (std::filesystem::temp_directory_path() / "krel-bench-comref.xml").string();
    std::string xml = "<ofpcommands required=\"1000\">\r\n";
    for (int i = 0; i < 5000; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <command>\r\n    <name>command" + n + "</name>\r\n    <loper>unit</loper>\r\n"
               "    <lopertype>Object</lopertype>\r\n    <roper>[position, speed]</roper>\r\n"
               "    <ropertype>Array</ropertype>\r\n    <returntype>Nothing</returntype>\r\n"
               "    <description>Moves the unit to the position at the given speed; the unit keeps its "
               "formation and stops at the &lt;target&gt;.</description>\r\n"
               "    <example>player command" + n + " [getPos tank1, 5]</example>\r\n"
               "    <exResult>nothing</exResult>\r\n    <since>1.75</since>\r\n  </command>\r\n";
    }
    xml += "</ofpcommands>\r\n";
    WriteFileAtomic(path, xml);
    return path;
}

// A fresh reader each iteration, so nothing loaded earlier is reused; a failed read marks the run
// as skipped and leaves the loop at once.
void LoadCommands(benchmark::State &state, const std::string &path) {
    TSilentPrompt prompt;
    for (auto _ : state) {
        TComrefXML comref;
        if (!comref.ReadFile(path)) {
            state.SkipWithError("cannot read the file");
            return;
        }
        comref.LoadCommands(prompt);
        benchmark::DoNotOptimize(comref.Count());
        // Set again each iteration; the last load's count is the one reported.
        state.counters["commands"] = comref.Count();
    }
}

void BM_LoadShippedComref(benchmark::State &state) { LoadCommands(state, KREL_DATA_DIR "/comref.xml"); }

void BM_LoadGenerated5000Commands(benchmark::State &state) {
    // Static: the file is generated once per process, outside any timed loop, and reused by later
    // runs of this benchmark.
    static const std::string path = GeneratedComref();
    LoadCommands(state, path);
}

void BM_LoadShippedObjref(benchmark::State &state) {
    // The silent prompt lives outside the loop and is handed to every load.
    TSilentPrompt prompt;
    for (auto _ : state) {
        TObjRefXML objref;
        objref.ReadFile(KREL_DATA_DIR "/objref.xml");
        objref.LoadObjects(prompt);
        benchmark::DoNotOptimize(objref.Objects().size());
        state.counters["objects"] = static_cast<double>(objref.Objects().size());
    }
}

}  // namespace

// Runs follow this registration order, not the order in which the functions are defined.
BENCHMARK(BM_LoadShippedComref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedObjref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGenerated5000Commands)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
