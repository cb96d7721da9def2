// The reference pages of the right pane: searching, ticking classes, showing
// and hiding the pages, inserting entries, help on the word at the caret and
// the caption strips.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>

#include "CaptionStrip.h"
#include "ClassCheckList.h"
#include "CommandReferencePage.h"
#include "ReferenceWindowTest.h"
#include "NameList.h"
#include "ObjectReferencePage.h"
#include "RichTextView.h"
#include "SearchBox.h"
#include "SidePanes.h"

namespace {

// Each test gets a main window from Start, built on ReferenceWindowTest, and the helpers below
// read or drive its side panes and the editor of its current document.
class ReferencePanesTest : public ReferenceWindowTest {
protected:
    // The small comref.xml and objref.xml are written in the constructor, so they exist before any
    // test body calls Start, which reads them. The counts checked below come from them: five
    // commands, four objects and three classes.
    ReferencePanesTest() { UseSmallReferences(); }

    // True while the right pane is open. The toggle checks read it after each action trigger.
    static bool RightExpanded(TForm1 &window) { return window.Panes()->RightExpanded(); }
    // The index of the page the right pane shows, compared with TSidePanes::rpCommands or
    // TSidePanes::rpObjects.
    static int RightPage(TForm1 &window) { return window.Panes()->RightPane()->currentIndex(); }
    // The editor of the current document with its caret at a line and column.
    static TScintillaEditor &Caret(TForm1 &window, int line, int column) {
        auto &editor = EditorOf(window, window.Workspace().CurrentDocument());
        // The editor gets focus before the caret moves. The help and insert actions below then act
        // on it, and the toggle checks expect focus to come back to it.
        editor.SetFocus();
        editor.SetCaret(line, column);
        return editor;
    }
    // Always closes index 0 until the count is zero, since each close shifts the rest down. A
    // changed document can ask to be saved, so a test sets Prompt.Answers before calling this.
    static void CloseAll(TForm1 &window) {
        while (window.Workspace().Count() > 0)
            window.Workspace().CloseDocument(0);
    }
    static QString Description(const TCommandReferencePage &page) { return page.Description()->toPlainText(); }
    // Through the window, so the double click comes as the window system sends it.
    static void DoubleClick(TForm1 &window, QListWidget &list, int row) {
        // The centre of the row is mapped from the list's viewport into window coordinates,
        // because the click goes to the window handle and not to the list.
        const QPoint at = list.viewport()->mapTo(&window, list.visualItemRect(list.item(row)).center());
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }
};

TEST_F(ReferencePanesTest, CommandSearchSelectsTheFirstMatchAndKeepsTheLastDescription) {
    auto window = Start();
    TCommandReferencePage &page = *window->Panes()->Commands();
    TSearchBox &box = *page.SearchBox();
    // The five commands of the small reference. Before any search, the box shows its hint text and
    // no command is selected.
    ASSERT_EQ(page.CommandList()->count(), 5);
    EXPECT_EQ(box.text(), " type in search...");
    EXPECT_EQ(page.SelectedCommand(), -1);

    // Clearing removes the hint text, so the typed keys make up the whole search.
    box.clear();
    // "SETp" finds "setPos" although the case differs, so the prefix match ignores case.
    QTest::keyClicks(&box, "SETp");
    EXPECT_EQ(page.SelectedName(), "setPos");
    EXPECT_TRUE(Description(page).contains("Moves it."));
    // The title: italic operands around the bold name.
    const QTextBlock title = page.Description()->document()->firstBlock();
    EXPECT_EQ(title.text(), "unit setPos position");
    EXPECT_TRUE(title.begin().fragment().charFormat().fontItalic());
    EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // "SETpx" is a prefix of no name.
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(page.SelectedCommand(), -1) << "a prefix no name has selects nothing";
    EXPECT_TRUE(Description(page).contains("Moves it.")) << "and keeps the last description";
    box.clear();
    // With an empty search, row 0 ("hint", the first in file order) is selected and its
    // description is shown.
    EXPECT_EQ(page.SelectedCommand(), 0) << "an empty search selects the first command";
    EXPECT_TRUE(Description(page).contains("Shows a hint."));

    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.selectedText(), box.text()) << "a click selects the whole search text";
}

TEST_F(ReferencePanesTest, UpAndDownInTheSearchBoxStepThroughTheList) {
    auto window = Start();
    TCommandReferencePage &page = *window->Panes()->Commands();
    TSearchBox &box = *page.SearchBox();
    // Setting "hintC" selects row 1. The text and cursor position 2 are checked at the end to show
    // that the arrow keys never edited the box.
    box.setText("hintC");
    box.setCursorPosition(2);
    const struct {
        Qt::Key key;
        int selected;
    } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, -1}, {Qt::Key_Down, 0}};
    for (const auto &step : steps) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(page.SelectedCommand(), step.selected);
    }
    EXPECT_TRUE(Description(page).contains("Shows a hint.")) << "each step shows its description";
    // Row 4, "player", is the last of the five rows, so Down from there leaves nothing selected.
    page.SelectCommand(4);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(page.SelectedCommand(), -1) << "below the last entry nothing is selected";
    EXPECT_EQ(box.text(), "hintC");
    EXPECT_EQ(box.cursorPosition(), 2) << "the keys never reach the box";
}

TEST_F(ReferencePanesTest, ClassesTickByTheirTextOrBoxAndFilterTheNames) {
    auto window = Start();
    TObjectReferencePage &page = *window->Panes()->Objects();
    window->showObjRefAction->trigger();
    TClassCheckList &classes = *page.ClassList();
    QListWidget &names = *page.NameList();
    ASSERT_EQ(classes.count(), 3);
    // All three classes start ticked, in file order, and all four names are listed.
    EXPECT_EQ(classes.TickedClasses(), (std::vector<std::string>{"Tanks", "Air", "Men"}));
    ASSERT_EQ(names.count(), 4);

    // Clicks at x within the vertical centre of a row: x 60 lands on the class text and x 5 on its
    // check box.
    const auto click = [&classes](int row, int x) {
        const QRect item = classes.visualItemRect(classes.item(row));
        QTest::mouseClick(classes.viewport(), Qt::LeftButton, {}, QPoint(x, item.center().y()));
    };
    click(1, 60);  // on the text of "Air"
    // Unticking Air removes UH60, which leaves three names with SoldierWB last.
    EXPECT_EQ(classes.TickedClasses(), (std::vector<std::string>{"Tanks", "Men"}));
    ASSERT_EQ(names.count(), 3);
    EXPECT_EQ(names.item(2)->text(), "SoldierWB");
    // A click on the box toggles the tick once, so Air comes back and there are four names again.
    click(1, 5);  // on its box: ticked once, not twice
    EXPECT_EQ(classes.TickedClasses().size(), 3u);
    EXPECT_EQ(names.count(), 4);

    // Row 1 is T72, whose description is "Another tank.".
    names.setCurrentRow(1);
    EXPECT_TRUE(page.Description()->toPlainText().contains("Another tank."));
    // Searching "uh" selects UH60, the one name that starts with it.
    page.SearchBox()->setText("uh");
    EXPECT_EQ(page.SelectedName(), "UH60");
    // Clicking the text of each of the three rows unticks every class.
    for (int row = 0; row < 3; ++row)
        click(row, 60);
    EXPECT_TRUE(classes.TickedClasses().empty());
    EXPECT_EQ(names.count(), 0) << "no ticked class, no names";
    EXPECT_TRUE(page.Description()->toPlainText().isEmpty()) << "and no description";
}

TEST_F(ReferencePanesTest, TheCommandPageOpensOnlyOverADocumentAndLooksUpTheWordAtTheCaret) {
    auto window = Start({File("a.sqs", "unit setPos [0,0,0]\r\nhint nonsense\r\n")});
    TCommandReferencePage &page = *window->Panes()->Commands();
    TScintillaEditor &editor = Caret(*window, 1, 8);
    // Opening with a command at the caret puts its name in the search box, selects it and gives
    // the box focus.
    window->showComrefAction->trigger();
    ASSERT_TRUE(RightExpanded(*window));
    EXPECT_EQ(RightPage(*window), TSidePanes::rpCommands);
    EXPECT_EQ(page.SearchBox()->text(), "setPos");
    EXPECT_EQ(page.SelectedName(), "setPos");
    EXPECT_TRUE(page.SearchBox()->hasFocus());

    // The same action toggles: a second trigger closes the pane and focus returns to the editor.
    window->showComrefAction->trigger();
    EXPECT_FALSE(RightExpanded(*window)) << "pressed again it closes";
    EXPECT_TRUE(editor.hasFocus());

    Caret(*window, 2, 8);  // on "nonsense", no command
    // With no command at the caret, the pane still opens but the search text stays as it was.
    window->showComrefAction->trigger();
    EXPECT_TRUE(RightExpanded(*window));
    EXPECT_EQ(page.SearchBox()->text(), "setPos") << "the search box is left as it was";
    QTest::keyClicks(page.SearchBox(), "hi");
    EXPECT_EQ(page.SearchBox()->text(), "hi") << "what is typed replaces it";

    // F1 in the editor shows the page and never closes it.
    window->showComrefAction->trigger();
    for (int press = 0; press < 2; ++press) {
        Caret(*window, 2, 2);
        window->HelpAction->trigger();
        EXPECT_TRUE(RightExpanded(*window));
        EXPECT_EQ(page.SearchBox()->text(), "hint");
    }

    CloseAll(*window);
    // The pane is still open from F1, so the first trigger closes it. The second, with no
    // document, does not reopen it.
    window->showComrefAction->trigger();
    window->showComrefAction->trigger();
    EXPECT_FALSE(RightExpanded(*window)) << "without a document Ctrl+H only closes";
    window->showObjRefAction->trigger();
    EXPECT_TRUE(RightExpanded(*window)) << "Ctrl+O opens without a document";
    EXPECT_EQ(RightPage(*window), TSidePanes::rpObjects);
}

TEST_F(ReferencePanesTest, TheObjectPageTogglesAndKeepsItsPage) {
    auto window = Start();
    window->showObjRefAction->trigger();
    ASSERT_TRUE(RightExpanded(*window));
    EXPECT_TRUE(window->Panes()->Objects()->SearchBox()->hasFocus());
    window->showObjRefAction->trigger();
    EXPECT_FALSE(RightExpanded(*window));
    // Start without files still has a document at index 0, and focus goes back to its editor.
    EXPECT_TRUE(EditorOf(*window, 0).hasFocus());
    window->showObjRefAction->trigger();
    EXPECT_TRUE(RightExpanded(*window));
    EXPECT_EQ(RightPage(*window), TSidePanes::rpObjects);
}

TEST_F(ReferencePanesTest, EntriesGoIntoTheDocumentByDoubleClickAndCtrlEnter) {
    auto window = Start({File("a.sqs", "x\r\n")});
    TScintillaEditor &editor = Caret(*window, 1, 1);
    TCommandReferencePage &commands = *window->Panes()->Commands();
    window->showComrefAction->trigger();
    // Row 4 is "player".
    commands.SelectCommand(4);
    QListWidget &list = *commands.CommandList();
    // The double click inserts the entry, closes the pane and gives focus back to the editor.
    DoubleClick(*window, list, 4);
    EXPECT_EQ(editor.Lines()[0], "player x");
    EXPECT_FALSE(RightExpanded(*window));
    EXPECT_TRUE(editor.hasFocus());

    // Ctrl+Enter inserts from the page the open pane shows.
    window->showObjRefAction->trigger();
    // "T7" selects T72. Ctrl+Enter, sent to the window, inserts "T72 " at the caret, which is now
    // after "player ".
    window->Panes()->Objects()->SearchBox()->setText("T7");
    QTest::keyClick(window->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor.Lines()[0], "player T72 x");
    EXPECT_FALSE(RightExpanded(*window));

    // With the pane closed the editor gets Ctrl+Enter as it is.
    int editorEnters = 0;
    // Counts Return presses that reach the editor. It returns false, so the editor still handles
    // each key.
    struct TCounter : QObject {
        int &Count;
        explicit TCounter(int &count) : Count(count) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
                ++Count;
            return false;
        }
    } counter(editorEnters);
    editor.installEventFilter(&counter);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    editor.removeEventFilter(&counter);
    EXPECT_EQ(editorEnters, 1);
    // The editor's bytes are read as Latin-1 to count "T72". One occurrence means the closed pane
    // added nothing.
    EXPECT_EQ(QString::fromLatin1(editor.Text().data(), static_cast<qsizetype>(editor.Text().size())).count("T72"), 1)
        << "nothing inserted from the references";

    // Nor does Ctrl+Enter in another window insert into the document behind it.
    window->showComrefAction->trigger();
    ASSERT_TRUE(RightExpanded(*window));
    const std::string before(editor.Text());
    QDialog other(window.get());
    other.show();
    other.activateWindow();
    // The dialog must be active before the key is sent, so that Ctrl+Enter really reaches it and
    // not the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(other.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), before);
    other.close();

    Prompt.Answers = {prNo};  // the edited document is closed without saving
    CloseAll(*window);
    window->showObjRefAction->trigger();
    // With no document open, a double click on the first object leaves the pane open.
    DoubleClick(*window, *window->Panes()->Objects()->NameList(), 0);
    EXPECT_TRUE(RightExpanded(*window)) << "without a document nothing is inserted";
}

TEST_F(ReferencePanesTest, ContextHelpSelectsTheCommandOnTheLastPageShown) {
    auto window = Start({File("a.sqs", "hintC \"x\"\r\nnothing\r\n")});
    window->showObjRefAction->trigger();
    // Opening and then closing the object page makes it the last page shown.
    window->showObjRefAction->trigger();  // the object page was shown last
    TScintillaEditor &editor = Caret(*window, 2, 2);
    QTest::keyClick(&editor, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(RightExpanded(*window)) << "no command of that name: nothing happens";
    Caret(*window, 1, 3);
    QTest::keyClick(&editor, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(RightExpanded(*window));
    EXPECT_EQ(RightPage(*window), TSidePanes::rpObjects);
    EXPECT_EQ(window->Panes()->Commands()->SelectedName(), "hintC");
    EXPECT_TRUE(Description(*window->Panes()->Commands()).contains("waits"));
}

TEST_F(ReferencePanesTest, CaptionStripsRunFromTheButtonFaceToTheirColour) {
    auto window = Start();
    const struct {
        TSidePanes::TRightPage page;
        QColor bottom;
    } strips[] = {{TSidePanes::rpCommands, QColor(228, 202, 152)}, {TSidePanes::rpObjects, QColor(131, 171, 205)}};
    for (const auto &strip : strips) {
        window->Panes()->ShowRightPage(strip.page);
        // Processing events lets the newly shown page lay out and paint before its size is
        // checked.
        QApplication::processEvents();
        TCaptionStrip &caption = strip.page == TSidePanes::rpCommands ? *window->Panes()->Commands()->CaptionStrip()
                                                                       : *window->Panes()->Objects()->CaptionStrip();
        ASSERT_EQ(caption.width(), 17);
        ASSERT_GT(caption.height(), 200);
        const QImage picture = caption.grab().toImage();
        // A colour counts as near when each channel is within 3, to allow for rounding along the
        // gradient.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
                   std::abs(a.blue() - b.blue()) <= 3;
        };
        // Column 16 is the rightmost column of the 17-pixel strip. Its top pixel should match the
        // palette's button colour and its bottom pixel the page's colour.
        const QColor top = picture.pixelColor(16, 0);
        const QColor bottom = picture.pixelColor(16, picture.height() - 1);
        EXPECT_TRUE(near(top, caption.palette().color(QPalette::Button))) << top.name().toStdString();
        EXPECT_TRUE(near(bottom, strip.bottom)) << bottom.name().toStdString();
        // The caption is white and ends five pixels above the bottom edge.
        bool white = false;
        // At least one white pixel must lie in the band from 40 to 5 rows above the bottom, and
        // none in the last 5 rows.
        for (int y = picture.height() - 40; y < picture.height() - 5; ++y)
            for (int x = 0; x < 17; ++x)
                white = white || picture.pixelColor(x, y) == Qt::white;
        EXPECT_TRUE(white);
        for (int y = picture.height() - 5; y < picture.height(); ++y)
            for (int x = 0; x < 17; ++x)
                EXPECT_NE(picture.pixelColor(x, y), Qt::white);

        // Resizing to the same size leaves the redraw count unchanged. Shrinking by 10 pixels adds
        // exactly one redraw.
        const int redraws = caption.Redraws();
        caption.resize(caption.size());
        EXPECT_EQ(caption.Redraws(), redraws) << "the same size draws nothing again";
        caption.resize(17, caption.height() - 10);
        EXPECT_EQ(caption.Redraws(), redraws + 1);
    }
}

// For width 17, point sizes 7 to 12 map to lefts 14 to 17, except that 8, 9 and 10 all map to 15.
// Size 21 maps to 21. The point size is printed on a failure.
TEST(CaptionStrip, CaptionStartsByTheWindowFontRoundingHalvesToEven) {
    const struct {
        int width, points, left;
    } rows[] = {{17, 8, 15}, {17, 9, 15}, {17, 10, 15}, {17, 11, 16}, {17, 7, 14}, {17, 12, 17}, {17, 21, 21}};
    for (const auto &row : rows)
        EXPECT_EQ(CaptionLeft(row.width, row.points), row.left) << row.points;
}

}  // namespace
