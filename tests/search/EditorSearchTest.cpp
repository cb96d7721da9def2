// The search operation on the in-memory editor: where a search starts and
// what it finds, replacing every match, counting, and the matcher itself.

#include <cctype>
#include <gtest/gtest.h>
#include <random>

#include "Cp1252.h"
#include "EditorSearch.h"
#include "MarkedText.h"
#include "SearchPattern.h"

namespace {

// Short aliases for the option flags so each table row fits on one line; rows combine them with
// bitwise or, and 0 means a forward search from the caret that ignores case.
constexpr TSynSearchOptions kCase = ssoMatchCase, kWord = ssoWholeWord, kUp = ssoBackwards, kAll = ssoEntireScope,
                            kSel = ssoSelectedOnly;

// One single-search case: the marked text before, the search text and its options, the marked text
// expected afterwards, and the count SearchReplace should return (1 when it selected a match, 0
// when it left the selection as it was).
struct Row {
    const char *name;
    const char *before;  // marked text (MarkedText.h)
    const char *find;
    TSynSearchOptions options;
    const char *after;
    int result;
};

// Lets GoogleTest print a row by its name, so a failing parameterised case is reported by its
// description instead of by raw bytes.
void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

class SearchOnce : public testing::TestWithParam<Row> {};

// Calls SearchReplace with an empty replacement and no replace flag, so it only searches; Marked
// then writes the resulting anchor and caret back into the text for comparison.
TEST_P(SearchOnce, SelectsTheMatchOrLeavesTheSelection) {
    const Row &row = GetParam();
    TMemoryEditor editor;
    LoadMarked(editor, row.before);
    EXPECT_EQ(SearchReplace(editor, row.find, "", row.options), row.result);
    EXPECT_EQ(Marked(editor), row.after);
}

// Forward searches begin at the selection's end and backward ones at its start, so a match that is
// already selected is not found again; entire scope starts at the text's start instead, or at its
// end when going backwards. Selected-only rows need the whole match inside the selection, but the
// whole-word check still looks at the characters just outside it: in "a[b b]" the first b touches
// the a and is skipped.
const Row kSearchRows[] = {
    {"forwards from the caret", "ab|c abc", "abc", 0, "abc [abc]", 1},
    {"forwards leaves the selection behind", "[abc] abc", "abc", 0, "abc [abc]", 1},
    {"backwards leaves the selection behind", "abc [abc]", "abc", kUp, "[abc] abc", 1},
    {"backwards from the caret", "abc abc|", "abc", kUp, "abc [abc]", 1},
    {"no wrap-around in one search", "abc |x", "abc", 0, "abc |x", 0},
    {"nothing before the caret", "x| abc", "abc", kUp, "x| abc", 0},
    {"entire scope from the start", "abc |abc", "abc", kAll, "[abc] abc", 1},
    {"entire scope backwards from the end", "[abc] abc", "abc", kAll | kUp, "abc [abc]", 1},
    {"match at the very end", "x|abc", "abc", 0, "x[abc]", 1},
    {"match at the very start backwards", "abc|x", "abc", kUp, "[abc]x", 1},
    {"overlapping forwards", "|aaa", "aa", 0, "[aa]a", 1},
    {"overlapping backwards", "aaa|", "aa", kUp, "a[aa]", 1},
    {"across a line break", "|a\r\nb", "a\r\nb", 0, "[a\r\nb]", 1},
    {"letter case ignored", "|x ABC", "abc", 0, "x [ABC]", 1},
    {"letter case matched", "|ABC abc", "abc", kCase, "ABC [abc]", 1},
    {"accented capital folds", "|\xC4rger", "\xE4rger", 0, "[\xC4rger]", 1},
    {"S caron folds", "|\x8Amid", "\x9Amid", 0, "[\x8Amid]", 1},
    {"Y diaeresis folds", "|\x9F", "\xFF", 0, "[\x9F]", 1},
    {"the multiplication sign is no letter", "|\xD7", "\xF7", 0, "|\xD7", 0},
    {"accented letters kept apart with match case", "|\xC4", "\xE4", kCase, "|\xC4", 0},
    {"whole word not after underscore", "|_ab ab", "ab", kWord, "_ab [ab]", 1},
    {"whole word not before a digit", "|ab1 ab", "ab", kWord, "ab1 [ab]", 1},
    {"whole word not after a dollar", "|$ab ab", "ab", kWord, "$ab [ab]", 1},
    {"whole word next to an 8-bit letter", "|\xFC" "ber", "ber", kWord, "\xFC[ber]", 1},
    {"whole word of a symbol inside a word", "|a+b", "+", kWord, "a[+]b", 1},
    {"whole word at the text's ends", "|ab", "ab", kWord, "[ab]", 1},
    {"whole word backwards skips a part", "ab abc|", "ab", kWord | kUp, "[ab] abc", 1},
    {"selected only finds inside", "ab [ab ab] ab", "ab", kSel, "ab [ab] ab ab", 1},
    {"selected only backwards", "ab [ab ab] ab", "ab", kSel | kUp, "ab ab [ab] ab", 1},
    {"selected only with entire scope", "ab [ab ab] ab", "ab", kSel | kAll, "ab [ab] ab ab", 1},
    {"selected only needs the whole match inside", "a[b a]b", "ab", kSel, "a[b a]b", 0},
    {"selected only, a whole word sees outside", "a[b b]", "b", kSel | kWord, "ab [b]", 1},
    {"selected only with nothing selected", "ab| ab", "ab", kSel, "ab| ab", 0},
};
// Runs the single-search test once for each row of the table.
INSTANTIATE_TEST_SUITE_P(Table, SearchOnce, testing::ValuesIn(kSearchRows));

// Without the replace-all flag, ssoReplace replaces only the first match after the caret and
// leaves the caret right after the inserted text with nothing selected.
TEST(SearchOnceTest, ReplaceWithoutReplaceAllReplacesOneMatch) {
    TMemoryEditor editor;
    LoadMarked(editor, "ab |ab ab");
    EXPECT_EQ(SearchReplace(editor, "ab", "xyz", ssoReplace), 1);
    EXPECT_EQ(Marked(editor), "ab xyz| ab");
}

// A replace-all case: like Row, but with a replacement text and the number of replacements
// SearchReplace should return.
struct ReplaceRow {
    const char *name;
    const char *before;
    const char *find;
    const char *replacement;
    TSynSearchOptions options;
    const char *after;
    int replaced;
};

void PrintTo(const ReplaceRow &row, std::ostream *out) { *out << row.name; }

class ReplaceAll : public testing::TestWithParam<ReplaceRow> {};

// Both replace flags are added here, so a row's own options only choose direction, scope, letter
// case and whole words.
TEST_P(ReplaceAll, ReplacesEveryMatchInTheScope) {
    const ReplaceRow &row = GetParam();
    TMemoryEditor editor;
    LoadMarked(editor, row.before);
    EXPECT_EQ(SearchReplace(editor, row.find, row.replacement, row.options | ssoReplace | ssoReplaceAll), row.replaced);
    EXPECT_EQ(Marked(editor), row.after);
}

// The caret ends right after the last replacement made, which is the leftmost one when going
// backwards ("ab ab| ab" becomes "zz| zz ab"). Selected-only keeps a selection resized to cover
// the replaced text. Inserted text is not searched again, so replacing "a" with "aa" in "a a"
// makes exactly 2 replacements. The replacement is inserted as typed, whatever the case of the
// match.
const ReplaceRow kReplaceRows[] = {
    {"from the caret on", "ab |ab ab", "ab", "zz", 0, "ab zz zz|", 2},
    {"from the caret, the selected match too", "ab [ab] ab", "ab", "zz", 0, "ab zz zz|", 2},
    {"from the top of the file", "ab |ab ab", "ab", "zz", kAll, "zz zz zz|", 3},
    {"backwards from the caret", "ab ab| ab", "ab", "zz", kUp, "zz| zz ab", 2},
    {"inside the selection, selected again", "ab [ab ab] ab", "ab", "xyz", kSel, "ab [xyz xyz] ab", 2},
    {"inside the selection with entire scope", "x[a a]x", "a", "aa", kSel | kAll, "x[aa aa]x", 2},
    {"a replacement holding the search text", "|a a", "a", "aa", 0, "aa aa|", 2},
    {"letter case ignored, replacement as typed", "|Ab aB", "ab", "Cd", 0, "Cd Cd|", 2},
    {"a match at the very end", "|x ab", "ab", "zz", 0, "x zz|", 1},
    {"to nothing", "|abcabc", "abc", "", 0, "|", 2},
    {"whole words only", "|ab _ab ab1 ab", "ab", "x", kWord, "x _ab ab1 x|", 2},
    {"nothing found leaves all", "ab [cd]", "ab", "zz", 0, "ab [cd]", 0},
};
INSTANTIATE_TEST_SUITE_P(Table, ReplaceAll, testing::ValuesIn(kReplaceRows));

// Three replacements over two lines must leave a single undo snapshot, a single OnTextChanged call
// with the first touched line (2), and a single status change, so the whole replace-all counts as
// one change to the editor.
TEST(ReplaceAllTest, IsOneUndoStepWithOneChangeNotification) {
    TMemoryEditor editor;
    LoadMarked(editor, "|first\r\nab ab\r\nab");
    std::vector<int> changes;
    int statusChanges = 0;
    editor.OnTextChanged = [&changes](int line) { changes.push_back(line); };
    editor.OnStatusChanged = [&statusChanges] { ++statusChanges; };
    EXPECT_EQ(SearchReplace(editor, "ab", "xyz", ssoReplace | ssoReplaceAll), 3);
    EXPECT_EQ(editor.Text(), "first\r\nxyz xyz\r\nxyz");
    EXPECT_EQ(changes, std::vector<int>{2});  // once, from the first line touched
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(editor.UndoSteps(), 1u);
    // Undoing the single step must restore the text from before all three replacements.
    editor.Undo();
    EXPECT_EQ(editor.Text(), "first\r\nab ab\r\nab");
    // The notifications are the editor's own again.
    editor.TypeText("x");
    EXPECT_EQ(changes.size(), 3u);
}

// The count must equal the matches a repeated search would step through, so matches do not
// overlap: "aaaaa" holds 2 of "aa" in either direction. Without entire scope only matches after
// the caret count: "ab a|b ab" gives 1, because the match holding the caret is not wholly after
// it. Each row must also leave the text and selection unchanged.
TEST(CountMatchesTest, CountsWhatSteppingThroughWouldFindAndChangesNothing) {
    struct {
        const char *before;
        const char *find;
        TSynSearchOptions options;
        int count;
    } const rows[] = {
        {"ab a|b ab", "ab", kAll, 3},
        {"ab a|b ab", "ab", kAll | kUp, 3},
        {"ab a|b ab", "ab", 0, 1},
        {"|aaaaa", "aa", kAll, 2},
        {"aaaaa|", "aa", kAll | kUp, 2},
        {"ab [ab ab] ab", "ab", kSel | kAll, 2},
        {"|_ab ab ab9", "ab", kAll | kWord, 1},
        {"|xyz", "ab", kAll, 0},
    };
    // A fresh editor for each row, so no selection or undo state carries over between rows.
    for (const auto &row : rows) {
        TMemoryEditor editor;
        LoadMarked(editor, row.before);
        EXPECT_EQ(CountMatches(editor, row.find, row.options), row.count) << row.before << " / " << row.find;
        EXPECT_EQ(Marked(editor), row.before);
    }
}

// Repeats the search until nothing more is found and selects the last match. Backwards over
// "aaaaa|" it finds "aa" at 3, then at 1, and stops there, giving "a[aa]aa". When nothing is found
// it returns false and leaves the selection as it was.
TEST(SelectLastMatchTest, SelectsTheLastMatchInTheDirection) {
    struct {
        const char *before;
        const char *find;
        TSynSearchOptions options;
        const char *after;
        bool found;
    } const rows[] = {
        {"ab |ab ab x", "ab", 0, "ab ab [ab] x", true},
        {"ab ab |ab x", "ab", kUp, "[ab] ab ab x", true},
        {"ab [ab ab] ab", "ab", kSel, "ab ab [ab] ab", true},
        {"ab ab| x", "ab", 0, "ab ab| x", false},
        {"aaaaa|", "aa", kUp, "a[aa]aa", true},
    };
    for (const auto &row : rows) {
        TMemoryEditor editor;
        LoadMarked(editor, row.before);
        EXPECT_EQ(SelectLastMatch(editor, row.find, row.options), row.found) << row.before;
        EXPECT_EQ(Marked(editor), row.after);
    }
}

// The shift tables must never step over a match: compare with trying every
// position, in both directions, over every range of many small texts.
TEST(SearchPatternTest, FindsWhatTryingEveryPositionFinds) {
    // Mixes letter cases, an underscore and a space so that case folding and word boundaries both
    // occur, and adds two bytes above 127.
    const std::string alphabet = "aAb_ \xC4\xE4";
    // A fixed seed makes every run draw the same texts, so a failure can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&](std::size_t length) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    // The reference folds letter case with Cp1252ToLower when case is ignored.
    const auto fold = [](char c) { return Cp1252ToLower(static_cast<unsigned char>(c)); };
    for (int round = 0; round < 300; ++round) {
        // Texts of 0 to 11 bytes and search texts of 1 to 3 bytes, small enough to try every
        // range.
        const std::string text = pick(random() % 12);
        const std::string find = pick(1 + random() % 3);
        // Over each six rounds these two flags take all four combinations of matching case and
        // whole words.
        const bool matchCase = round % 2;
        const bool wholeWord = round % 3 == 0;
        const TSearchPattern pattern(find, matchCase, wholeWord);
        // Brute-force reference: a start matches when every byte agrees (folded unless matching
        // case) and, for whole words, each end lies at the text's edge or at a boundary where the
        // byte inside or the byte outside is not a letter, digit, underscore or dollar.
        const auto matchesAt = [&](std::size_t at) {
            for (std::size_t i = 0; i < find.size(); ++i)
                if (matchCase ? text[at + i] != find[i] : fold(text[at + i]) != fold(find[i]))
                    return false;
            const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
            const std::size_t end = at + find.size();
            return !wholeWord || ((at == 0 || !word(text[at - 1]) || !word(text[at])) &&
                                  (end == text.size() || !word(text[end - 1]) || !word(text[end])));
        };
        // Every range from..to, empty ones and the whole text included.
        for (std::size_t from = 0; from <= text.size(); ++from)
            for (std::size_t to = from; to <= text.size(); ++to) {
                std::size_t first = std::string::npos, last = std::string::npos;
                // A match must lie wholly inside [from, to), so the last start tried is to minus
                // the search length; first and last stay npos when nothing matches.
                for (std::size_t at = from; at + find.size() <= to; ++at)
                    if (matchesAt(at)) {
                        if (first == std::string::npos)
                            first = at;
                        last = at;
                    }
                // Forward must give the lowest matching start and backward the highest, both npos
                // when there is none; ASSERT stops at the first difference, and the streamed text,
                // search text and range identify that case.
                ASSERT_EQ(pattern.FindForward(text, from, to), first) << text << " / " << find << " " << from << "-" << to;
                ASSERT_EQ(pattern.FindBackward(text, from, to), last) << text << " / " << find << " " << from << "-" << to;
            }
    }
}

}  // namespace
