// The editor's speed where a user feels it: start-up to the first painted
// window with the shipped references, opening a 50 MB mission file and going
// to its last line, and restyling after a keystroke in that file.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "../tests/support/SilentPrompt.h"
#include "OffscreenBenchmarks.h"
#include "FileIO.h"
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

}  // namespace

BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFiftyMegabyteMissionAndGoToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KeystrokeInTheLargeFile)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv) {
    const int result = RunOffscreenBenchmarks(argc, argv);
    fs::remove_all(kWork);
    return result;
}
