// Finding and replacing where a user waits for it, through the real main
// window and its editor: Replace All of 100,000 matches in a 10 MB script (one
// undo step), Count All of the same, and F3 to the one match at the end of a
// 50 MB mission file.

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "../tests/support/SilentPrompt.h"
#include "EditorSearch.h"
#include "FileIO.h"
#include "MainWindow.h"
#include "OffscreenBenchmarks.h"
#include "ScintillaEditor.h"
#include "SearchSession.h"
#include "SourceGenerator.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "krel-search-bench";
constexpr int kMatches = 100'000;
constexpr const char *kFind = "_target";
const TSearchControls kTopOfFile{false, false, false, swTopOfFile};

// Writes a generated file into the benchmark's folder; the path.
std::string WriteBenchFile(const char *name, const std::string &text) {
    fs::create_directories(kWork);
    const std::string file = (kWork / name).string();
    if (!WriteFileAtomic(file, text))
        throw std::runtime_error("cannot write " + file);
    return file;
}

// A generated script of about 10 MB with kFind on kMatches lines spread evenly.
const std::string &ScriptFile() {
    static const std::string path = [] {
        const std::string source = GenerateKRELSource(400'000);
        std::string text;
        text.reserve(source.size() + kMatches * 16);
        std::size_t lineCount = std::count(source.begin(), source.end(), '\n');
        const std::size_t every = lineCount / kMatches;
        std::size_t line = 0;
        int placed = 0;
        for (std::size_t at = 0; at < source.size();) {
            const std::size_t end = source.find("\r\n", at);
            text.append(source, at, end - at);
            if (line++ % every == 0 && placed < kMatches) {
                text += " // _target";
                ++placed;
            }
            text += "\r\n";
            at = end + 2;
        }
        return WriteBenchFile("large.krel", text);
    }();
    return path;
}

const std::string &MissionFile() {
    static const std::string path = WriteBenchFile("large.sqm", GenerateMissionText(50'000'000) + "class Zebra {};\r\n");
    return path;
}

// The main window with one file open, shown offscreen.
struct TOpenWindow {
    TSilentPrompt Prompt;
    std::unique_ptr<TForm1> Window;
    TScintillaEditor *Editor;

    explicit TOpenWindow(const std::string &file) {
        fs::create_directories(kWork / "program");
        fs::remove_all(kWork / "settings");
        Window = std::make_unique<TForm1>(
            TForm1Setup{(kWork / "settings").string(), (kWork / "program").string(), &Prompt, {file}, {}});
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()))
            throw std::runtime_error("the main window was not shown");
        if (Window->Workspace().FindDocument(file) != Window->Workspace().CurrentDocument())
            throw std::runtime_error("cannot open " + file);
        Editor = static_cast<TScintillaEditor *>(Window->Workspace().Current()->Editor.get());
        QApplication::processEvents();
    }
};

void BM_ReplaceAllOfOneHundredThousandMatchesInTenMegabytes(benchmark::State &state) {
    TOpenWindow open(ScriptFile());
    TSearchSession session(open.Prompt);
    session.SetEditor(open.Editor);
    for (auto _ : state) {
        session.ReplaceAll(kFind, "_victim_", kTopOfFile, false);
        QApplication::processEvents();
        state.PauseTiming();
        const int left = CountMatches(*open.Editor, "_victim_", ssoEntireScope);
        open.Editor->Undo();
        if (left != kMatches || open.Editor->isUndoAvailable()) {
            state.SkipWithError(("replaced " + std::to_string(left) + " of " + std::to_string(kMatches) +
                                 (open.Editor->isUndoAvailable() ? ", more than one undo step" : ""))
                                    .c_str());
            break;
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(open.Editor->Text().size()) / 1e6;
}

void BM_CountAllOfOneHundredThousandMatchesInTenMegabytes(benchmark::State &state) {
    TOpenWindow open(ScriptFile());
    TSearchSession session(open.Prompt);
    session.SetEditor(open.Editor);
    for (auto _ : state)
        session.CountAll(kFind, kTopOfFile);
    if (CountMatches(*open.Editor, kFind, ssoEntireScope) != kMatches)
        state.SkipWithError("wrong count");
}

// The first search that shows the end of the file also waits for the editor
// to colour the text up to there (the same wait as Ctrl+End); it is counted
// apart as first_ms, and the iterations measure F3 once that is done.
void BM_FindNextToTheEndOfAFiftyMegabyteMission(benchmark::State &state) {
    TOpenWindow open(MissionFile());
    TSearchSession session(open.Prompt);
    session.SetEditor(open.Editor);
    const auto started = std::chrono::steady_clock::now();
    const bool found = session.FindNext("zebra");
    QApplication::processEvents();
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!found)
        state.SkipWithError("not found");
    for (auto _ : state) {
        state.PauseTiming();
        open.Editor->SetCaret(1, 1);
        QApplication::processEvents();
        state.ResumeTiming();
        session.FindNext("zebra");
        QApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_ReplaceAllOfOneHundredThousandMatchesInTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountAllOfOneHundredThousandMatchesInTenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNextToTheEndOfAFiftyMegabyteMission)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv) {
    const int result = RunOffscreenBenchmarks(argc, argv);
    fs::remove_all(kWork);
    return result;
}
