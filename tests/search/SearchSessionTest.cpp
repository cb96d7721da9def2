// The steps of the search windows on the in-memory editor, with the
// information boxes answered by the scripted prompt.

#include <gtest/gtest.h>

#include "MarkedText.h"
#include "ScriptedPrompt.h"
#include "SearchSession.h"

namespace {

// Control states for the tests: the default is forwards from the cursor with no flags; as the
// first test shows, the braced fields are match case, whole word, backwards, then where the search
// starts.
const TSearchControls kFromCursor{};
const TSearchControls kTopOfFile{false, false, false, swTopOfFile};
const TSearchControls kSelectedUp{false, false, true, swSelectedText};

// Joins a session to the scripted prompt and the in-memory editor; Load reloads the text and hands
// the editor to the session again.
class SearchSessionTest : public testing::Test {
protected:
    TScriptedPrompt Prompt;
    TMemoryEditor Editor;
    TSearchSession Session{Prompt};

    void Load(const char *marked) {
        LoadMarked(Editor, marked);
        Session.SetEditor(&Editor);
    }
    // Collects the messages shown, checking that each was an information box with only OK, which
    // is why the scripted prompt needed no queued answers.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto &message : Prompt.Messages) {
            EXPECT_EQ(message.Kind, pkInformation);
            EXPECT_EQ(message.Buttons, pbOK);
            texts.push_back(message.Text);
        }
        return texts;
    }
};

TEST_F(SearchSessionTest, OptionsComeFromTheControls) {
    // Empty controls give no flags; top of file maps to entire scope and selected text to selected
    // only.
    EXPECT_EQ(OptionsFromControls({}), 0u);
    EXPECT_EQ(OptionsFromControls({true, true, true, swTopOfFile}),
              ssoMatchCase | ssoWholeWord | ssoBackwards | ssoEntireScope);
    EXPECT_EQ(OptionsFromControls(kSelectedUp), ssoSelectedOnly | ssoBackwards);
}

// For texts like these every entry point must do nothing at all: no search, no message, no history
// entry, not even reading the controls. A null editor is ignored the same way, even for a real
// search text.
TEST_F(SearchSessionTest, BlankTextsAndAMissingEditorDoNothingAtAll) {
    Load("ab |ab");
    for (const char *blank : {"", "  ", "\t\r\n", "\x7F"}) {
        EXPECT_FALSE(Session.FindNext(blank));
        Session.Search(blank, kTopOfFile);
        Session.CountAll(blank, kTopOfFile);
        EXPECT_FALSE(Session.Start(blank, "x", kTopOfFile));
        Session.ReplaceAll(blank, "x", kTopOfFile, true);
        Session.Last(blank, kTopOfFile);
    }
    Session.SetEditor(nullptr);
    Session.Search("ab", kTopOfFile);
    Session.ReplaceAll("ab", "x", kTopOfFile, true);
    Session.ReplaceSelection("ab", "x");
    EXPECT_EQ(Marked(Editor), "ab |ab");
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_TRUE(Session.FindHistory().Items().empty());
    EXPECT_EQ(Session.Options(), 0u);  // the controls were never read
}

// A failed search reports the text quoted exactly as given, surrounding spaces kept, and the
// options are still taken from the controls.
TEST_F(SearchSessionTest, SearchSelectsTheMatchOrTellsItWasNotFound) {
    Load("x |ab ab");
    Session.Search("ab", kFromCursor);
    EXPECT_EQ(Marked(Editor), "x [ab] ab");
    Session.Search(" z ", kTopOfFile);  // used untrimmed
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"' z ' not found."});
    EXPECT_EQ(Session.Options(), ssoEntireScope);
}

// FindNext reuses the options of the last Search. Past the last match it wraps to the first
// without a message and from then on keeps entire scope set. FindBefore searches upwards once
// without storing the backwards flag. A text that is not found returns false, also silently.
TEST_F(SearchSessionTest, FindNextWrapsSilentlyAndFindBeforeFlipsOnce) {
    Load("|ab ab ab");
    Session.Search("ab", kFromCursor);
    EXPECT_TRUE(Session.FindNext("ab"));
    EXPECT_TRUE(Session.FindNext("ab"));
    EXPECT_EQ(Marked(Editor), "ab ab [ab]");
    EXPECT_TRUE(Session.FindNext("ab"));  // past the last: the first again, no message
    EXPECT_EQ(Marked(Editor), "[ab] ab ab");
    EXPECT_TRUE(Session.Options() & ssoEntireScope);
    EXPECT_TRUE(Session.FindNext("ab"));
    EXPECT_TRUE(Session.FindNext("ab"));
    EXPECT_EQ(Marked(Editor), "ab ab [ab]");
    EXPECT_TRUE(Session.FindBefore("ab"));  // upwards once
    EXPECT_EQ(Marked(Editor), "ab [ab] ab");
    EXPECT_FALSE(Session.Options() & ssoBackwards);
    EXPECT_TRUE(Session.FindNext("ab"));  // downwards again
    EXPECT_EQ(Marked(Editor), "ab ab [ab]");
    Load("ab| x");
    EXPECT_TRUE(Session.FindBefore("ab"));
    EXPECT_EQ(Marked(Editor), "[ab] x");
    EXPECT_TRUE(Session.FindBefore("ab"));  // wraps to the end, backwards
    EXPECT_EQ(Marked(Editor), "[ab] x");
    EXPECT_FALSE(Session.FindNext("zz"));
    EXPECT_TRUE(Prompt.Messages.empty());
}

// Counting always covers the whole scope, the file or the selection, wherever the caret is:
// ignoring case, "AB" counts all three matches although the caret sits inside the last one. The
// selection is left as it was.
TEST_F(SearchSessionTest, CountAllCountsTheWholeScopeAndLeavesTheCaret) {
    Load("ab\r\nab a|b");
    Session.CountAll("AB", kFromCursor);
    Session.CountAll("zz", kFromCursor);
    Load("ab [ab ab] ab");
    Session.CountAll("ab", kSelectedUp);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"3 occurences found.", "0 occurences found.",
                                                         "2 occurences found."}));
    EXPECT_EQ(Marked(Editor), "ab [ab ab] ab");
    EXPECT_EQ(Session.Options(), ssoSelectedOnly | ssoBackwards);
}

// From the cursor only matches after the caret are replaced; from the top the rest are. Each run
// that replaced something is one undo step, and the run that found nothing adds none.
TEST_F(SearchSessionTest, ReplaceAllFromTheTopOrFromTheCaret) {
    Load("ab |ab ab");
    Session.ReplaceAll("ab", "x", kFromCursor, true);
    EXPECT_EQ(Marked(Editor), "ab x x|");
    Session.ReplaceAll("ab", "x", kTopOfFile, true);
    EXPECT_EQ(Marked(Editor), "x| x x");
    Session.ReplaceAll("ab", "x", kTopOfFile, true);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"2 occurences replaced.", "1 occurences replaced.",
                                                         "'ab' not found."}));
    EXPECT_EQ(Session.Options(), ssoEntireScope);  // taken from the controls again, without the replace bits
    EXPECT_EQ(Editor.UndoSteps(), 2u);
}

// Start selects the first match for the replace bar, or returns false after a not-found message.
TEST_F(SearchSessionTest, StartSelectsTheFirstMatchForTheReplaceBar) {
    Load("|ab ab");
    EXPECT_TRUE(Session.Start("ab", "x", kFromCursor));
    EXPECT_EQ(Marked(Editor), "[ab] ab");
    EXPECT_FALSE(Session.Start("zz", "x", kFromCursor));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"'zz' not found."});
}

// ReplaceSelection replaces whatever is selected, match or not, then selects the next match,
// wrapping to the start. With nothing left to find, the caret stays after the inserted text; with
// nothing selected, nothing is inserted. No message is shown at any step.
TEST_F(SearchSessionTest, TheBarReplacesTheUsersSelectionThenFindsTheNext) {
    Load("ab [cd] ab");
    Session.TakeOptions(kFromCursor);
    Session.ReplaceSelection("ab", "x");  // not a match, replaced all the same
    EXPECT_EQ(Marked(Editor), "ab x [ab]");
    Session.ReplaceSelection("ab", "x");
    EXPECT_EQ(Marked(Editor), "[ab] x x");  // wrapped
    Session.ReplaceSelection("ab", "x");
    EXPECT_EQ(Marked(Editor), "x| x x");  // nothing left to find
    Session.ReplaceSelection("ab", "x");  // nothing selected: nothing inserted
    EXPECT_EQ(Marked(Editor), "x| x x");
    Session.ReplaceSelection("", "y");  // a blank search text still replaces the selection
    EXPECT_EQ(Marked(Editor), "x| x x");
    Editor.SetSelection(0, 1);
    Session.ReplaceSelection("", "y");
    EXPECT_EQ(Marked(Editor), "y| x x");
    EXPECT_TRUE(Prompt.Messages.empty());
}

// Last drops entire scope before searching, so it starts from the caret, yet the stored options
// keep the controls' value; with no match it leaves the selection and shows no message.
TEST_F(SearchSessionTest, LastSelectsTheLastMatchAndKeepsTheControlsOptions) {
    Load("ab |ab ab x");
    Session.Last("ab", kTopOfFile);  // entire scope is cleared: from the caret
    EXPECT_EQ(Marked(Editor), "ab ab [ab] x");
    EXPECT_EQ(Session.Options(), ssoEntireScope);
    Session.Last("zz", kFromCursor);
    EXPECT_EQ(Marked(Editor), "ab ab [ab] x");
    EXPECT_TRUE(Prompt.Messages.empty());
}

// A history entry is added only if no entry already matches it with the same case folding as the
// search; the first spelling is kept, in the order first used. ReplaceAll with false as its last
// argument leaves both histories alone.
TEST_F(SearchSessionTest, HistoriesAppendTextsNotYetThereWhateverTheirCase) {
    Load("|ab \xC4" "b");
    Session.Search("ab", kFromCursor);
    Session.CountAll("AB", kFromCursor);
    Session.Search("\xE4" "b", kFromCursor);
    Session.Search("\xC4" "B", kFromCursor);
    EXPECT_TRUE(Session.Start("Ab", "x", kTopOfFile));
    EXPECT_TRUE(Session.Start("ab", "X", kTopOfFile));
    EXPECT_EQ(Session.FindHistory().Items(), (std::vector<std::string>{"ab", "\xE4" "b"}));
    EXPECT_EQ(Session.ReplaceHistory().Items(), std::vector<std::string>{"x"});
    Session.ReplaceAll("new", "other", kTopOfFile, false);  // the replace bar's: histories untouched
    EXPECT_EQ(Session.FindHistory().Items().size(), 2u);
    EXPECT_EQ(Session.ReplaceHistory().Items().size(), 1u);
}

}  // namespace
