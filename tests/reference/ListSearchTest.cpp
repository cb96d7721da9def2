// Searching the reference lists and filtering the completion list.

#include <gtest/gtest.h>

#include "Completion.h"
#include "ListSearch.h"

namespace {

// The names are mixed in case, and "sel" comes before the longer "select", so the tests can check
// case folding and which match is taken first.
const std::vector<std::string> kNames{"setDamage", "setDammage", "setDir", "sel", "SetPos", "select"};

// The result is the index of the first name that begins with the text, ignoring case. "sele"
// passes "sel" because "sel" is shorter than the text. Empty text matches index 0, and an empty
// list gives -1.
TEST(ListSearch, IncrementalSearchFindsTheFirstNameThatBeginsWithTheText) {
    const struct {
        const char *text;
        int found;
    } rows[] = {
        {"", 0}, {"s", 0}, {"SETDI", 2}, {"setp", 4}, {"sele", 5}, {"select", 5}, {"selects", -1}, {"x", -1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(IncrementalSearch(kNames, row.text), row.found) << row.text;
    EXPECT_EQ(IncrementalSearch({}, ""), -1);
}

// The whole name must match, ignoring case. Of two equal names the first wins, a mere prefix does
// not count, and an empty text finds nothing.
TEST(ListSearch, ExactLookupIgnoresCaseAndTakesTheFirst) {
    EXPECT_EQ(IndexOfNoCase(kNames, "setpos"), 4);
    EXPECT_EQ(IndexOfNoCase({"a", "A"}, "A"), 0);
    EXPECT_EQ(IndexOfNoCase(kNames, "setPo"), -1);
    EXPECT_EQ(IndexOfNoCase(kNames, ""), -1);
}

// The arguments are current index, step and count. Stepping past either end clears the selection
// to -1, stepping forward from -1 lands on 0, and a count of zero always gives -1.
TEST(ListSearch, MovingPastEitherEndLeavesNoSelection) {
    EXPECT_EQ(MoveSelection(0, 1, 3), 1);
    EXPECT_EQ(MoveSelection(2, 1, 3), -1);
    EXPECT_EQ(MoveSelection(0, -1, 3), -1);
    EXPECT_EQ(MoveSelection(-1, 1, 3), 0);
    EXPECT_EQ(MoveSelection(-1, 1, 0), -1);
}

// The word starts after a blank, a tab, "(", "." or "]", while "_" belongs to the word. A trailing
// blank or ")" leaves an empty word.
TEST(Completion, TheWordBeingTypedStartsAfterABlankOrAnEndOfTokenCharacter) {
    const struct {
        const char *left;
        const char *word;
    } rows[] = {
        {"", ""}, {"setD", "setD"}, {"player setD", "setD"}, {"\tsetD", "setD"}, {"(getP", "getP"},
        {"a.b", "b"}, {"[x]y", "y"}, {"_x", "_x"}, {"done ", ""}, {"a)", ""},
    };
    for (const auto &row : rows) {
        const std::string_view left = row.left;
        EXPECT_EQ(left.substr(CompletionWordStart(left)), row.word) << row.left;
    }
}

// FilterNames returns indexes in list order and ignores case. An empty word keeps every name.
TEST(Completion, FilterKeepsNamesThatBeginWithTheWord) {
    EXPECT_EQ(FilterNames(kNames, "SETD"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FilterNames(kNames, ""), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(FilterNames(kNames, "q"), std::vector<int>{});
}

// The title is split at the \x0e and \x0f markers. Text between them is a regular run (false) and
// text outside is a bold run (true). An empty operand yields no run at all.
TEST(Completion, TitleRunsAreTheBoldNameAndTheRegularOperands) {
    EXPECT_EQ(TitleRuns("\x0eobj\x0f setPos \x0epos\x0f"),
              (std::vector<TTitleRun>{{"obj", false}, {" setPos ", true}, {"pos", false}}));
    EXPECT_EQ(TitleRuns("exit"), (std::vector<TTitleRun>{{"exit", true}}));
    EXPECT_EQ(TitleRuns(" "), (std::vector<TTitleRun>{{" ", true}}));
    EXPECT_EQ(TitleRuns("\x0e\x0f name"), (std::vector<TTitleRun>{{" name", true}}));  // an empty operand
}

}  // namespace
