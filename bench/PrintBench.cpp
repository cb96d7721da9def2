// Printing where a user waits for it: the preview of a 10,000-line script
// showing its first page (through the main window's command, from the
// editor's lines to the painted page), and laying out the pages of a
// 100,000-line script with the longest stretch between two turns of the
// event loop (what keeps the windows responsive). Offscreen.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <filesystem>

#include "../tests/support/SilentPrompt.h"
#include "FileIO.h"
#include "HighlightedPrintSource.h"
#include "MainWindow.h"
#include "OffscreenBenchmarks.h"
#include "PagePainter.h"
#include "PrintCommands.h"
#include "PrintPreview.h"
#include "SourceGenerator.h"
#include "SynHighlighterSQS.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "krel-print-bench";

std::string ScriptFile(std::size_t lines) {
    fs::create_directories(kWork / "program");
    const std::string file = (kWork / ("script" + std::to_string(lines) + ".krel")).string();
    if (!fs::exists(file))
        WriteFileAtomic(file, GenerateKRELSource(lines));
    return file;
}

void BM_PreviewShowsTheFirstPageOfA10000LineScript(benchmark::State &state) {
    TSilentPrompt prompt;
    fs::create_directories(kWork / "program");
    for (const char *file : {"comref.xml", "objref.xml"})
        fs::copy_file(fs::path(KREL_DATA_DIR) / file, kWork / "program" / file, fs::copy_options::overwrite_existing);
    const std::string script = ScriptFile(10000);
    fs::remove_all(kWork / "settings");
    TForm1 window({(kWork / "settings").string(), (kWork / "program").string(), &prompt, {script}});
    window.show();
    QTest::qWaitForWindowExposed(&window);
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer shown;
        qint64 elapsed = 0;
        // Runs once the preview's own event loop turns: its page is painted by then.
        QTimer::singleShot(0, &window, [&] {
            elapsed = shown.nsecsElapsed();
            pages = window.Printing().Preview().PageCount();
            window.Printing().Preview().reject();
        });
        shown.start();
        window.PrintPreviewAction->trigger();
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
    }
    state.counters["pages"] = pages;
}

void BM_PaginateA100000LineScript(benchmark::State &state) {
    TLineList lines = TLineList::FromText(GenerateKRELSource(100000));
    TCommandWordTable words;
    TSynSQSSyn highlighter(words);
    TPrintSettings settings;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    double longestStep = 0;
    int pages = 0;
    for (auto _ : state) {
        THighlightedPrintSource source(lines, &highlighter);
        TPagePainter painter(settings, source, QFont(QStringLiteral("Courier New"), 10), printer);
        QElapsedTimer step;
        step.start();
        painter.Paginate([&](std::size_t, std::size_t) {
            longestStep = std::max(longestStep, static_cast<double>(step.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
            step.restart();
            return true;
        });
        longestStep = std::max(longestStep, static_cast<double>(step.nsecsElapsed()) / 1e6);
        pages = painter.PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["longest_step_ms"] = longestStep;
}

}  // namespace

BENCHMARK(BM_PreviewShowsTheFirstPageOfA10000LineScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaginateA100000LineScript)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) {
    const int result = RunOffscreenBenchmarks(argc, argv);
    fs::remove_all(kWork);
    return result;
}
