// The real main window, offscreen, with its questions answered by a script.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QToolTip>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStatusBar>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "EditorArea.h"
#include "FindingMarks.h"
#include "LiveCheckRunner.h"
#include "MainActions.h"
#include "ScintillaEditor.h"
#include "ScriptedPrompt.h"
#include "TabStrip.h"
#include "MainWindow.h"
#include "MainWindowRig.h"
#include "QtPrompt.h"

namespace {

// Start, File, Dir and Prompt used below are not declared here and come from TMainWindowRig; this
// class adds only EditorOf.
class MainWindowTest : public testing::Test, protected TMainWindowRig {
protected:
    static TScintillaEditor &EditorOf(TForm1 &window, int index) {
        return static_cast<TScintillaEditor &>(*window.Workspace().Document(index).Editor);
    }
};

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
    // Columns count from one: four letters typed from column 1 leave the caret at column 5.
    EXPECT_EQ(window->StatusText(1), "Line 1, Column 5");
    EXPECT_EQ(window->StatusText(2), "INS");
    EXPECT_EQ(editor.Lines()[0], "hint/**");

    // The save question is answered No, so the close discards the typing; the question quotes the
    // caption with its star.
    Prompt.Answers = {prNo};
    window->Action("CloseFileAction")->trigger();
    EXPECT_EQ(Prompt.Messages.back().Text, "Save changes to Edit1*");
    EXPECT_EQ(window->windowTitle(), "KREL-Edit");
    // With no document left, the status panel is blank and compiling one file is disabled.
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
    // The signal is emitted directly instead of double-clicking the item, which would depend on
    // where the item is drawn.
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

TEST_F(MainWindowTest, TheErrorListNamesFilesWithTheirOwnLetters) {
    auto window = Start({File("j\xC3\xB6rg.krel", "if (a) {\n")});
    window->Action("CompileFileAction")->trigger();
    ASSERT_EQ(window->ErrorList()->count(), 1);
    EXPECT_EQ(window->ErrorList()->item(0)->text(), QString::fromUtf8("[ERROR -1] j\xC3\xB6rg.krel(1): Unclosed Block"));
}

TEST_F(MainWindowTest, EveryDiagnosticLineIsPaintedWhereverTheViewStands) {
    std::string text;
    // Each line opens a string it never closes, so each of the 300 lines gets its own error.
    for (int i = 0; i < 300; ++i)
        text += "hint \"unclosed\n";
    auto window = Start({File("many.krel", text)});
    window->Action("CompileFileAction")->trigger();
    ASSERT_EQ(window->ErrorList()->count(), 300);
    TScintillaEditor &editor = EditorOf(*window, 0);
    QApplication::processEvents();
    // SCI_LINESONSCREEN counts the lines that fit the view, so the difference between the two
    // counts is the lines that came into view when the panel was hidden.
    const int shownBefore = static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    window->DebugPanel()->hide();  // the editor grows; nothing scrolls
    QApplication::processEvents();
    const int shownAfter = static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    ASSERT_GT(shownAfter, shownBefore);
    const QImage shot = editor.viewport()->grab().toImage();
    const int lineHeight = editor.textHeight(0);
    // Row shownAfter - 1 is the last line that fits after the view grew; since nothing scrolled,
    // it is a line that was not painted before.
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, (shownAfter - 1) * lineHeight + lineHeight / 2),
              QColor(255, 193, 193))
        << "a line that came into view without scrolling";
}

TEST_F(MainWindowTest, CompilingWritesTheScriptBesideAndOpensItBehind) {
    // From a.b.krel the compiled script is a.sqs beside it, so more than the last extension is
    // replaced.
    const std::string source = File("a.b.krel", "while (_i < 3) {\n  _i = _i + 1\n}\n");
    auto window = Start({source});
    const int index = window->Workspace().FindDocument(source);
    window->Workspace().ActivateDocument(index);
    window->Action("CompileFileAction")->trigger();
    EXPECT_TRUE(std::filesystem::exists(Dir / "a.sqs"));
    EXPECT_EQ(Prompt.Messages.back().Text, "File successfully compiled!");
    // The compiled script is opened, but the source stays the current document.
    EXPECT_EQ(window->Workspace().CurrentDocument(), index);
    EXPECT_GE(window->Workspace().FindDocument(Dir / "a.sqs"), 0);
}

TEST_F(MainWindowTest, CtrlTabReturnsToThePreviousDocument) {
    auto window = Start({File("a.sqs", "a\n"), File("b.sqs", "b\n")});
    const int b = window->Workspace().CurrentDocument();
    // Ctrl is held over the whole Tab press and only released afterwards, so the switch is made
    // through the key release as well as the Tab.
    QTest::keyPress(window->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Control, Qt::NoModifier);
    // The last file opened, b, is current at first, so the previous one is any other document.
    EXPECT_NE(window->Workspace().CurrentDocument(), b);
    EXPECT_EQ(window->TabStrip()->currentIndex(), window->Workspace().CurrentDocument());

    // A modal dialog keeps Ctrl+Tab for itself.
    QDialog dialog(window.get());
    dialog.setModal(true);
    dialog.show();
    const int shown = window->Workspace().CurrentDocument();
    // The same keys go to the dialog's window; the document shown before must still be current.
    QTest::keyPress(dialog.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(dialog.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(window->Workspace().CurrentDocument(), shown);
}

TEST_F(MainWindowTest, OpenFilesComeBackOnTheNextStart) {
    const std::string a = File("a.sqs", "a\n");
    {
        auto window = Start({a});
        // The answer is queued anyway, so a question asked against expectation would not stall the
        // close.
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
    // ReplaceSelection changes the text the way typing does, which marks the document modified and
    // brings up the save question at close.
    editor.ReplaceSelection("_a = 1 ");
    Prompt.Answers = {prYes};
    // The document is untitled, so saving after Yes needs a file name; the scripted save dialog
    // supplies it.
    Prompt.SaveAnswers = {Dir / "saved.krel"};
    window->Action("CloseFileAction")->trigger();
    // The title of the save dialog names the document without the star that the question showed.
    EXPECT_EQ(Prompt.DialogTitles.back(), "Save Edit1 as...");
    EXPECT_TRUE(ReadTestFile(Dir / "saved.krel").starts_with("_a = 1 /**\r\n"));
    EXPECT_EQ(window->Workspace().Count(), 0);
}

TEST_F(MainWindowTest, ComingBackToTheApplicationOffersChangedFilesOncePerReturn) {
    const std::string path = File("c.sqs", "old\n");
    auto window = Start({path});
    WriteTestFile(path, "new\n");
    // The write time is moved ten seconds ahead, so the file counts as changed even where the
    // write falls within the same time step as the load.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));
    // The application is made inactive and then active again by sending the state events straight
    // to qApp, which is faster than moving the focus to another program.
    const auto leaveAndReturn = [] {
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QApplication::sendEvent(qApp, &inactive);
        QApplicationStateChangeEvent active(Qt::ApplicationActive);
        QApplication::sendEvent(qApp, &active);
        QApplication::processEvents();
    };
    QTest::qWait(1100);  // the window's own showing is no longer in the way
    Prompt.Answers = {prNo};
    leaveAndReturn();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_TRUE(Prompt.Messages.back().Text.ends_with("Do you want to reaload it? (Possible loose of all changes!)"));
    // Only the active event is sent this time, so the application becomes active without having
    // left.
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &active);
    QApplication::processEvents();
    EXPECT_EQ(Prompt.Messages.size(), 1u) << "becoming active again without having left asks nothing";

    // One of the program's own windows comes and goes: the focus wanders, no question.
    QDialog dialog(window.get());
    // Showing and hiding a dialog of the program moves the focus inside the application; the
    // return that follows must not ask.
    dialog.show();
    dialog.hide();
    leaveAndReturn();
    EXPECT_EQ(Prompt.Messages.size(), 1u);

    QTest::qWait(1100);
    // This time Yes is answered, so after the second question the file is read again from disk.
    Prompt.Answers = {prYes};
    leaveAndReturn();
    EXPECT_EQ(Prompt.Messages.size(), 2u) << "an unchanged No is asked again at the next return";
    EXPECT_EQ(EditorOf(*window, window->Workspace().FindDocument(path)).Lines()[0], "new");
}

TEST_F(MainWindowTest, TabsThatDoNotFitTakeMoreRowsAndStayClickable) {
    std::vector<std::string> files;
    // Twelve long names are more than one row of tabs can hold in the window's width.
    for (int i = 0; i < 12; ++i)
        files.push_back(File("a_rather_long_mission_script_name_" + std::to_string(i) + ".sqs", "x\n"));
    auto window = Start(files);
    TTabStrip *tabs = window->TabStrip();
    QApplication::processEvents();
    EXPECT_GT(tabs->height(), 41);
    const int last = tabs->count() - 1;
    // The last tab starting lower than the first shows the tabs took a second row.
    EXPECT_GT(tabs->tabRect(last).top(), tabs->tabRect(0).top());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_EQ(window->Workspace().CurrentDocument(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(last).center());
    EXPECT_EQ(window->Workspace().CurrentDocument(), last);
    // File returns the full path, and the caption shows that path for the last document.
    EXPECT_EQ(window->windowTitle().toStdString(), "KREL-Edit - [" + files.back() + "]");
}

TEST_F(MainWindowTest, UnreadableSettingsAreSetAsideWithAWarning) {
    std::filesystem::create_directories(Dir / "settings");
    // A settings file that cannot be parsed is written where the window reads its settings before
    // it starts.
    WriteTestFile(Dir / "settings/HKEY_CURRENT_USER.reg", "not a registry file");
    auto window = Start();
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_NE(Prompt.Messages.front().Text.find("could not be read"), std::string::npos);
    // The file is renamed with ".corrupt" appended, and the window still starts with its one
    // untitled document.
    EXPECT_TRUE(std::filesystem::exists(Dir / "settings/HKEY_CURRENT_USER.reg.corrupt"));
    EXPECT_EQ(window->Workspace().Count(), 1);
}

TEST_F(MainWindowTest, HelpWithoutAFocusedEditorTellsWhereToAsk) {
    auto window = Start();
    // Moving the focus to the tab strip leaves no editor focused, which is the case where Help
    // only shows a message.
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
    // A width of 0 is how a collapsed pane shows; the left pane holds the label list on page 0 and
    // the second toggle's page on page 1.
    EXPECT_EQ(left->width(), 0) << "both side panes start collapsed";
    window->Action("showPEAction")->trigger();
    EXPECT_GT(left->width(), 0);
    EXPECT_EQ(left->currentIndex(), 1);
    window->Action("showLBAction")->trigger();
    EXPECT_EQ(left->currentIndex(), 0) << "another page of an open pane is shown, not closed";
    window->Action("showLBAction")->trigger();
    EXPECT_EQ(left->width(), 0);
}

TEST_F(MainWindowTest, EveryShortcutReachesItsCommandWhileTheEditorHasTheFocus) {
    auto window = Start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.setFocus();
    const std::string text = editor.Lines().Text();
    int checked = 0;
    for (QAction *action : window->actions()) {
        // Actions without a shortcut, or disabled, have no key to test and are skipped.
        if (action->shortcut().isEmpty() || !action->isEnabled())
            continue;
        // Only whether the key arrives matters here, not what the command does.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QSignalSpy triggered(action, &QAction::triggered);
        editor.setFocus();
        // The focus is set again before each key, since a key sent before could have moved it.
        QTest::keySequence(&editor, action->shortcut());
        EXPECT_EQ(triggered.count(), 1) << action->objectName().toStdString() << " "
                                        << action->shortcut().toString().toStdString();
        ++checked;
    }
    // The count stops the loop from passing with only a few actions left to test.
    EXPECT_GE(checked, 35);
    // The text is unchanged and the document unmodified, so no shortcut also reached the editor as
    // typing.
    EXPECT_EQ(editor.Lines().Text(), text) << "no key changed the text";
    EXPECT_FALSE(window->Workspace().Document(0).Modified);
}

TEST_F(MainWindowTest, HelpOnAFocusedEditorShowsTheCommandReferenceAndNeverHidesIt) {
    auto window = Start();
    auto *right = window->findChild<QTabWidget *>(QStringLiteral("RightPane"));
    // Help is pressed twice, and the second press must leave the command reference page open
    // instead of hiding it.
    for (int press = 0; press < 2; ++press) {
        EditorOf(*window, 0).setFocus();
        window->Action("HelpAction")->trigger();
        EXPECT_GT(right->width(), 0) << "press " << press;
        EXPECT_EQ(right->currentIndex(), 0);
    }
}

TEST_F(MainWindowTest, TheStatusBarFollowsTheInsertKeyAtOnce) {
    auto window = Start();
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.setFocus();
    // No events are processed between the key and the check, so the panel must change at the key
    // itself.
    QTest::keyClick(&editor, Qt::Key_Insert);
    EXPECT_EQ(window->StatusText(2), "OVR");
    QTest::keyClick(&editor, Qt::Key_Insert);
    EXPECT_EQ(window->StatusText(2), "INS");
}

TEST_F(MainWindowTest, LineNumbersAndTheStatusBarFitSevenDigitLines) {
    std::string text;
    // 1,000,001 lines are the first count with seven digits, and the caret is then put on the last
    // of them.
    for (int i = 0; i < 1'000'001; ++i)
        text += "x\n";
    auto window = Start({File("long.sqs", text)});
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.setFocus();
    editor.SetCaret(1'000'001, 1);
    QApplication::processEvents();
    const QFontMetrics margin(editor.font());
    // Margin 0 holds the line numbers; it must be wider than the seven digits in the editor's
    // font.
    EXPECT_GT(editor.marginWidth(0), margin.horizontalAdvance(QStringLiteral("1000001")));
    QLabel *panel = nullptr;
    // The status panel is found by its text, since the status bar's labels carry no names.
    for (QLabel *label : window->statusBar()->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("Line 1000001, Column 1"))
            panel = label;
    ASSERT_NE(panel, nullptr);
    QTest::qWait(50);  // the status bar lays its panels out again
    EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()));
}

TEST_F(MainWindowTest, WebEntriesShowTheAddressWhenNoBrowserStarts) {
    std::vector<std::string> opened;
    bool browser = true;
    // The last setup member opens an address; this one records each address and answers with
    // browser, so the test decides whether a browser starts. The window is never shown, since only
    // the actions and the prompt are used.
    TForm1Setup setup{Dir / "settings", Dir / "program", &Prompt, {}, [&](const std::string &url) {
                          opened.push_back(url);
                          return browser;
                      }};
    TForm1 window(setup);
    window.Action("HomepageAction")->trigger();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Prompt.Messages.empty());
    browser = false;
    // With no browser starting, the message quotes the address the opener was given.
    window.Action("ForumAction")->trigger();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, "No web browser could be started. The page is at:\r\n\r\n" + opened.back());
}

TEST_F(MainWindowTest, ALongColouringShowsHowFarItGotInTheStatusBar) {
    std::string mission;
    // 5u << 20 is 5,242,880 bytes, built from one repeated mission entry, so the colouring has to
    // run in several steps.
    while (mission.size() < (5u << 20))
        mission += "class Item1\r\n{\r\n\tposition[]={3512.54,152.3,1840.7};\r\n};\r\n";
    auto window = Start({File("large.sqm", mission)});
    TScintillaEditor &editor = EditorOf(*window, 0);
    // The colouring is done when the position Scintilla has styled up to reaches the end of the
    // text.
    const auto styled = [&] {
        return editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    };
    QStringList shown;
    // Events are processed one pass at a time, and each status text that differs from the last one
    // seen is recorded; 200000 passes bound the wait.
    for (int pass = 0; pass < 200000 && !styled(); ++pass) {
        QApplication::processEvents();
        if (shown.isEmpty() || shown.back() != window->StatusText(0))
            shown.append(window->StatusText(0));
    }
    ASSERT_TRUE(styled());
    QApplication::processEvents();
    // At least two different "Colouring N%" texts show that the progress was updated while the
    // colouring ran.
    EXPECT_TRUE(shown.filter(QRegularExpression(QStringLiteral("^Colouring \\d+%$"))).size() >= 2) << shown.join('|').toStdString();
    EXPECT_EQ(window->StatusText(0), QString()) << "cleared once done";
}

TEST(QtPromptFilters, ShowEachPatternOnce) {
    // Each description and pattern pair becomes one Qt filter, and the pairs are joined with ";;".
    // A pattern list such as "*.krel;*.sqs" is added in brackets with spaces, while "Extended SQS
    // (*.krel)" already shows its pattern and gets nothing appended.
    EXPECT_EQ(TQtPrompt::QtFilter("Extended SQS (*.krel)|*.krel|Support Files|*.krel;*.sqs|All Files  (*.*)|*.*"),
              QStringLiteral("Extended SQS (*.krel);;Support Files (*.krel *.sqs);;All Files  (*.*)"));
}

TEST_F(MainWindowTest, ThePopupOnTheTabStripOffersNoClipboardOrBookmarks) {
    auto window = Start({File("a.sqs", "a\n"), File("b.sqs", "b\n")});
    const QPoint onFirstTab = window->TabStrip()->tabRect(0).center();
    // The popup request is emitted at the first tab's centre while the second document is current.
    emit window->TabStrip()->customContextMenuRequested(onFirstTab);
    EXPECT_EQ(window->TabStrip()->currentIndex(), 0) << "the popup acts on the tab under the pointer";
    EXPECT_EQ(window->Workspace().CurrentDocument(), 0);
    QMenu *popup = nullptr;
    // The popup is found as the one visible menu among the window's children.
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
    // The popup is closed at the end so that no open menu is left behind when the window is
    // destroyed.
    popup->close();
}

// The program looks the same on every desktop: each command has a picture of
// our own, and no toolbar falls back to its caption.
TEST_F(MainWindowTest, EveryCommandHasOurIconAndToolbarsShowIconsOnly) {
    auto window = Start();
    // Every action in MainActions must have an icon that draws something at each of four sizes.
    for (const TActionDef &definition : MainActions()) {
        const QIcon icon = window->Action(definition.Name)->icon();
        ASSERT_FALSE(icon.isNull()) << definition.Name;
        for (const int size : {16, 22, 32, 48}) {
            const QImage picture = icon.pixmap(size, size).toImage();
            bool drawn = false;
            // A picture counts as drawn once any pixel has a non-zero alpha; both loops stop at
            // the first such pixel.
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) != 0;
            EXPECT_TRUE(drawn) << definition.Name << " at " << size;
        }
    }
    int buttons = 0;
    for (QToolBar *toolbar : window->findChildren<QToolBar *>())
        for (QAction *entry : toolbar->actions()) {
            auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(entry));
            // Separators and entries shown by widgets other than a tool button carry no picture of
            // their own and are not counted.
            if (entry->isSeparator() || !button)
                continue;
            ++buttons;
            EXPECT_FALSE(entry->icon().isNull()) << entry->objectName().toStdString();
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << entry->objectName().toStdString();
        }
    EXPECT_GE(buttons, 16);  // at least the three bars and the close button at the band's end
}

TEST_F(MainWindowTest, TheLogoShowsOnTheBackgroundWhenNoDocumentIsOpen) {
    auto window = Start();
    Prompt.Answers = {prNo};
    // Closing the only document, with No to the save question, leaves the area empty.
    window->Action("CloseFileAction")->trigger();
    ASSERT_EQ(window->Workspace().Count(), 0);
    auto *area = window->findChild<TEditorArea *>();
    ASSERT_NE(area, nullptr);
    const QImage shown = area->grab().toImage();
    // The corner has the plain Dark colour of the palette, while the centre differs because the
    // logo is drawn there.
    const QRgb background = area->palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(shown.pixel(1, 1), background);
    EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), background);
}

TEST_F(MainWindowTest, FilesLoadWithEveryKindOfBreakAndBreaksAcrossReadPieces) {
    // Short lines up to one byte before 8 MB (a multiple of the piece a read takes), so the next CR LF
    // straddles two reads.
    std::string wide;
    // Here 8u << 20 is 8,388,608. The loop stops at 2,097,151 lines of "ab\r\n", which is
    // 8,388,604 bytes, and the padding adds "xxx" to reach 8,388,607. The CR that is appended next
    // is then the last byte of the first piece, and its LF is the first byte of the second.
    while (wide.size() + 4 < (8u << 20) - 1)
        wide += "ab\r\n";
    wide += std::string((8u << 20) - 1 - wide.size(), 'x');
    // lineCount is 2,097,151 breaks plus two, one for the "xxx" line and one for the final "y".
    const std::size_t lineCount = std::count(wide.begin(), wide.end(), '\n') + 2;
    auto window = Start({File("mixed.txt", "a\rb\nc\r\n\r\n"), File("wide.txt", wide + "\r\ny")});
    // A lone CR, a lone LF and a CR LF each end one line; the last break after the empty line
    // starts no fifth line.
    EXPECT_EQ(EditorOf(*window, 0).Lines().ToVector(), (std::vector<std::string>{"a", "b", "c", ""}));
    const TLineList lines = EditorOf(*window, 1).Lines();
    ASSERT_EQ(lines.Count(), lineCount);
    EXPECT_EQ(lines[lineCount - 1], "y");
    EXPECT_EQ(lines[lineCount - 2].back(), 'x');
    // The folder of the temporary directory is passed as the file to open.
    EXPECT_FALSE(window->Workspace().OpenDocumentFile(Dir.Path().string(), false)) << "a folder opens nothing";
}

TEST_F(MainWindowTest, TypingIsCheckedAfterAPauseWithoutInterruptingAndTheFixClearsTheMarks) {
    auto window = Start();
    TScintillaEditor &editor = EditorOf(*window, 0);
    // The error list is opened before typing so the check can show that it stays open after the
    // fix.
    window->Action("ErrorShowAction")->trigger();
    ASSERT_TRUE(window->DebugPanel()->isVisible());
    editor.setFocus();
    editor.SetCaret(6, 1);  // the template's first empty line
    // The focused widget is saved so the test can show the check did not take the focus away.
    QWidget *const focused = QApplication::focusWidget();
    const TLiveCheckRunner &live = window->LiveCheck();
    QTest::keyClicks(&editor, "if (_a == 1) {");
    EXPECT_EQ(live.Started(), 0) << "nothing is checked before the typing pauses";
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.Delivered() == 1; }));

    const TFindingMarks &marks = editor.FindingMarks();
    // Lines are one-based and Scintilla's are zero-based, so the error indicator is read at the
    // start of line - 1.
    const auto squiggled = [&](int line) {
        const long at = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line - 1);
        return editor.SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, marks.Indicator(mkError), at) != 0;
    };
    EXPECT_TRUE(squiggled(6));
    EXPECT_FALSE(squiggled(5));
    EXPECT_TRUE(editor.markersAtLine(5) & (1 << TFindingMarks::kErrorMarker)) << "the glyph in the gutter";
    ASSERT_EQ(window->ErrorList()->count(), 1);
    // The untitled document has no file name, so the entry shows only the line in brackets.
    EXPECT_EQ(window->ErrorList()->item(0)->text(), "[ERROR -1] (6): Unclosed Block");
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(editor.Lines()[5], "if (_a == 1) {") << "typing went on where it was";

    // Resting the pointer on the glyph shows the message.
    const long lineStart = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 5);
    // The point is in the middle of margin 1, just right of the line numbers, and half a line
    // below the top of the sixth line.
    const QPoint onGlyph(editor.marginWidth(0) + editor.marginWidth(1) / 2,
                         static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, lineStart)) +
                             editor.textHeight(5) / 2);
    QHelpEvent hover(QEvent::ToolTip, onGlyph, editor.viewport()->mapToGlobal(onGlyph));
    QApplication::sendEvent(editor.viewport(), &hover);
    // The tooltip is HTML; it is turned into plain text with non-breaking spaces made plain so
    // only the message is compared.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().replace(QChar::Nbsp, ' '),
              "Unclosed Block")
        << QToolTip::text().toStdString();
    QToolTip::hideText();

    // Closing the block removes the one error, so the second delivery clears the squiggle, the
    // gutter glyph and the error list.
    QTest::keyClicks(&editor, " }");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.Delivered() == 2; }));
    EXPECT_FALSE(squiggled(6));
    EXPECT_FALSE(editor.markersAtLine(5) & (1 << TFindingMarks::kErrorMarker));
    EXPECT_EQ(window->ErrorList()->count(), 0);
    EXPECT_TRUE(window->DebugPanel()->isVisible()) << "the open list stays open";
    EXPECT_TRUE(Prompt.Messages.empty());
}

}  // namespace
