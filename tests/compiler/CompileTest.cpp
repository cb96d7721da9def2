// Translations of valid KREL sources.

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "CompilerTestSupport.h"
#include "OutputFileName.h"

namespace {

// One table row. Name becomes the test-name suffix through the instantiation lambda, Source is
// split by TLineList::FromText, and Expected is compared with Body after WithCrLf.
struct TTranslation {
    const char *Name;
    const char *Source;    // "\n" between lines
    const char *Expected;  // output after the header, "\n" after each line
};

// An if becomes ?(cond): goto "ifN", a goto to "endifN" or "elseN", then its labelled body
// indented one tab per nesting level. A while repeats its test before #endWhileN, and a for puts
// its start before the body and its raw step after it. N counts constructs of one kind in keyword
// order, outer before inner: in NestedIfsNumberOuterFirst the inner if is 2 and the next one is 3.
const TTranslation kTranslations[] = {
    {"PlainLinesTrimmedAndBlankLinesRemoved", "  _a = 1  \n\n\t_b\t=\t2\n   \n", "_a = 1\n_b = 2\n"},
    {"CommentsGoAndJoinTheirLines", "_a = 1 // note\n_b /* one\ntwo */ = 2\n/* alone */\n", "_a = 1\n_b  = 2\n"},
    {"StrayCloserBeforeAComment", "a */ b /* c */ d\n", "a */ b  d\n"},
    {"OpenerInsideACommentDoesNotNest", "a /* b /* c */ d\n", "a  d\n"},
    {"StatementsBeforeAndAfterAConstructGetTheirOwnLines", "_a = 1 if (_a) { hint \"x\" } _b = 2\n",
     "_a = 1\n?(_a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\thint \"x\"\n#endif1\n_b = 2\n"},
    {"ConditionOverTwoLinesKeepsItsBreak", "if (_a ==\n 1) {\n}\n",
     "?(_a ==\n 1): goto \"if1\"\ngoto \"endif1\"\n#if1\n#endif1\n"},
    {"NestedIfsNumberOuterFirst", "if (a) {\nif (b) {x}\n}\nif (c) {y}\n",
     "?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\t?(b): goto \"if2\"\n\tgoto \"endif2\"\n\t#if2\n\t\tx\n"
     "\t#endif2\n#endif1\n?(c): goto \"if3\"\ngoto \"endif3\"\n#if3\n\ty\n#endif3\n"},
    {"WhileInsideIfIsIndentedOneLevel", "if (a) {\nwhile (b) {\nx\n}\n}\n",
     "?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\t?(b): goto \"while1\"\n\tgoto \"endWhile1\"\n\t#while1\n"
     "\t\tx\n\t?(b): goto \"while1\"\n\t#endWhile1\n#endif1\n"},
    {"ElseBlockMayBeEmpty", "if (a) {x} else {}\n",
     "?(a): goto \"if1\"\ngoto \"else1\"\n#if1\n\tx\ngoto \"endif1\"\n#else1\n#endif1\n"},
    {"ElseOnItsOwnLine", "if (a) {x}\nelse\n{y}\n",
     "?(a): goto \"if1\"\ngoto \"else1\"\n#if1\n\tx\ngoto \"endif1\"\n#else1\n\ty\n#endif1\n"},
    {"ElseBlockHoldingAnIfChains", "if (a) {x} else { if (b) {y} }\n",
     "?(a): goto \"if1\"\ngoto \"else1\"\n#if1\n\tx\ngoto \"endif1\"\n#else1\n\t?(b): goto \"if2\"\n"
     "\tgoto \"endif2\"\n\t#if2\n\t\ty\n\t#endif2\n#endif1\n"},
    {"CapitalElseIsPlainText", "if (a) {x} Else {y}\n",
     "?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\nElse {y}\n"},
    {"WordStartingWithElseIsPlainText", "if (a) {x}\nelsewhere = 1\n",
     "?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\nelsewhere = 1\n"},
    {"KeywordsInsideWordsAndLabelsArePlainText", "_dif = 1\n#endif\n_mycase = 2\n_x = _dwhile (1)\n",
     "_dif = 1\n#endif\n_mycase = 2\n_x = _dwhile (1)\n"},
    {"KeywordInAStringDoesNotHideALaterConstruct", "hint \"if you like\"\nif (a) {x}\n",
     "hint \"if you like\"\n?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\n"},
    {"KeywordNeedsADelimiterAfterIt", "iffy = 1\nwhile(a){x}\n",
     "iffy = 1\n?(a): goto \"while1\"\ngoto \"endWhile1\"\n#while1\n\tx\n?(a): goto \"while1\"\n#endWhile1\n"},
    {"BracesInStringsAreNotStructure", "if (a) {\nhint \"}\"\n} else {\nhint \"{\"\n}\n",
     "?(a): goto \"if1\"\ngoto \"else1\"\n#if1\n\thint \"}\"\ngoto \"endif1\"\n#else1\n\thint \"{\"\n#endif1\n"},
    {"ParenthesesInStringsAreNotStructure", "if (_s == \":)\") {x}\n",
     "?(_s == \":)\"): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\n"},
    {"ForPartsAreRawAndSemicolonsInStringsDoNotSplit", "for (_i = 0; _s != \";\"; _i = _i + 1) {x}\n",
     "_i = 0\n?( _s != \";\"): goto \"for1\"\ngoto \"endFor1\"\n#for1\n\tx\n _i = _i + 1\n"
     "?( _s != \";\"): goto \"for1\"\n#endFor1\n"},
    {"ForWithEmptyStartAndStep", "for (;a;) {x}\n",
     "?(a): goto \"for1\"\ngoto \"endFor1\"\n#for1\n\tx\n?(a): goto \"for1\"\n#endFor1\n"},
    {"TabsInsideLinesBecomeBlanks", "while (a) {\n\thint\t\"a\tb\"\n}\n",
     "?(a): goto \"while1\"\ngoto \"endWhile1\"\n#while1\n\thint \"a b\"\n?(a): goto \"while1\"\n#endWhile1\n"},
    {"PlainBracePairsAreCopied", "{ a }\n", "{ a }\n"},
    // A UTF-8 byte-order mark at the very start is no text of the script;
    // anywhere else the bytes are copied.
    {"ByteOrderMarkBeforeAKeywordIsDropped", "\xEF\xBB\xBFif (a) {x}\n",
     "?(a): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\n"},
    {"ByteOrderMarkBeforeACommentIsDropped", "\xEF\xBB\xBF// note\nx\n", "x\n"},
    {"ByteOrderMarkLaterIsText", "x\n\xEF\xBB\xBFy\n", "x\n\xEF\xBB\xBFy\n"},

    // case
    {"CaseWithoutDefaultEndsWithItsEndLabel", "case (_x) {\n 1: { a }\n 2, 3: { b\n c }\n}\n",
     "?(_x == 1): goto \"case1_1\"\n?(_x == 2): goto \"case1_2\"\n?(_x == 3): goto \"case1_2\"\n"
     "goto \"case_end1\"\n#case1_1\n\ta\ngoto \"case_end1\"\n#case1_2\n\tb\n\tc\n#case_end1\n"},
    {"DefaultArmWithoutColonMayComeFirst", "case (_x) { else {d} 1: {a} }\n",
     "?(_x == 1): goto \"case1_2\"\ngoto \"case_else1\"\n#case1_2\n\ta\ngoto \"case_end1\"\n#case_else1\n\td\n"
     "#case_end1\n"},
    {"CapitalElseIsAnOrdinaryValue", "case (_s) { ELSE: {x} }\n",
     "?(_s == ELSE): goto \"case1_1\"\ngoto \"case_end1\"\n#case1_1\n\tx\n#case_end1\n"},
    {"QuotedCommasColonsAndBracesAreValueText", "case (_s) { \"a,b\", \"c:}\": { hint \"{\" } }\n",
     "?(_s == \"a,b\"): goto \"case1_1\"\n?(_s == \"c:}\"): goto \"case1_1\"\ngoto \"case_end1\"\n#case1_1\n"
     "\thint \"{\"\n#case_end1\n"},
    {"VariableIsRawAndValuesAreTrimmedWithTrailingCommaDropped", "case ( _x ) {\n\t1 ,\n 2 , : {x} }\n",
     "?( _x  == 1): goto \"case1_1\"\n?( _x  == 2): goto \"case1_1\"\ngoto \"case_end1\"\n#case1_1\n\tx\n"
     "#case_end1\n"},
    {"CaseBodyIsTheBlockAfterTheKeyword", "{ a }\ncase (_x) { 1: {b} }\n",
     "{ a }\n?(_x == 1): goto \"case1_1\"\ngoto \"case_end1\"\n#case1_1\n\tb\n#case_end1\n"},
    {"ConstructsInsideArmsAreNestedAndNumberedOuterFirst", "case (_x) {\n 1: {\n  case (_y) { 2: {if (a) {b}} }\n }\n}\n"
     "case (_z) { 3: {c} }\n",
     "?(_x == 1): goto \"case1_1\"\ngoto \"case_end1\"\n#case1_1\n\t?(_y == 2): goto \"case2_1\"\n"
     "\tgoto \"case_end2\"\n\t#case2_1\n\t\t?(a): goto \"if1\"\n\t\tgoto \"endif1\"\n\t\t#if1\n\t\t\tb\n"
     "\t\t#endif1\n\t#case_end2\n#case_end1\n?(_z == 3): goto \"case3_1\"\ngoto \"case_end3\"\n#case3_1\n\tc\n"
     "#case_end3\n"},
};

// Lets gtest show a failing row by its name instead of printing its bytes.
void PrintTo(const TTranslation &row, std::ostream *os) { *os << row.Name; }

class Translation : public testing::TestWithParam<TTranslation> {};

TEST_P(Translation, GivesTheExpectedLines) {
    TKRELCompiler compiler;
    // ASSERT ends the row if Compile fails, so Body is never compared for a failed compilation.
    ASSERT_TRUE(compiler.Compile(TLineList::FromText(GetParam().Source)));
    EXPECT_EQ(Body(compiler), WithCrLf(GetParam().Expected));
    // A valid source produces no message, not even a warning.
    EXPECT_TRUE(compiler.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Compile, Translation, testing::ValuesIn(kTranslations),
                         [](const testing::TestParamInfo<TTranslation> &info) { return info.param.Name; });

TEST(Compile, HeaderNamesCompilerAndHomePage) {
    TKRELCompiler compiler;
    // Empty input, blank lines and input holding only comments all give just the two header lines.
    for (const char *source : {"", "\n\n", "// only\n/* comments */\n  \n"}) {
        ASSERT_TRUE(compiler.Compile(TLineList::FromText(source)));
        ASSERT_EQ(compiler.Compiled().Count(), 2u) << source;
        EXPECT_EQ(compiler.Compiled()[0], ";compiled with KREL-Compiler 0.9.3");
        // The second header line is checked only by its start and end.
        EXPECT_TRUE(compiler.Compiled()[1].starts_with(";visit http"));
        EXPECT_TRUE(compiler.Compiled()[1].ends_with(" for more"));
        EXPECT_TRUE(compiler.Messages().empty());
    }
}

// In the if, the body ends with goto "endif1" to jump over the else body. The while tests its
// condition on entry and again after each pass, jumping back to #while1 while it holds.
TEST(Compile, WorkedExampleOfIfElseAndWhile) {
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList{"_a = 1", "if (_a == 1) {", "\thint \"one\"", "} else {", "\thint \"other\"",
                                           "}", "while (_a < 3) {", "\t_a = _a + 1", "}"}));
    EXPECT_EQ(Body(compiler), WithCrLf("_a = 1\n?(_a == 1): goto \"if1\"\ngoto \"else1\"\n#if1\n\thint \"one\"\n"
                                       "goto \"endif1\"\n#else1\n\thint \"other\"\n#endif1\n"
                                       "?(_a < 3): goto \"while1\"\ngoto \"endWhile1\"\n#while1\n\t_a = _a + 1\n"
                                       "?(_a < 3): goto \"while1\"\n#endWhile1\n"));
}

// Each value gets its own ?(_x == value) test. Values of one arm share the label case1_K, K being
// the arm's position, so 2 and 3 both go to case1_2. The default body comes last, and every body
// before the last ends with goto "case_end1".
TEST(Compile, WorkedExampleOfCase) {
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList{"case (_x) {", "\t1: {", "\t\tfirst body", "\t}", "\t2, 3: {",
                                           "\t\tsecond body", "\t}", "\telse: {", "\t\tdefault body", "\t}", "}"}));
    EXPECT_EQ(Body(compiler), WithCrLf("?(_x == 1): goto \"case1_1\"\n?(_x == 2): goto \"case1_2\"\n"
                                       "?(_x == 3): goto \"case1_2\"\ngoto \"case_else1\"\n#case1_1\n\tfirst body\n"
                                       "goto \"case_end1\"\n#case1_2\n\tsecond body\ngoto \"case_end1\"\n"
                                       "#case_else1\n\tdefault body\n#case_end1\n"));
}

TEST(Compile, WorkedExampleOfFor) {
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList{"for (_i = 0; _i < 3; _i = _i + 1) {", "\tbody", "}"}));
    // The start _i = 0 is trimmed, but the condition and the step keep the blank after their
    // semicolon, and the step line gets no tab.
    EXPECT_EQ(Body(compiler), WithCrLf("_i = 0\n?( _i < 3): goto \"for1\"\ngoto \"endFor1\"\n#for1\n\tbody\n"
                                       " _i = _i + 1\n?( _i < 3): goto \"for1\"\n#endFor1\n"));
}

// The second compilation must give identical text, so numbering starts at 1 again instead of
// continuing from the first run.
TEST(Compile, SameSourceTwiceGivesSameOutputAndLabels) {
    TKRELCompiler compiler;
    const TLineList source = TLineList::FromText("if (a) {x}\nwhile (b) {if (c) {y}}\nfor (;d;) {z}\n");
    ASSERT_TRUE(compiler.Compile(source));
    const std::string first = compiler.Compiled().Text();
    ASSERT_TRUE(compiler.Compile(source));
    EXPECT_EQ(compiler.Compiled().Text(), first);
}

TEST(Compile, ManyConstructsInSequenceDoNotExhaustTheStack) {
    std::string source;
    for (int i = 0; i < 50000; ++i)
        source += "if (a) {x}\n";
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList::FromText(source)));
    // 50000 ifs side by side compile, and their count reaches the last label, #endif50000.
    EXPECT_EQ(compiler.Compiled()[compiler.Compiled().Count() - 1], "#endif50000");
}

// 256 nested whiles is the deepest that compiles; 257 is rejected in the diagnostics table.
TEST(Compile, NestingUpTo256BlocksCompiles) {
    std::string source;
    for (int i = 0; i < 256; ++i)
        source += "while (a) {\n";
    // All closers share one line, and the last output line closes the outermost loop, numbered 1
    // because outer constructs are numbered first.
    source += std::string(256, '}') + "\n";
    TKRELCompiler compiler;
    EXPECT_TRUE(compiler.Compile(TLineList::FromText(source)));
    EXPECT_EQ(compiler.Compiled()[compiler.Compiled().Count() - 1], "#endWhile1");
}

TEST(Compile, DemoExampleMatchesItsGoldenOutput) {
    std::ifstream sourceFile(KREL_EXAMPLES_DIR "/demo.krel", std::ios::binary);
    std::ifstream goldenFile(KREL_GOLDEN_DIR "/demo.sqs", std::ios::binary);
    ASSERT_TRUE(sourceFile && goldenFile);
    std::stringstream source, golden;
    source << sourceFile.rdbuf();
    golden << goldenFile.rdbuf();
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList::FromText(source.str())));
    EXPECT_TRUE(compiler.Messages().empty());
    // The comparison is byte for byte, including the header and CR LF; the paths come from the
    // KREL_EXAMPLES_DIR and KREL_GOLDEN_DIR macros.
    EXPECT_EQ(compiler.Compiled().Text(), golden.str());
}

TEST(OutputFileName, CutsTheNameAtItsFirstDot) {
    EXPECT_EQ(OutputFileName("/m/a.b.krel"), "/m/a.sqs");
    EXPECT_EQ(OutputFileName("/m.d/script.krel"), "/m.d/script.sqs");
    EXPECT_EQ(OutputFileName("script"), "script.sqs");
    EXPECT_EQ(OutputFileName("dir/x.sqs"), "dir/x.sqs");
}

}  // namespace
