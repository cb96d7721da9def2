/*
 * Traces single lines through the SQS tokeniser from a given start state, in KREL or plain SQS
 * mode, and checks both the tokens and the state left after the line. In the rows, 3 is normal, 1
 * is inside a block comment, 2 is inside documentation, and 0 is read as 3. Further tests cover
 * the command-word table: how it matches words, its hashing and growth, and how one table is
 * shared between tokenisers.
 */
#include <gtest/gtest.h>

#include "SynHighlighterSQS.h"
#include "Trace.h"

namespace {

// StateIn and StateOut are plain ints in the table, while SetLineState takes uint8_t, hence the
// cast in the test.
struct TRow {
    const char *Name;
    const char *Line;
    int StateIn;
    bool Krel;
    const char *Trace;
    int StateOut;
};

void PrintTo(const TRow &row, std::ostream *os) { *os << row.Name; }

const TRow kRows[] = {
    {"EmptyLineKeepsNormalState", "", 3, true, "", 3},
    {"EmptyLineInsideCommentStaysInside", "", 1, true, "", 1},
    {"SemicolonIsASymbolInKrel", "a;b", 3, true, "<Plain>a</Plain><Symbol>;</Symbol><Plain>b</Plain>", 3},
    {"SemicolonStartsACommentInSqs", "a ;b", 3, false, "<Plain>a</Plain><Space> </Space><Comment>;b</Comment>", 3},
    {"SemicolonInAStringInSqs", "\"x;y\"", 3, false, "<String>\"x;y\"</String>", 3},
    {"SemicolonInAStringInKrel", "\"x;y\"", 3, true, "<String>\"x;y\"</String>", 3},
    {"LineCommentInSqs", "//x", 3, false, "<Comment>//x</Comment>", 3},
    {"LineCommentInKrel", "a //x", 3, true, "<Plain>a</Plain><Space> </Space><Comment>//x</Comment>", 3},
    {"NumberWithMinus", "10-2", 3, true, "<Number>10-2</Number>", 3},
    {"RangeDotsAreSymbols", "1..5", 3, true, "<Number>1</Number><Symbol>.</Symbol><Symbol>.</Symbol><Number>5</Number>", 3},
    {"HexAndLongNumbers", "0x1F 12L", 3, true, "<Number>0x1F</Number><Space> </Space><Number>12L</Number>", 3},
    {"LabelThenWord", "#loop goto", 3, true, "<Label>#loop</Label><Space> </Space><Plain>goto</Plain>", 3},
    {"LabelRunsOverLineBreakCharacters", "#a\rb c", 3, true, "<Label>#a\rb</Label><Space> </Space><Plain>c</Plain>", 3},
    {"KeywordsIgnoreCase", "IF If if", 3, true,
     "<Key>IF</Key><Space> </Space><Key>If</Key><Space> </Space><Key>if</Key>", 3},
    {"KeywordWithWeightlessTail", "if2 while_ true$", 3, true,
     "<Key>if2</Key><Space> </Space><Key>while_</Key><Space> </Space><Key>true$</Key>", 3},
    {"LongerWordIsNoKeyword", "iffy", 3, true, "<Plain>iffy</Plain>", 3},
    {"DocumentationOpens", "/** doc", 3, true, "<Doc>/** doc</Doc>", 2},
    {"DocumentationCloses", "still */ x", 2, true,
     "<Doc>still */</Doc><Space> </Space><Plain>x</Plain>", 3},
    {"DocumentationOpenerWithSlashStaysOpen", "/**/", 3, true, "<Doc>/**/</Doc>", 2},
    {"BlockCommentOnOneLine", "a/*b*/c", 3, true, "<Plain>a</Plain><Comment>/*b*/</Comment><Plain>c</Plain>", 3},
    {"BlockCommentStaysOpen", "x /* y", 3, true, "<Plain>x</Plain><Space> </Space><Comment>/* y</Comment>", 1},
    {"CommentContinuationStopsAtLineBreak", "a\nb", 1, true, "<Comment>a</Comment><Space>\n</Space><Comment>b</Comment>", 1},
    {"SlashSymbols", "a/=b/c", 3, true,
     "<Plain>a</Plain><Symbol>/=</Symbol><Plain>b</Plain><Symbol>/</Symbol><Plain>c</Plain>", 3},
    {"LongestOperator", ">>>=>>=<<", 3, true, "<Symbol>>>>=</Symbol><Symbol>>>=</Symbol><Symbol><<</Symbol>", 3},
    {"SingleCharacterSymbols", "(a)[]", 3, true,
     "<Symbol>(</Symbol><Plain>a</Plain><Symbol>)</Symbol><Symbol>[</Symbol><Symbol>]</Symbol>", 3},
    {"CommaAndAtArePlainWords", "a,b @c", 3, true,
     "<Plain>a</Plain><Plain>,</Plain><Plain>b</Plain><Space> </Space><Plain>@</Plain><Plain>c</Plain>", 3},
    {"UnknownCharacters", "'\\`\xe9", 3, true,
     "<Unknown>'</Unknown><Unknown>\\</Unknown><Unknown>`</Unknown><Unknown>\xe9</Unknown>", 3},
    {"UnterminatedStringRunsToLineEnd", "\"abc", 3, true, "<String>\"abc</String>", 3},
    {"EscapedQuoteDoesNotEndAString", "\"a\\\"b\" c", 3, true,
     "<String>\"a\\\"b\"</String><Space> </Space><Plain>c</Plain>", 3},
    {"DoubledQuoteSplitsTheString", "\"a\"\"b\"", 3, true, "<String>\"a\"</String><String>\"b\"</String>", 3},
    {"TripleQuoteSkipsTwo", "\"\"\"a\"", 3, true, "<String>\"\"\"a\"</String>", 3},
    {"StrangeStateReadsAsNormal", "a", 0, true, "<Plain>a</Plain>", 3},
    {"CarriageReturnLineFeedIsOneSpace", "a\r\n", 3, true, "<Plain>a</Plain><Space>\r\n</Space>", 3},
};

class SQSTrace : public testing::TestWithParam<TRow> {};

TEST_P(SQSTrace, GivesTheseTokens) {
    TCommandWordTable words;
    TSynSQSSyn h(words);
    h.textIsKREL = GetParam().Krel;
    h.SetLineState(static_cast<uint8_t>(GetParam().StateIn));
    EXPECT_EQ(TraceLine(h, GetParam().Line, kSQSNames), GetParam().Trace);
    EXPECT_EQ(h.LineState(), GetParam().StateOut);
}

INSTANTIATE_TEST_SUITE_P(SQS, SQSTrace, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<TRow> &info) { return info.param.Name; });

// Command words are not built in: "goto" stays plain until it is added.
TEST(SQSCommandWords, MatchWithoutCaseAndAgainstTheRestOfTheLine) {
    TCommandWordTable words;
    TSynSQSSyn h(words);
    EXPECT_EQ(TraceLine(h, "goto", kSQSNames), "<Plain>goto</Plain>");
    // Matching ignores case, and a trailing digit does not stop the match, so "goto2" is also a
    // command.
    ASSERT_TRUE(h.AddCommandWord("goTo"));
    ASSERT_TRUE(h.AddCommandWord("set pos"));
    EXPECT_EQ(TraceLine(h, "GOTO goto2", kSQSNames), "<Command>GOTO</Command><Space> </Space><Command>goto2</Command>");
    // An entry with a blank is hashed on its first word and compared in full.
    EXPECT_EQ(TraceLine(h, "set pos", kSQSNames), "<Command>set</Command><Space> </Space><Plain>pos</Plain>");
    // "set" counts as a command only when the rest of the line reads " pos", as above; followed by
    // " x" it stays plain.
    EXPECT_EQ(TraceLine(h, "set x", kSQSNames), "<Plain>set</Plain><Space> </Space><Plain>x</Plain>");
}

TEST(SQSCommandWords, HashBeyondTheTableMatchesNothingAndHugeWordsAreRefused) {
    TCommandWordTable words;
    TSynSQSSyn h(words);
    // At 27 per letter 'z', 400 letters hash to 10800 and 3000 letters hash to 81000.
    const std::string longWord(400, 'z');  // hash 10800, beyond the 260 buckets
    EXPECT_EQ(TraceLine(h, longWord, kSQSNames), "<Plain>" + longWord + "</Plain>");
    // Looking up a word whose hash lies past the table neither matches nor grows the table.
    EXPECT_EQ(words.BucketCount(), TCommandWordTable::kInitialBuckets);
    ASSERT_TRUE(h.AddCommandWord(longWord));
    // Adding the word grows the table to one bucket past its hash.
    EXPECT_EQ(words.BucketCount(), 10801u);
    EXPECT_EQ(TraceLine(h, longWord, kSQSNames), "<Command>" + longWord + "</Command>");

    std::string report;
    const std::string huge(3000, 'z');
    // A word hashing to 81000 is refused; the callback receives the word and its hash, and the
    // table keeps its size.
    EXPECT_FALSE(h.AddCommandWord(huge, [&](const std::string &message) { report = message; }));
    EXPECT_EQ(report, huge + ": 81000");
    EXPECT_EQ(words.BucketCount(), 10801u);
}

TEST(SQSCommandWords, OneTableServesEveryTokeniserGivenIt) {
    TCommandWordTable words;
    TSynSQSSyn feeder(words);
    TSynSQSSyn reader(words);
    // The table belongs to the caller, and both tokenisers hold the same one, so a word added
    // through one is found, in any case, by the other.
    feeder.AddCommandWord("krelSharedTestWord");
    EXPECT_EQ(TraceLine(reader, "krelsharedtestword", kSQSNames), "<Command>krelsharedtestword</Command>");
}

}  // namespace
