// The search dialog, the replace dialog and the replace bar, offscreen, on the
// real editor, with the information boxes answered by the scripted prompt.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "MainWindowRig.h"
#include "ManualReplaceForm.h"
#include "ReplaceForm.h"
#include "ScintillaEditor.h"
#include "ScriptedPrompt.h"
#include "SearchForm.h"

namespace {

// Returns the first button whose text, mnemonic ampersand included, equals the given text. If none
// matches it throws std::logic_error, so a test stops there instead of dereferencing a null
// pointer.
QAbstractButton &Button(QWidget &window, const char *text) {
    for (auto *button : window.findChildren<QAbstractButton *>())
        if (button->text() == QLatin1String(text))
            return *button;
    throw std::logic_error(std::string("no button ") + text);
}

// Types into the drop-down list of a dialog: 0 is "Find What:", 1 "Replace With:".
void Type(QWidget &window, int list, const QString &text) {
    // The drop-down is picked by its index in findChildren order. selectAll makes the typed keys
    // replace whatever entry is there.
    QLineEdit *edit = window.findChildren<QComboBox *>().at(list)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The history entries of a drop-down, in list order.
QStringList Entries(QWidget &window, int list) {
    QStringList entries;
    const QComboBox *box = window.findChildren<QComboBox *>().at(list);
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Each test gets a scripted prompt that records messages, and a shown editor with the lines "ab x
// ab" and "AB _ab".
class SearchWindowsTest : public testing::Test {
protected:
    TScriptedPrompt Prompt;
    std::unique_ptr<TScintillaEditor> Editor = NewEditor("ab x ab\r\nAB _ab");

    static std::unique_ptr<TScintillaEditor> NewEditor(const std::string &text) {
        auto editor = std::make_unique<TScintillaEditor>();
        editor->SetLines(TLineList::FromText(text));
        editor->show();
        return editor;
    }
    // The selected text, as the substring from the selection start to its end.
    std::string Selected() const {
        return std::string(Editor->Text().substr(Editor->SelectionStart(), Editor->SelectionEnd() - Editor->SelectionStart()));
    }
    // The texts of all messages shown so far, in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto &message : Prompt.Messages)
            texts.push_back(message.Text);
        return texts;
    }
};

TEST_F(SearchWindowsTest, SearchFindsCountsAndRemembersTheText) {
    TkrelSearchForm form(nullptr, Prompt);
    form.ShowFor(*Editor);
    EXPECT_EQ(form.windowTitle(), "Search");
    // Regular expressions and help are disabled.
    EXPECT_FALSE(Button(form, "Regular &Expresions").isEnabled());
    EXPECT_FALSE(Button(form, "Help").isEnabled());
    Type(form, 0, "ab");
    // With whole words only, Count All finds 3: "ab" at 0 and 5, and "AB" at 9. "_ab" is left out,
    // and matching ignores case.
    Button(form, "Match &Whole Word Only").click();
    Button(form, "Count &All").click();
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.findChild<QComboBox *>()->lineEdit(), Qt::Key_Return);  // the default button: Search
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Editor->SelectionStart(), 0u);
    EXPECT_EQ(Selected(), "ab");
    // From the match at 0, the first F3 moves to 5 and the second to 9.
    form.FindNext(*Editor);  // F3
    form.FindNext(*Editor);
    EXPECT_EQ(Editor->SelectionStart(), 9u) << "AB on the second line";
    form.FindNext(*Editor);  // wraps silently
    EXPECT_EQ(Editor->SelectionStart(), 0u);
    form.FindBefore(*Editor);  // Ctrl+F3: upwards once
    EXPECT_EQ(Editor->SelectionStart(), 9u);

    form.ShowFor(*Editor);
    Type(form, 0, "AB");
    Button(form, "&Search").click();  // whole words from the caret after the last: none
    Type(form, 0, "zz");
    Button(form, "Top of File").click();
    Button(form, "&Search").click();
    // The history holds "ab" and "zz"; "AB" does not get an entry of its own.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"3 occurences found.", "'AB' not found.", "'zz' not found."}));
    EXPECT_EQ(Entries(form, 0), (QStringList{"ab", "zz"}));
    EXPECT_EQ(form.findChild<QComboBox *>()->currentText(), "zz");

    form.ShowFor(*Editor);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    form.findChild<QComboBox *>()->lineEdit()->insert(QString::fromUtf8("\u03A9"));  // no such letter in the code page
    // The edit now holds text the code page can't represent, yet FindText still returns "zz".
    EXPECT_EQ(form.FindText(), "zz");
}

TEST_F(SearchWindowsTest, ReplaceAllIsOneUndoStepAndTheDialogStaysOpen) {
    TkrelReplaceForm form(nullptr, Prompt);
    form.ShowFor(*Editor);
    // The caret sits past the first "ab", so Replace All changes the matches at 5, 9 and 13, three
    // in all. Whole-word matching is off here, so "_ab" counts.
    Editor->SetCaret(1, 4);
    Type(form, 0, "ab");
    Type(form, 1, "xyz");
    Button(form, "Replace &All").click();  // from the cursor on
    EXPECT_EQ(Editor->Lines().ToVector(), (std::vector<std::string>{"ab x xyz", "xyz _xyz"}));
    // From the top of the file only the "ab" at 0 is left, which gives 1.
    Button(form, "Top of File").click();
    Button(form, "Replace &All").click();
    EXPECT_EQ(Editor->Lines().ToVector(), (std::vector<std::string>{"xyz x xyz", "xyz _xyz"}));
    // A third Replace All finds nothing and reports "not found".
    Button(form, "Replace &All").click();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"3 occurences replaced.", "1 occurences replaced.", "'ab' not found."}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Entries(form, 1), QStringList{"xyz"});
    // Each Replace All is undone by a single Undo.
    Editor->Undo();
    EXPECT_EQ(Editor->Lines().ToVector(), (std::vector<std::string>{"ab x xyz", "xyz _xyz"}));
    Editor->Undo();
    EXPECT_EQ(Editor->Lines().ToVector(), (std::vector<std::string>{"ab x ab", "AB _ab"}));
}

TEST_F(SearchWindowsTest, TheBarStepsReplacesTheUsersSelectionAndGoesToTheLast) {
    TkrelReplaceForm form(nullptr, Prompt);
    TkrelManualReplaceForm &bar = form.Bar();
    form.ShowFor(*Editor);
    Type(form, 0, "ab");
    Type(form, 1, "Q");
    // Start hides the dialog, shows the bar and selects the first match at 0.
    Button(form, "&Start").click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(Editor->SelectionStart(), 0u);
    // Replace changes the selection the user made, "x" at 3 to 4, and then selects the next match
    // at 5.
    Editor->SetSelection(3, 4);  // the user selects "x"
    Button(bar, "Replace").click();
    EXPECT_EQ(Editor->Lines()[0], "ab Q ab");
    EXPECT_EQ(Editor->SelectionStart(), 5u);
    // Last jumps to the final match at 13, and Find Next wraps around to 0.
    Button(bar, "Last").click();
    EXPECT_EQ(Editor->SelectionStart(), 13u) << "ab in _ab";
    Button(bar, "Find Next").click();
    EXPECT_EQ(Editor->SelectionStart(), 0u);
    // The bar's Replace All changes the four remaining matches, reports the count and hides the
    // bar.
    Button(bar, "Replace All").click();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(Editor->Lines().ToVector(), (std::vector<std::string>{"Q Q Q", "Q _Q"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"4 occurences replaced."});
    EXPECT_EQ(Entries(form, 0), QStringList{"ab"}) << "the bar's Replace All leaves the histories";
}

// A window whose document is closed never uses its editor again (the
// sanitizers would see it): it turns to the active editor, or hides.
TEST_F(SearchWindowsTest, AWindowLetsGoOfTheEditorOfAClosedDocument) {
    TkrelReplaceForm form(nullptr, Prompt);
    TEditor *active = nullptr;
    // The form asks this source for the active editor. The test controls which editor that is by
    // setting the variable.
    form.SetActiveEditorSource([&active] { return active; });
    auto other = NewEditor("ab ab");
    form.ShowFor(*Editor);
    Type(form, 0, "ab");
    Type(form, 1, "z");
    Button(form, "&Start").click();
    ASSERT_TRUE(form.Bar().isVisible());
    active = other.get();
    Editor.reset();
    Button(form.Bar(), "Replace").click();  // before the window turned: nothing happens
    // Processing events lets the form turn to the active editor, so the next Replace All works on
    // "ab ab" in other.
    QApplication::processEvents();
    EXPECT_TRUE(form.Bar().isVisible());
    Button(form.Bar(), "Replace All").click();
    EXPECT_EQ(other->Lines()[0], "z z");

    form.ShowFor(*other);
    active = nullptr;
    other.reset();
    // With no active editor left, this Replace All adds no message. After events are processed,
    // both the dialog and the bar are hidden.
    Button(form, "Replace &All").click();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Bar().isVisible());
    EXPECT_EQ(Messages(), std::vector<std::string>{"2 occurences replaced."});
}

// Through the main window: the Edit commands reach the windows, and closing
// documents under a shown replace bar and dialog turns them to the active
// document, then hides them.
class SearchCommandsTest : public testing::Test, protected TMainWindowRig {};

TEST_F(SearchCommandsTest, EditCommandsDriveTheWindowsAndClosingDocumentsLetsGoOfTheirEditors) {
    auto started = Start({File("a.sqs", "ab ab"), File("b.sqs", "x ab")});
    TForm1 &window = *started;
    QStringList editMenu;
    // Menu 1 on the menu bar is Edit.
    for (QAction *entry : window.menuBar()->actions().at(1)->menu()->actions())
        editMenu << entry->text();
    EXPECT_EQ(editMenu, (QStringList{"Undo", "Redo", "", "Cut", "Copy", "Paste", "Replace", "", "Find Text",
                                     "Find before", "Find next", "Replace", "", "Options..."}));
    EXPECT_EQ(window.Action("FindPrevAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F3")));
    TEditor &a = *window.Workspace().Document(0).Editor;
    TEditor &b = *window.Workspace().Document(1).Editor;
    // b, "x ab", is the current document, so its only match is at 2.
    ASSERT_EQ(window.Workspace().CurrentDocument(), 1);

    window.Action("FindNextAction")->trigger();  // nothing to find yet
    window.Action("FindAction")->trigger();
    ASSERT_TRUE(window.SearchForm()->isVisible());
    Type(*window.SearchForm(), 0, "ab");
    Button(*window.SearchForm(), "&Search").click();
    EXPECT_EQ(b.SelectionStart(), 2u);
    // Ctrl+F3 wraps around to the same single match.
    window.Action("FindPrevAction")->trigger();
    EXPECT_EQ(b.SelectionStart(), 2u) << "the only match, wrapped to";

    window.Action("ReplaceAction")->trigger();
    Type(*window.ReplaceForm(), 0, "ab");
    Type(*window.ReplaceForm(), 1, "Q");
    Button(*window.ReplaceForm(), "Top of File").click();
    Button(*window.ReplaceForm(), "&Start").click();
    TkrelManualReplaceForm &bar = window.ReplaceForm()->Bar();
    ASSERT_TRUE(bar.isVisible());
    // Closing b makes a the active document. The bar turns to a, and its Replace All changes "ab
    // ab" to "Q Q".
    window.Action("CloseFileAction")->trigger();  // b, unchanged: no question
    QApplication::processEvents();
    ASSERT_TRUE(bar.isVisible());
    Button(bar, "Replace All").click();
    EXPECT_EQ(std::string(a.Text()), "Q Q");

    window.Action("ReplaceAction")->trigger();
    Prompt.Answers = {prNo};  // do not save a
    window.Action("CloseFileAction")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window.ReplaceForm()->isVisible());
    Button(*window.ReplaceForm(), "Replace &All").click();
    window.Action("FindNextAction")->trigger();
    // The first message is the bar's count. The Replace All and Find Next sent after every
    // document is closed leave the total at two.
    EXPECT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[0].Text, "2 occurences replaced.");
}

}  // namespace
