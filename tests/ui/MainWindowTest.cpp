// The real main window, offscreen, with its questions answered by a script.

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ScintillaEditor.h"
#include "TabStrip.h"

namespace {

TEST_F(MainWindowTest, StartsWithAnUntitledScriptAndShowsTypingInTabAndCaption) {
    auto window = Start();
    ASSERT_EQ(window->Workspace().Count(), 1);
    EXPECT_EQ(window->TabStrip()->tabText(0), "Edit1");
    EXPECT_EQ(window->windowTitle(), "KREL-Edit - [Edit1]");
    EXPECT_TRUE(window->Action("CompileFileAction")->isEnabled());
    EXPECT_FALSE(window->Action("CompileAllAction")->isEnabled());
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.setFocus();
    editor.SetCaret(1, 1);
    QTest::keyClicks(&editor, "hint");
    QApplication::processEvents();  // the caret's move is reported when the editor updates
    EXPECT_EQ(window->TabStrip()->tabText(0), "Edit1*");
    EXPECT_EQ(window->windowTitle(), "KREL-Edit - [Edit1*]");
    EXPECT_EQ(window->StatusText(1), "Line 1, Column 5");
    EXPECT_EQ(window->StatusText(2), "INS");
    EXPECT_EQ(editor.Lines()[0], "hint/**");

    Prompt.Answers = {prNo};
    window->Action("CloseFileAction")->trigger();
    EXPECT_EQ(Prompt.Messages.back().Text, "Save changes to Edit1*");
    EXPECT_EQ(window->windowTitle(), "KREL-Edit");
    EXPECT_EQ(window->StatusText(1), "");
    EXPECT_FALSE(window->Action("CompileFileAction")->isEnabled());
}

TEST_F(MainWindowTest, CompilingListsErrorsJumpsAndPaintsTheLine) {
    const std::string source = File("bad.krel", "_a = 1\nif (_a) {\n  hint \"x\"\n");
    auto window = Start({source});
    const int index = window->Workspace().FindDocument(source);
    ASSERT_GE(index, 0);
    window->Action("CompileFileAction")->trigger();
    ASSERT_EQ(window->ErrorList()->count(), 1);
    EXPECT_EQ(window->ErrorList()->item(0)->text(), "[ERROR -1] bad.krel(2): Unclosed Block");
    EXPECT_TRUE(window->DebugPanel()->isVisible());
    TScintillaEditor &editor = EditorOf(*window, index);
    emit window->ErrorList()->itemActivated(window->ErrorList()->item(0));
    EXPECT_EQ(editor.CaretLine(), 2);

    // The error line is painted light red, the line above is not.
    QApplication::processEvents();
    const QImage shot = editor.viewport()->grab().toImage();
    const int lineHeight = editor.textHeight(0);
    const QColor errorLine = shot.pixelColor(shot.width() - 5, lineHeight + lineHeight / 2);
    const QColor plainLine = shot.pixelColor(shot.width() - 5, lineHeight / 2);
    EXPECT_EQ(errorLine, QColor(255, 193, 193));
    EXPECT_NE(plainLine, QColor(255, 193, 193));
}

TEST_F(MainWindowTest, CompilingWritesTheScriptBesideAndOpensItBehind) {
    const std::string source = File("a.b.krel", "while (_i < 3) {\n  _i = _i + 1\n}\n");
    auto window = Start({source});
    const int index = window->Workspace().FindDocument(source);
    window->Workspace().ActivateDocument(index);
    window->Action("CompileFileAction")->trigger();
    EXPECT_TRUE(std::filesystem::exists(Dir / "a.sqs"));
    EXPECT_EQ(Prompt.Messages.back().Text, "File successfully compiled!");
    EXPECT_EQ(window->Workspace().CurrentDocument(), index);
    EXPECT_GE(window->Workspace().FindDocument(Dir / "a.sqs"), 0);
}

TEST_F(MainWindowTest, CtrlTabReturnsToThePreviousDocument) {
    auto window = Start({File("a.sqs", "a\n"), File("b.sqs", "b\n")});
    const int b = window->Workspace().CurrentDocument();
    QTest::keyPress(window->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_NE(window->Workspace().CurrentDocument(), b);
    EXPECT_EQ(window->TabStrip()->currentIndex(), window->Workspace().CurrentDocument());
}

TEST_F(MainWindowTest, OpenFilesComeBackOnTheNextStart) {
    const std::string a = File("a.sqs", "a\n");
    {
        auto window = Start({a});
        Prompt.Answers = {prNo};  // the untitled first document was never typed in: no question
        ASSERT_TRUE(window->close());
    }
    auto window = Start();
    EXPECT_GE(window->Workspace().FindDocument(a), 0);
}

TEST_F(MainWindowTest, SavingAndTheSaveQuestionAtClose) {
    auto window = Start();
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.SetCaret(1, 1);
    editor.ReplaceSelection("_a = 1 ");
    Prompt.Answers = {prYes};
    Prompt.SaveAnswers = {Dir / "saved.krel"};
    window->Action("CloseFileAction")->trigger();
    EXPECT_EQ(Prompt.DialogTitles.back(), "Save Edit1 as...");
    EXPECT_TRUE(ReadTestFile(Dir / "saved.krel").starts_with("_a = 1 /**\r\n"));
    EXPECT_EQ(window->Workspace().Count(), 0);
}

TEST_F(MainWindowTest, ComingBackToTheApplicationOffersChangedFiles) {
    const std::string path = File("c.sqs", "old\n");
    auto window = Start({path});
    WriteTestFile(path, "new\n");
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));
    Prompt.Answers = {prYes};
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &active);
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_TRUE(Prompt.Messages.back().Text.ends_with("Do you want to reaload it? (Possible loose of all changes!)"));
    EXPECT_EQ(EditorOf(*window, window->Workspace().FindDocument(path)).Lines()[0], "new");
}

TEST_F(MainWindowTest, TabsThatDoNotFitTakeMoreRowsAndStayClickable) {
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
        files.push_back(File("a_rather_long_mission_script_name_" + std::to_string(i) + ".sqs", "x\n"));
    auto window = Start(files);
    TTabStrip *tabs = window->TabStrip();
    QApplication::processEvents();
    EXPECT_GT(tabs->height(), 41);
    const int last = tabs->count() - 1;
    EXPECT_GT(tabs->tabRect(last).top(), tabs->tabRect(0).top());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_EQ(window->Workspace().CurrentDocument(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(last).center());
    EXPECT_EQ(window->Workspace().CurrentDocument(), last);
    EXPECT_EQ(window->windowTitle().toStdString(), "KREL-Edit - [" + files.back() + "]");
}

TEST_F(MainWindowTest, UnreadableSettingsAreSetAsideWithAWarning) {
    std::filesystem::create_directories(Dir / "settings");
    WriteTestFile(Dir / "settings/HKEY_CURRENT_USER.reg", "not a registry file");
    auto window = Start();
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_NE(Prompt.Messages.front().Text.find("could not be read"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Dir / "settings/HKEY_CURRENT_USER.reg.corrupt"));
    EXPECT_EQ(window->Workspace().Count(), 1);
}

TEST_F(MainWindowTest, HelpWithoutAFocusedEditorTellsWhereToAsk) {
    auto window = Start();
    window->TabStrip()->setFocus();
    window->Action("HelpAction")->trigger();
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_TRUE(Prompt.Messages.back().Text.starts_with(
        "Sorry, the Help-feature is still not be implemented!\r\nBut you can get help on:\r\n\r\nhttp"));
}

TEST_F(MainWindowTest, PaneTogglesOpenAndCloseTheirPages) {
    auto window = Start();
    auto *left = window->findChild<QTabWidget *>(QStringLiteral("LeftPane"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width(), 0) << "both side panes start collapsed";
    window->Action("showPEAction")->trigger();
    EXPECT_GT(left->width(), 0);
    EXPECT_EQ(left->currentIndex(), 1);
    window->Action("showLBAction")->trigger();
    EXPECT_EQ(left->currentIndex(), 0) << "another page of an open pane is shown, not closed";
    window->Action("showLBAction")->trigger();
    EXPECT_EQ(left->width(), 0);
}

TEST_F(MainWindowTest, ThePopupOnTheTabStripOffersNoClipboardOrBookmarks) {
    auto window = Start({File("a.sqs", "a\n"), File("b.sqs", "b\n")});
    const QPoint onFirstTab = window->TabStrip()->tabRect(0).center();
    emit window->TabStrip()->customContextMenuRequested(onFirstTab);
    EXPECT_EQ(window->TabStrip()->currentIndex(), 0) << "the popup acts on the tab under the pointer";
    EXPECT_EQ(window->Workspace().CurrentDocument(), 0);
    QMenu *popup = nullptr;
    for (QMenu *menu : window->findChildren<QMenu *>())
        if (menu->isVisible())
            popup = menu;
    ASSERT_NE(popup, nullptr);
    for (QAction *entry : popup->actions()) {
        if (entry->text() == "Copy text" || entry->text() == "Move to Bookmark") {
            EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
        } else if (entry->text() == "Close") {
            EXPECT_TRUE(entry->isEnabled());
        }
    }
    popup->close();
}

TEST_F(MainWindowTest, FilesLoadWithEveryKindOfBreakAndBreaksAcrossReadPieces) {
    // Short lines up to one byte before the 8 MB a read takes, so the next CR LF straddles two reads.
    std::string wide;
    while (wide.size() + 4 < (8u << 20) - 1)
        wide += "ab\r\n";
    wide += std::string((8u << 20) - 1 - wide.size(), 'x');
    const std::size_t lineCount = std::count(wide.begin(), wide.end(), '\n') + 2;
    auto window = Start({File("mixed.txt", "a\rb\nc\r\n\r\n"), File("wide.txt", wide + "\r\ny")});
    EXPECT_EQ(EditorOf(*window, 0).Lines().ToVector(), (std::vector<std::string>{"a", "b", "c", ""}));
    const TLineList lines = EditorOf(*window, 1).Lines();
    ASSERT_EQ(lines.Count(), lineCount);
    EXPECT_EQ(lines[lineCount - 1], "y");
    EXPECT_EQ(lines[lineCount - 2].back(), 'x');
    EXPECT_FALSE(window->Workspace().OpenDocumentFile(Dir.Path().string(), false)) << "a folder opens nothing";
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
