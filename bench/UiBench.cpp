// The editor's speed where a user feels it: start-up to the first painted
// window with the shipped references, opening a 50 MB mission file and going
// to its last line, restyling after a keystroke in that file, and a
// keystroke at the top of a 100,000-line KREL source with the check while
// typing on and off, with the copy of the text that each check takes.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "../tests/support/SilentPrompt.h"
#include "BetterRegistry.h"
#include "OffscreenBenchmarks.h"
#include "FileIO.h"
#include "LiveCheckRunner.h"
#include "SourceGenerator.h"
#include "ScintillaEditor.h"
#include "MainWindow.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "krel-ui-bench";

TForm1Setup Setup(std::vector<std::string> files, TPrompt &prompt) {
    fs::create_directories(kWork / "program");
    for (const char *file : {"comref.xml", "objref.xml"})
        fs::copy_file(fs::path(KREL_DATA_DIR) / file, kWork / "program" / file, fs::copy_options::overwrite_existing);
    fs::remove_all(kWork / "settings");
    return {(kWork / "settings").string(), (kWork / "program").string(), &prompt, std::move(files), {}};
}

const std::string &MissionFile() {
    static const std::string path = [] {
        const std::string file = (kWork / "large.sqm").string();
        fs::create_directories(kWork);
        WriteFileAtomic(file, GenerateMissionText(50'000'000));
        return file;
    }();
    return path;
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_StartUpToFirstPaint(benchmark::State &state) {
    TSilentPrompt prompt;
    for (auto _ : state) {
        TForm1 window(Setup({}, prompt));
        window.show();
        QTest::qWaitForWindowExposed(&window);
        QApplication::processEvents();
    }
}

void BM_OpenFiftyMegabyteMissionAndGoToItsEnd(benchmark::State &state) {
    TSilentPrompt prompt;
    const std::string &file = MissionFile();
    TForm1 window(Setup({}, prompt));
    window.show();
    QTest::qWaitForWindowExposed(&window);
    const long before = PeakKiB();
    for (auto _ : state) {
        window.Workspace().OpenDocumentFile(file, true);
        auto &editor = static_cast<TScintillaEditor &>(*window.Workspace().Current()->Editor);
        editor.SetCaret(editor.lines(), 1);
        QApplication::processEvents();
        state.PauseTiming();
        window.Workspace().CloseDocument(window.Workspace().CurrentDocument());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_growth_x_file"] =
        static_cast<double>(PeakKiB() - before) * 1024.0 / static_cast<double>(fs::file_size(file));
}

void BM_KeystrokeInTheLargeFile(benchmark::State &state) {
    TSilentPrompt prompt;
    TForm1 window(Setup({MissionFile()}, prompt));
    window.show();
    QTest::qWaitForWindowExposed(&window);
    auto &editor = static_cast<TScintillaEditor &>(*window.Workspace().Current()->Editor);
    editor.SetCaret(1, 1);
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_A);
        QApplication::processEvents();
    }
}

const std::string &KRELFile() {
    static const std::string path = [] {
        const std::string file = (kWork / "large.krel").string();
        fs::create_directories(kWork);
        WriteFileAtomic(file, GenerateKRELSource(100'000));
        return file;
    }();
    return path;
}

// The window on the 100,000-line source, the caret at its top, with the check
// while typing as asked (stored in the settings, as the options dialog does).
std::unique_ptr<TForm1> KRELWindow(bool liveCheck, TPrompt &prompt) {
    const TForm1Setup setup = Setup({KRELFile()}, prompt);
    {
        TRegistryStore store(setup.SettingsFolder);
        TBetterRegistry registry(store);
        registry.OpenKey("software\\Olvendar\\KRELEdit", true);
        registry.WriteBool("editoroptions_checksyntax", liveCheck);
    }
    auto window = std::make_unique<TForm1>(setup);
    window->show();
    QTest::qWaitForWindowExposed(window.get());
    static_cast<TScintillaEditor &>(*window->Workspace().Current()->Editor).SetCaret(1, 1);
    QApplication::processEvents();
    return window;
}

// Each keystroke follows a pause in the typing; with the check on, the key is
// pressed as soon as the check of the paused text has started, so the two
// run side by side.
void BM_KeystrokeAtTheTopOfALargeKRELSource(benchmark::State &state) {
    const bool liveCheck = state.range(0) != 0;
    TSilentPrompt prompt;
    const std::unique_ptr<TForm1> window = KRELWindow(liveCheck, prompt);
    auto &editor = static_cast<TScintillaEditor &>(*window->Workspace().Current()->Editor);
    const TLiveCheckRunner &live = window->LiveCheck();
    QTest::keyClick(&editor, Qt::Key_A);  // the first pause has something to check
    for (auto _ : state) {
        state.PauseTiming();
        const int started = live.Started();
        QElapsedTimer pause;
        pause.start();
        while (liveCheck ? live.Started() == started : pause.elapsed() < TLiveCheckRunner::kPauseMs + 10)
            QTest::qWait(1);
        state.ResumeTiming();
        QTest::keyClick(&editor, Qt::Key_A);
        QApplication::processEvents();
    }
    state.counters["checks_started"] = live.Started();
}

// What a check costs the GUI thread before it runs elsewhere: a copy of the
// text, taken after a keystroke at the top, when the editor must first close
// the gap it keeps there.
void BM_SnapshotOfALargeKRELSource(benchmark::State &state) {
    TSilentPrompt prompt;
    const std::unique_ptr<TForm1> window = KRELWindow(false, prompt);
    auto &editor = static_cast<TScintillaEditor &>(*window->Workspace().Current()->Editor);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(&editor, Qt::Key_A);
        state.ResumeTiming();
        const std::string snapshot(editor.Text());
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["bytes"] = static_cast<double>(editor.Text().size());
}

}  // namespace

BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFiftyMegabyteMissionAndGoToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KeystrokeInTheLargeFile)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_KeystrokeAtTheTopOfALargeKRELSource)
    ->ArgName("live_check")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_SnapshotOfALargeKRELSource)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv) {
    const int result = RunOffscreenBenchmarks(argc, argv);
    fs::remove_all(kWork);
    return result;
}
