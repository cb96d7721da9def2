// The editor's speed where a user feels it, offscreen, each figure beside a
// baseline measured in the same run:
//   - start-up to the first painted window with the shipped references
//     (against showing an empty main window), and with eight 250,000-line
//     scripts to reopen (against none);
//   - opening a 50 MB mission until its first screen is coloured and the
//     caret is ready (against reading the file's bytes), the colouring of the
//     rest in the background (the longest stall of the event loop meanwhile),
//     going to the last line at once, and the memory it takes (against the
//     file's size);
//   - a keystroke at the top and at the end of that mission, and in the
//     middle of a file of one 5 MB line, a mission's and plain text (against
//     a keystroke in a small file);
//   - opening a one-line file while a 1,000,000-line script is open (against
//     opening it alone);
//   - a keystroke at the top of a 100,000-line KREL source with the check
//     while typing off and on, and the copy of the text each check takes.
// Times are wall-clock; the counters ending in _cpu_ms give the thread's CPU
// time for the same work, which a busy machine does not stretch.

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "../tests/support/SilentPrompt.h"
#include "BetterRegistry.h"
#include "OffscreenBenchmarks.h"
#include "FileIO.h"
#include "LiveCheckRunner.h"
#include "MainWindow.h"
#include "ScintillaEditor.h"
#include "SourceGenerator.h"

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

// A generated file, written once per run.
const std::string &Generated(const std::string &name, const std::function<std::string()> &content) {
    static std::map<std::string, std::string> paths;
    if (const auto known = paths.find(name); known != paths.end())
        return known->second;
    fs::create_directories(kWork);
    const std::string path = (kWork / name).string();
    WriteFileAtomic(path, content());
    return paths[name] = path;
}

const std::string &MissionFile() {
    return Generated("large.sqm", [] { return GenerateMissionText(50'000'000); });
}

// One line of 5 MB: vehicle entries of a mission, each with its own
// position, as a mission written without line breaks holds them.
const std::string &LongLineFile() {
    return Generated("longline.sqm", [] {
        std::string text;
        uint32_t seed = 7;
        const auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        for (int item = 0; text.size() < 5'000'000; ++item)
            text += "class Item" + std::to_string(item) + " { position[]={" + std::to_string(next(12800)) + "." +
                    std::to_string(next(100)) + "," + std::to_string(next(300)) + "." + std::to_string(next(100)) +
                    "," + std::to_string(next(12800)) + "." + std::to_string(next(100)) +
                    "}; side=\"WEST\"; vehicle=\"SoldierWB\"; skill=0." + std::to_string(next(100)) + "; }; ";
        return text;
    });
}

const std::string &SmallFile() {
    return Generated("small.sqm", [] { return GenerateMissionText(2'000); });
}

long StatusKiB(const char *field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return 0;
}

// Resets the peak resident size to the current one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

// The CPU time of this thread, in ms.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

TScintillaEditor &CurrentEditor(TForm1 &window) {
    return static_cast<TScintillaEditor &>(*window.Workspace().Current()->Editor);
}

bool FullyStyled(TScintillaEditor &editor) {
    return editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
}

// Runs the event loop until the editor's text is styled to its end. Gives
// the longest single pass of the loop meanwhile (a background slice and
// what came with it), in wall-clock and in CPU ms.
struct TColouring {
    double TotalMs = 0;
    double LongestMs = 0;
    double LongestCpuMs = 0;
};
TColouring ColourAll(TScintillaEditor &editor) {
    TColouring result;
    QElapsedTimer total;
    total.start();
    while (!FullyStyled(editor) && total.elapsed() < 60'000) {
        QElapsedTimer pass;
        pass.start();
        const double cpu = CpuMs();
        QApplication::processEvents();
        result.LongestMs = std::max(result.LongestMs, Ms(pass.nsecsElapsed()));
        result.LongestCpuMs = std::max(result.LongestCpuMs, CpuMs() - cpu);
    }
    result.TotalMs = Ms(total.nsecsElapsed());
    return result;
}

std::unique_ptr<TForm1> ShownWindow(TPrompt &prompt, std::vector<std::string> files = {}) {
    auto window = std::make_unique<TForm1>(Setup(std::move(files), prompt));
    window->show();
    if (QTest::qWaitForWindowExposed(window.get()))
        QApplication::processEvents();
    return window;
}

// Time for the window to reach its first paint, with the given files to
// open; cpuMs gets the CPU time it took.
qint64 StartUpNs(const std::vector<std::string> &files, double &cpuMs) {
    TSilentPrompt prompt;
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuMs();
    TForm1 window(Setup(files, prompt));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 0;
    QApplication::processEvents();
    cpuMs = CpuMs() - cpu;
    return clock.nsecsElapsed();
}

void BM_StartUpToFirstPaint(benchmark::State &state) {
    qint64 own = 0;
    qint64 bare = 0;
    double cpu = 0;
    for (auto _ : state) {
        own = StartUpNs({}, cpu);
        state.SetIterationTime(static_cast<double>(own) / 1e9);
        state.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        QMainWindow empty;
        empty.menuBar()->addMenu(QStringLiteral("&File"));
        empty.resize(800, 598);
        empty.show();
        if (QTest::qWaitForWindowExposed(&empty))
            QApplication::processEvents();
        bare = clock.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu;
    state.counters["x_empty_window"] = static_cast<double>(own) / static_cast<double>(std::max<qint64>(1, bare));
}

void BM_StartUpWithEightLargeScripts(benchmark::State &state) {
    std::vector<std::string> scripts;
    for (int i = 0; i < 8; ++i)
        scripts.push_back(Generated("script" + std::to_string(i) + ".krel", [] { return GenerateKRELSource(250'000); }));
    qint64 with = 0;
    double cpu = 0;
    for (auto _ : state) {
        with = StartUpNs(scripts, cpu);
        state.SetIterationTime(static_cast<double>(with) / 1e9);
    }
    double bareCpu = 0;
    const qint64 without = StartUpNs({}, bareCpu);
    state.counters["cpu_ms"] = cpu;
    state.counters["x_without_files"] = static_cast<double>(with) / static_cast<double>(std::max<qint64>(1, without));
}

void BM_OpenLargeMissionFirstScreen(benchmark::State &state) {
    TSilentPrompt prompt;
    const std::string &file = MissionFile();
    auto window = ShownWindow(prompt);
    TColouring colouring;
    long grownKiB = 0;
    long peakKiB = 0;
    qint64 open = 0;
    double openCpu = 0;
    for (auto _ : state) {
        const long before = StatusKiB("VmRSS:");
        ResetPeak();
        QElapsedTimer clock;
        clock.start();
        const double cpu = CpuMs();
        window->Workspace().OpenDocumentFile(file, true);
        TScintillaEditor &editor = CurrentEditor(*window);
        editor.viewport()->repaint();  // the first screen, coloured
        open = clock.nsecsElapsed();
        openCpu = CpuMs() - cpu;
        state.SetIterationTime(static_cast<double>(open) / 1e9);
        colouring = ColourAll(editor);
        // Memory of the first opening only: later ones reuse what the freed text left.
        if (grownKiB == 0) {
            grownKiB = StatusKiB("VmRSS:") - before;
            peakKiB = StatusKiB("VmHWM:") - before;
        }
        state.PauseTiming();
        window->Workspace().CloseDocument(window->Workspace().CurrentDocument());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    QElapsedTimer read;
    read.start();
    std::string bytes;
    ReadFileBytes(file, bytes);
    const qint64 readNs = read.nsecsElapsed();
    const double size = static_cast<double>(fs::file_size(file));
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["x_byte_read"] = static_cast<double>(open) / static_cast<double>(readNs);
    state.counters["colour_rest_ms"] = colouring.TotalMs;
    state.counters["longest_pass_ms"] = colouring.LongestMs;
    state.counters["longest_pass_cpu_ms"] = colouring.LongestCpuMs;
    state.counters["rss_growth_x_file"] = static_cast<double>(grownKiB) * 1024.0 / size;
    state.counters["peak_growth_x_file"] = static_cast<double>(peakKiB) * 1024.0 / size;
}

// Going to the last line right after opening: what is shown there is coloured at once.
void BM_GoToLastLineRightAfterOpening(benchmark::State &state) {
    TSilentPrompt prompt;
    auto window = ShownWindow(prompt);
    qint64 jump = 0;
    qint64 jumpColoured = 0;
    double jumpCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->Workspace().OpenDocumentFile(MissionFile(), true);
        TScintillaEditor &editor = CurrentEditor(*window);
        editor.viewport()->repaint();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpu = CpuMs();
        editor.SetCaret(editor.lines(), 1);
        editor.viewport()->repaint();
        jump = clock.nsecsElapsed();
        jumpCpu = CpuMs() - cpu;
        state.SetIterationTime(static_cast<double>(jump) / 1e9);
        state.PauseTiming();
        // The last line "};" must show its symbol style, not the unstyled one.
        const long last = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, editor.lines() - 2);
        if (editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, last) == 0)
            state.SkipWithError("the last screen was not coloured");
        ColourAll(editor);
        editor.SetCaret(1, 1);
        editor.viewport()->repaint();
        clock.restart();
        editor.SetCaret(editor.lines(), 1);
        editor.viewport()->repaint();
        jumpColoured = clock.nsecsElapsed();
        window->Workspace().CloseDocument(window->Workspace().CurrentDocument());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = jumpCpu;
    state.counters["x_when_all_coloured"] = static_cast<double>(jump) / static_cast<double>(std::max<qint64>(1, jumpColoured));
}

// The time of one keystroke (typed, styled, painted) at the given place, in
// wall-clock ns; cpuMs gets the CPU time of one.
qint64 KeystrokeNs(TScintillaEditor &editor, int line, int column, int repeats, double &cpuMs) {
    editor.SetCaret(line, column);
    editor.viewport()->repaint();
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuMs();
    for (int i = 0; i < repeats; ++i) {
        QTest::keyClick(&editor, i % 2 ? Qt::Key_Backspace : Qt::Key_A);
        editor.viewport()->repaint();
        QApplication::processEvents();
    }
    cpuMs = (CpuMs() - cpu) / repeats;
    return clock.nsecsElapsed() / repeats;
}

qint64 SmallFileKeystrokeNs() {
    TSilentPrompt prompt;
    auto window = ShownWindow(prompt, {SmallFile()});
    double cpu = 0;
    return KeystrokeNs(CurrentEditor(*window), 1, 1, 40, cpu);
}

// Keystrokes at line (0: the last line) and column of the file.
void Keystrokes(benchmark::State &state, const std::string &file, int line, int column) {
    TSilentPrompt prompt;
    auto window = ShownWindow(prompt, {file});
    TScintillaEditor &editor = CurrentEditor(*window);
    if (line == 0)
        line = static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_GETLINECOUNT));
    ColourAll(editor);
    qint64 stroke = 0;
    double cpu = 0;
    for (auto _ : state) {
        stroke = KeystrokeNs(editor, line, column, 2, cpu);
        state.SetIterationTime(static_cast<double>(stroke) / 1e9);
    }
    state.counters["cpu_ms"] = cpu;
    state.counters["x_small_file"] = static_cast<double>(stroke) / static_cast<double>(SmallFileKeystrokeNs());
}

void BM_KeystrokeAtTheTopOfTheLargeMission(benchmark::State &state) { Keystrokes(state, MissionFile(), 1, 1); }

// Near the end, where the control's accessibility layer would count the
// characters of the whole text for every change it is told of.
void BM_KeystrokeAtTheEndOfTheLargeMission(benchmark::State &state) { Keystrokes(state, MissionFile(), 0, 1); }

void BM_KeystrokeInTheMiddleOfAFiveMegabyteLine(benchmark::State &state) {
    Keystrokes(state, LongLineFile(), 1, 2'500'000);
}

void BM_KeystrokeInTheMiddleOfAFiveMegabyteLineOfPlainText(benchmark::State &state) {
    const std::string &text = Generated("longline.txt", [] {
        std::string bytes;
        ReadFileBytes(LongLineFile(), bytes);
        return bytes;
    });
    Keystrokes(state, text, 1, 2'500'000);
}

// Opening a one-line file and closing it again, in a window that holds the given files.
qint64 OpenOneLineNs(const std::vector<std::string> &open, int repeats) {
    TSilentPrompt prompt;
    auto window = ShownWindow(prompt, open);
    const std::string &oneLine = Generated("one.sqs", [] { return std::string("hint \"x\"\r\n"); });
    qint64 total = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer clock;
        clock.start();
        window->Workspace().OpenDocumentFile(oneLine, true);
        QApplication::processEvents();
        total += clock.nsecsElapsed();
        window->Workspace().CloseDocument(window->Workspace().CurrentDocument());
        QApplication::processEvents();
    }
    return total / repeats;
}

void BM_OpenOneLineFileBesideAMillionLineScript(benchmark::State &state) {
    const std::string &script = Generated("million.krel", [] { return GenerateKRELSource(1'000'000); });
    qint64 beside = 0;
    for (auto _ : state) {
        beside = OpenOneLineNs({script}, 5);
        state.SetIterationTime(static_cast<double>(beside) / 1e9);
    }
    state.counters["x_alone"] = static_cast<double>(beside) / static_cast<double>(OpenOneLineNs({}, 5));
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

BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartUpWithEightLargeScripts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_OpenLargeMissionFirstScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_GoToLastLineRightAfterOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_KeystrokeAtTheTopOfTheLargeMission)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_KeystrokeAtTheEndOfTheLargeMission)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_KeystrokeInTheMiddleOfAFiveMegabyteLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KeystrokeInTheMiddleOfAFiveMegabyteLineOfPlainText)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_OpenOneLineFileBesideAMillionLineScript)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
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
