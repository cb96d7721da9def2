// The reference panes where a user feels them: the label list after a
// keystroke at the top of a long script, the completion popup opening and
// narrowing with a large command reference, and a keystroke in a reference
// page's search box.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>

#include "../tests/support/SilentPrompt.h"
#include "OffscreenBenchmarks.h"
#include "CommandReferencePage.h"
#include "CompletionPopup.h"
#include "FileIO.h"
#include "LabelList.h"
#include "LabelListModel.h"
#include "MainWindow.h"
#include "ScintillaEditor.h"
#include "SearchBox.h"
#include "SidePanes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "krel-reference-ui-bench";
constexpr int kScriptLines = 100'000;
constexpr int kLabelEvery = 20;  // 5,000 labels
constexpr int kCommands = 5'000;

// Names of 5,000 commands: ten verbs, each with 500 objects.
std::string CommandName(int i) {
    static const char *const kVerbs[] = {"set", "get", "add", "remove", "is", "count", "create", "delete", "select",
                                         "do"};
    return kVerbs[i % 10] + std::string("Thing") + std::to_string(i / 10);
}

// A program folder whose command reference holds 5,000 commands with
// operands and descriptions; the shipped object reference beside it.
std::string ProgramFolder() {
    const fs::path folder = kWork / "program";
    fs::create_directories(folder);
    std::string xml = "<ofpcommands required=\"1000\">\n";
    for (int i = 0; i < kCommands; ++i)
        xml += "<command><name>" + CommandName(i) +
               "</name><loper>unit</loper><lopertype>Object</lopertype><roper>value</roper>"
               "<ropertype>Number</ropertype><returntype>Nothing</returntype><description>Changes the thing of a "
               "unit; a longer sentence, as the real descriptions have.</description><example>player " +
               CommandName(i) + " 1</example><since>1.00</since></command>\n";
    xml += "</ofpcommands>\n";
    WriteFileAtomic((folder / "comref.xml").string(), xml);
    fs::copy_file(fs::path(KREL_DATA_DIR) / "objref.xml", folder / "objref.xml", fs::copy_options::overwrite_existing);
    return folder.string();
}

std::string ScriptFile() {
    std::string text;
    for (int line = 1; line <= kScriptLines; ++line)
        text += line % kLabelEvery == 1 ? "#label" + std::to_string(line) + "\r\n"
                                        : "_unit setDamage 0.5 ; line " + std::to_string(line) + "\r\n";
    fs::create_directories(kWork);
    const std::string path = (kWork / "long.sqs").string();
    WriteFileAtomic(path, text);
    return path;
}

class TBenchWindow {
public:
    explicit TBenchWindow(std::vector<std::string> files)
        : Window({(kWork / "settings").string(), ProgramFolder(), &Prompt, std::move(files), {}}) {
        Window.show();
        (void)QTest::qWaitForWindowExposed(&Window);  // offscreen windows show at once
        QApplication::processEvents();
    }
    TScintillaEditor &Editor() { return static_cast<TScintillaEditor &>(*Window.Workspace().Current()->Editor); }

    TSilentPrompt Prompt;
    TForm1 Window;
};

// One line break typed at the top, then taken back: every one of the 5,000
// labels moves down a line and back. Timed: the label list taking in the change.
void BM_LabelListAfterALineBreakAtTheTop(benchmark::State &state) {
    TBenchWindow bench({ScriptFile()});
    TScintillaEditor &editor = bench.Editor();
    TLabelListModel &labels = *bench.Window.Panes()->Labels()->Model();
    bool inserted = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (inserted)
            editor.ReplaceRange(0, 2, "");
        else
            editor.ReplaceRange(0, 0, "\r\n");
        inserted = !inserted;
        state.ResumeTiming();
        bench.Window.RefreshLabels(0);
    }
    if (labels.rowCount() != kScriptLines / kLabelEvery)
        state.SkipWithError("the label list lost labels");
}

// The whole keystroke as the user makes it: the editor takes the key, styles
// and paints, and the label list follows.
void BM_KeystrokeAtTheTopOfALabelledScript(benchmark::State &state) {
    TBenchWindow bench({ScriptFile()});
    TScintillaEditor &editor = bench.Editor();
    editor.SetFocus();
    editor.SetCaret(1, 1);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(&editor, typed ? Qt::Key_Backspace : Qt::Key_Return);
        QApplication::processEvents();
        typed = !typed;
    }
}

// Ctrl+Space after "d" (1,000 of the 5,000 names fit), then "e" (500 fit).
void BM_CompletionOpensAndNarrows(benchmark::State &state) {
    TBenchWindow bench({});
    TScintillaEditor &editor = bench.Editor();
    TCompletionPopup &popup = *bench.Window.Completion();
    editor.SetFocus();
    editor.SetCaret(1, 1);
    QTest::keyClicks(&editor, "d");
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(&editor, Qt::Key_E);
        QApplication::processEvents();
        state.PauseTiming();
        if (popup.Shown().size() != 500)
            state.SkipWithError("the popup does not show the 500 names that begin with de");
        QTest::keyClick(&editor, Qt::Key_Escape);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One keystroke in the command page's search box: the search, the selection
// and the description of the command found. The name typed is one of the
// last, so the search walks most of the list.
void BM_IncrementalSearchKeystroke(benchmark::State &state) {
    TBenchWindow bench({});
    TCommandReferencePage &page = *bench.Window.Panes()->Commands();
    bench.Window.Panes()->ShowRightPage(TSidePanes::rpCommands);
    TSearchBox &box = *page.SearchBox();
    const QString target = QString::fromStdString(CommandName(kCommands - 1));
    box.clear();
    qsizetype typed = 0;
    for (auto _ : state) {
        if (typed == target.size()) {
            state.PauseTiming();
            box.clear();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClicks(&box, target.mid(typed, 1));
        ++typed;
    }
    box.setText(target);
    if (page.SelectedName() != CommandName(kCommands - 1))
        state.SkipWithError("the search did not find the name typed");
}

}  // namespace

BENCHMARK(BM_LabelListAfterALineBreakAtTheTop)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeystrokeAtTheTopOfALabelledScript)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CompletionOpensAndNarrows)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_IncrementalSearchKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(1000);

int main(int argc, char **argv) {
    const int result = RunOffscreenBenchmarks(argc, argv);
    fs::remove_all(kWork);
    return result;
}
