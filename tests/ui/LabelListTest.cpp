// The label list of the left pane: it follows the current script through
// every change, and a chosen label moves the caret and marks its line.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "LabelList.h"
#include "LabelListModel.h"
#include "ReferenceWindowTest.h"
#include "ScriptLabels.h"
#include "SidePanes.h"

namespace {

class LabelListTest : public ReferenceWindowTest {
protected:
    static TLabelListModel &Labels(TForm1 &window) { return *window.Panes()->Labels()->Model(); }
    // The list, once the change has been taken in, and a full scan of the current text.
    static void ExpectWholeScan(TForm1 &window) {
        QApplication::processEvents();
        const TEditor &editor = *window.Workspace().Current()->Editor;
        EXPECT_EQ(Labels(window).Labels(), ScanLabels(editor.Text(), 0));
    }
};

// Forty lines, a label on every fourth: "#l1" on line 1, "#l5" on line 5, …
std::string Script() {
    std::string text;
    for (int line = 1; line <= 40; ++line)
        text += (line % 4 == 1 ? "#l" + std::to_string(line) : "hint \"" + std::to_string(line) + "\"") + "\r\n";
    return text;
}

TEST_F(LabelListTest, TheListShowsTheLabelsOfTheCurrentScriptOnly) {
    auto window = Start({File("notes.txt", "#no\r\n"), File("a.sqs", Script())});
    QApplication::processEvents();
    TLabelListModel &labels = Labels(*window);
    ASSERT_EQ(labels.rowCount(), 10);
    EXPECT_EQ(labels.data(labels.index(0)).toString(), "1:    #l1");
    EXPECT_EQ(labels.data(labels.index(9)).toString(), "37:   #l37");
    window->Workspace().ActivateDocument(0);
    QApplication::processEvents();
    EXPECT_EQ(labels.rowCount(), 0) << "a text document lists no labels";
    window->Workspace().CloseDocument(0);
    QApplication::processEvents();
    EXPECT_EQ(labels.rowCount(), 10);
    window->Workspace().CloseDocument(0);
    QApplication::processEvents();
    EXPECT_EQ(labels.rowCount(), 0) << "no document, no labels";
}

// Every change is read from the first line it touched, also where that lies
// above the caret: a paste of several labelled lines, a deletion of lines
// above the caret, an undo.
TEST_F(LabelListTest, ChangesAboveTheCaretAreRescannedFromWhereTheyStart) {
    auto window = Start({File("a.sqs", Script())});
    TLabelListModel &labels = Labels(*window);
    QAbstractItemModelTester tester(&labels, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&labels, &QAbstractItemModel::modelReset);
    TScintillaEditor &editor = EditorOf(*window, 0);
    ExpectWholeScan(*window);

    editor.SetCaret(30, 1);
    editor.ReplaceRange(editor.Text().find("hint \"2\""), editor.Text().find("hint \"2\""),
                        "#p1\r\n#p2\r\nhint\r\n");  // pasted on line 2, the caret ends on line 5
    ExpectWholeScan(*window);
    EXPECT_EQ(labels.Labels()[1], (TSQSLabel{2, "#p1"}));
    EXPECT_EQ(labels.Labels()[3], (TSQSLabel{8, "#l5"}));

    editor.SetCaret(30, 1);
    const std::size_t from = editor.Text().find("#p1");
    editor.ReplaceRange(from, editor.Text().find("#l9"), "");  // lines 2 to 11 go
    ExpectWholeScan(*window);
    EXPECT_EQ(labels.Labels()[1], (TSQSLabel{2, "#l9"}));

    editor.Undo();
    ExpectWholeScan(*window);

    // Typing on line 20 reads the labels again from there; those above stay.
    editor.SetCaret(20, 1);
    const std::vector<TSQSLabel> above(labels.Labels().begin(), labels.Labels().begin() + 5);
    QTest::keyClicks(&editor, "#new ");
    ExpectWholeScan(*window);
    EXPECT_TRUE(std::equal(above.begin(), above.end(), labels.Labels().begin()));
    EXPECT_EQ(resets.count(), 0) << "rows are updated in place, never rebuilt";
}

TEST_F(LabelListTest, ChoosingALabelMovesTheCaretMarksTheLineAndClosesThePane) {
    auto window = Start({File("a.sqs", Script())});
    TScintillaEditor &editor = EditorOf(*window, 0);
    editor.SetFocus();
    editor.SetCaret(2, 3);
    QApplication::processEvents();
    QTest::keyClick(window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    TLabelList &list = *window->Panes()->Labels();
    ASSERT_TRUE(list.hasFocus()) << "Ctrl+L in the editor opens the label list";
    EXPECT_EQ(editor.Lines()[1], "hint \"2\"") << "and leaves the line alone";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedRow(), 0) << "the first Down selects the first label, not the second";
    list.setCurrentIndex(list.model()->index(2, 0));  // "#l9"
    QTest::keyClick(&list, Qt::Key_Return);
    QApplication::processEvents();  // the editor reports its caret when it paints
    EXPECT_EQ(editor.CaretLine(), 9);
    EXPECT_EQ(editor.CaretColumn(), 3) << "the column stays";
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(window->Panes()->LeftPane()->width(), 0);
    const TMemoInfo &document = window->Workspace().Document(0);
    EXPECT_EQ(document.MarkedLine, 9);
    ASSERT_TRUE(editor.OnLineColours);
    EXPECT_EQ(editor.OnLineColours(), (std::vector<std::pair<int, TColor>>{{9, RGBColor(255, 255, 192)}}));

    editor.SetCaret(10, 1);
    EXPECT_EQ(document.MarkedLine, -1) << "moving on clears the mark";

    // The left button chooses too; without a selected label the pane only closes.
    window->showLBAction->trigger();
    list.clearSelection();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, list.viewport()->height() - 2));
    EXPECT_EQ(editor.CaretLine(), 10);
    EXPECT_EQ(window->Panes()->LeftPane()->width(), 0);
}

}  // namespace
