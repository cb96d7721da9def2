// Code completion of command names in script editors: Ctrl+Space opens the
// popup on the word being typed, typing narrows it, the keys choose.

#include <QApplication>
#include <QTest>

#include "Completion.h"
#include "CompletionPopup.h"
#include "ReferenceWindowTest.h"

namespace {

// Every test uses the references chosen by UseSmallReferences, so the indices and counts expected
// from Shown depend on that set.
class CompletionTest : public ReferenceWindowTest {
protected:
    CompletionTest() { UseSmallReferences(); }

    // Types into the editor and lets it report the caret, as it does when it paints.
    static void Type(TScintillaEditor &editor, const char *text) {
        QTest::keyClicks(&editor, text);
        QApplication::processEvents();
    }
    static void Key(TScintillaEditor &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&editor, key, modifiers);
        QApplication::processEvents();
    }
    // The first line as the editor holds it, trailing blanks included.
    static std::string LineOf(TScintillaEditor &editor) {
        const std::string_view text = editor.Text();
        // Text holds CR LF breaks; without one, find gives npos and substr takes the whole text.
        return std::string(text.substr(0, text.find("\r\n")));
    }
};

TEST_F(CompletionTest, TheListNarrowsAsTheWordGrowsAndTheTitleShowsTheSelectedCommand) {
    auto window = Start({File("a.krel", "\r\n")});
    TScintillaEditor &editor = EditorOf(*window, 0);
    TCompletionPopup &popup = *window->Completion();
    editor.SetFocus();
    // Matching ignores case: sE fits both setDir and setPos, and the later sEtD fits only setDir.
    Type(editor, "unit sE");
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.width(), 262);
    // Two entries fit, and the first is selected on opening.
    EXPECT_EQ(popup.Shown(), (std::vector<int>{2, 3}));
    EXPECT_EQ(popup.Selected(), 0);
    EXPECT_EQ(TitleRuns(popup.Title()),
              (std::vector<TTitleRun>{{"unit", false}, {" setDir ", true}, {"heading", false}}))
        << "the name bold, its operands regular";
    EXPECT_GT(popup.y(), editor.mapToGlobal(QPoint(0, 0)).y()) << "under the line being typed";

    Key(editor, Qt::Key_Down);
    EXPECT_EQ(popup.Selected(), 1);
    EXPECT_EQ(TitleRuns(popup.Title())[1].Text, " setPos ");
    Key(editor, Qt::Key_Down);
    // Down on the last entry does not wrap to the first.
    EXPECT_EQ(popup.Selected(), 1) << "the last entry stays selected";
    EXPECT_EQ(LineOf(editor), "unit sE") << "the keys move the list, not the caret";

    Type(editor, "tD");
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.Shown(), std::vector<int>{2});
    Key(editor, Qt::Key_Return);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(LineOf(editor), "unit setDir ") << "the name and one blank replace the word";

    Type(editor, "x");
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup.IsOpen()) << "no name begins with x";
}

TEST_F(CompletionTest, EscapeLeavingTheWordAndEndOfTokenCharactersClose) {
    auto window = Start({File("a.sqs", "\r\n"), File("notes.txt", "\r\n")});
    TScintillaEditor &editor = EditorOf(*window, 0);
    TCompletionPopup &popup = *window->Completion();
    window->Workspace().ActivateDocument(0);
    editor.SetFocus();

    Type(editor, "x hin");
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(popup.Shown(), (std::vector<int>{0, 1}));
    // Escape closes without changing the text.
    Key(editor, Qt::Key_Escape);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(LineOf(editor), "x hin");

    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    Key(editor, Qt::Key_Backspace);
    EXPECT_TRUE(popup.IsOpen()) << "still in the word";
    EXPECT_EQ(popup.Shown(), (std::vector<int>{0, 1}));
    // Two more Backspaces empty the word hi; the popup stays open and lists all five names.
    for (int i = 0; i < 2; ++i)
        Key(editor, Qt::Key_Backspace);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.Shown().size(), 5u) << "an empty word fits every name";
    // Deleting the blank puts the caret before where the word began, which closes the popup even
    // though the caret now touches x.
    Key(editor, Qt::Key_Backspace);
    EXPECT_FALSE(popup.IsOpen()) << "the caret left the word";

    Type(editor, "(hin");
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    // Down picks the second match, hintC, which the closing parenthesis then completes.
    Key(editor, Qt::Key_Down);
    Type(editor, ")");
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(LineOf(editor), "x(hintC )") << "an end-of-token character completes, then is typed";

    Type(editor, " pl");
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    // Tab accepts the selected entry like Return does.
    Key(editor, Qt::Key_Tab);
    EXPECT_EQ(LineOf(editor), "x(hintC ) player ");

    // Closing the document under an open popup closes the popup with it.
    Key(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.IsOpen());
    // Closing asks about the modified script; the scripted No lets the close go ahead.
    Prompt.Answers = {prNo};
    window->CloseFileAction->trigger();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(popup.isVisible());

    // With the script closed, the text file is document 0.
    TScintillaEditor &text = EditorOf(*window, 0);
    window->Workspace().ActivateDocument(0);
    text.SetFocus();
    Type(text, "hin");
    Key(text, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup.IsOpen()) << "only scripts complete";
}

}  // namespace
