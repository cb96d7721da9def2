// Diagnostics: which problems are reported, with which kind, code and text,
// and on which source line (0-based, as the user counts lines, comments included).

#include <gtest/gtest.h>

#include "CompilerTestSupport.h"

namespace {

// The fields are in the order line, kind, code, text. Kind 1 is an error, always with code -1;
// kind 2 is a warning carrying the given code.
TKRELErrorMessage Error(int32_t line, const char *text) { return {line, 1, -1, text}; }
TKRELErrorMessage Warning(int32_t line, const char *text, int32_t code) { return {line, 2, code, text}; }

struct TDiagnosed {
    const char *Name;
    std::string Source;  // "\n" between lines
    std::vector<TKRELErrorMessage> Expected;
};

std::string Nested(int depth) {
    std::string source;
    for (int i = 0; i < depth; ++i)
        source += "while (a) {\n";
    return source + std::string(static_cast<std::size_t>(depth), '}') + "\n";
}

// 1000 lines of "x", every hundredth with a block comment over three lines,
// then last: far beyond the line map's first steps, with its lines shifted.
std::string AfterManyComments(const std::string &last) {
    std::string source;
    for (int i = 1; i <= 1000; ++i)
        source += i % 100 == 0 ? "x /* a\nb\n */ y\n" : "x\n";
    return source + last;
}

// Each row lists every message in order, and an empty list means a clean compile. Lines are
// 0-based and count the original lines, so lines joined by a comment do not shift later reports. A
// construct missing its parentheses gives both the error and the zero-length warning.
const TDiagnosed kDiagnosed[] = {
    // Source preparation: all three checks run in one compilation.
    {"CommentNotClosedOnItsLineAndLaterChecksSeeItsText", "a\nb /* x\n\"\n",
     {Error(1, "Comment not closed"), Error(2, "unclosed Stringliteral")}},
    {"LineCommentInsideAStringCutsTheString", "hint \"a//b\"\n", {Error(0, "unclosed Stringliteral")}},
    {"OddQuotesOnTheFirstLine", "hint \"a\nb\n", {Error(0, "unclosed Stringliteral")}},
    {"OddQuotesOnALineJoinedByAComment", "a\n/* x\ny */ b \"\n", {Error(1, "unclosed Stringliteral")}},
    {"CloserThenOpenerAtTopLevel", "}\n{\n", {Error(0, "Unexcepted Blockend")}},
    {"EverySurplusCloserIsReported", "}\n}\n{\n", {Error(0, "Unexcepted Blockend"), Error(1, "Unexcepted Blockend")}},
    {"TwoOpenersNeverClosed", "{\n{\n", {Error(1, "Unclosed Block")}},
    {"UnclosedBlockNamesTheBraceLeftOpen", "{\n{\n}\n", {Error(0, "Unclosed Block")}},
    {"BraceInAStringIsNotCounted", "hint \"{\"\n", {}},
    {"StringStateStartsAfreshOnEveryLine", "hint \"a\n}\n",
     {Error(0, "unclosed Stringliteral"), Error(1, "Unexcepted Blockend")}},
    {"UnclosedStringAndUnclosedBlockTogether", "hint \"a\nif (a) {\n",
     {Error(0, "unclosed Stringliteral"), Error(1, "Unclosed Block")}},

    // Constructs: every diagnostic on the line of its keyword.
    {"IfWithoutCondition", "x\nif _a {\n}\n",
     {Error(1, "if-construct without condition"), Warning(1, "Warn: if-construct with zero-length condition", -2)}},
    {"IfWithZeroLengthCondition", "\nif ( ) {x}\n", {Warning(1, "Warn: if-construct with zero-length condition", -2)}},
    {"IfWithoutBlock", "if (a) hint \"x\"\n", {Error(0, "if-construct without block")}},
    {"ElseIfIsElseWithoutBlock", "if (a) {x}\nelse if (b) {y}\n", {Error(1, "else without block")}},
    {"ElseAtTheEnd", "if (a) {\nx\n} else\n", {Error(2, "else without block")}},
    {"WhileWithoutConditions", "while {x}\n",
     {Error(0, "while-construct without conditions"),
      Warning(0, "Warn: while-construct with zero-length condition", -2)}},
    {"WhileWithZeroLengthCondition", "while () {x}\n",
     {Warning(0, "Warn: while-construct with zero-length condition", -2)}},
    {"WhileWithoutBlock", "a\nwhile (b)\n", {Error(1, "while-construct without block")}},
    {"ForWithoutConditions", "for {x}\n",
     {Error(0, "for-construct without conditions"), Error(0, "for-construct has only 1 conditions; need 3")}},
    {"ForWithTwoParts", "for (a; b) {x}\n", {Error(0, "for-construct has only 2 conditions; need 3")}},
    {"ForWithFourParts", "for (a; b; c; d) {x}\n", {Warning(0, "for-construct has to many conditions", -1)}},
    {"ForWithoutBlock", "for (a; b; c)\n", {Error(0, "for-construct without block")}},
    {"NestingDeeperThan256Blocks", Nested(257), {Error(256, "Blocks nested too deep")}},

    // case: variable and block errors on the keyword line, arm errors on the line of the arm's ":".
    {"CaseWithOnlyADefaultArm", "x\ncase (_x) {\n else: {d}\n}\n", {Error(1, "case-construct without conditions")}},
    {"CaseWithAnEmptyBody", "case (_x) { }\n", {Error(0, "case-construct without conditions")}},
    {"CaseVariableWithParentheses", "case (f(_x)) { 1: {a} }\n", {Error(0, "Only values are allowed in case-condition")}},
    {"CaseVariableNotClosed", "case ( {\n 1: {a}\n}\n",
     {Error(0, "conditionvariable of case-construct need to be closed"),
      Error(0, "case-construct without conditionvariable")}},
    {"CaseWithoutVariable", "case () { 1: {a} }\n", {Error(0, "case-construct without conditionvariable")}},
    // A ")" before the "(" takes the parenthesis depth below zero: the
    // condition never closes before the "{", and the ")" is not dropped unseen.
    {"StrayCloserBeforeIfCondition", "x\nif ) (_a) {b}\n",
     {Error(1, "if-construct without condition"), Warning(1, "Warn: if-construct with zero-length condition", -2)}},
    {"StrayCloserBeforeCaseVariable", "x\ncase ) (_x) {1: {a}}\n",
     {Error(1, "conditionvariable of case-construct need to be closed"),
      Error(1, "case-construct without conditionvariable")}},
    {"StrayCloserBeforeForConditions", "for ) (a; b; c) {x}\n",
     {Error(0, "for-construct without conditions"), Error(0, "for-construct has only 1 conditions; need 3")}},
    // Braces among the values of an arm are value text: no arm is read.
    {"CaseBodyOfNestedBraces", "case (x) {{{{}}}}\n", {Error(0, "case-construct without conditions")}},
    {"CaseWithoutBlock", "a\ncase (_x)\n", {Error(1, "case-construct without block")}},
    {"CaseTextBetweenColonAndBrace", "case (_x) {\n 1: x {a}\n}\n",
     {Error(1, "Characters between \":\" and \"{\" are not allowed? Maybe you forget \"{}\"?")}},
    {"CaseArmWithTextButNoBlock", "case (_x) {\n 1: {a}\n 2: hint \"x\"\n}\n",
     {Error(2, "Characters between \":\" and \"{\" are not allowed? Maybe you forget \"{}\"?")}},
    {"CaseElseInAValueList", "case (_x) {\n 1,\n Else: {a}\n}\n",
     {Error(2, "\"else\" can not be combined with multible conditions in a case-statement")}},
    {"CaseArmBodyDiagnosticOnItsLine", "case (_x) {\n 1: {\n\n  if () {b}\n }\n}\n",
     {Warning(3, "Warn: if-construct with zero-length condition", -2)}},

    // Exact lines after comments and earlier constructs.
    {"KeywordAfterACommentAndSeveralConstructs",
     "/* header\n   comment */\nif (a) {\n  x\n}\nwhile (b) { y }\nfor (a; b) {\n}\n",
     {Error(6, "for-construct has only 2 conditions; need 3")}},
    {"KeywordAtLineStartInsideNestedBodies",
     "if (a) {\n  while (b) {\n    x\n  }\n  if (c) { y } /* note\n  */\nif {\n}\n}\n",
     {Error(6, "if-construct without condition"), Warning(6, "Warn: if-construct with zero-length condition", -2)}},
    {"KeywordJoinedToAnEarlierLineByAComment", "a /* x\n\n */ if () {x}\n",
     {Warning(2, "Warn: if-construct with zero-length condition", -2)}},
    {"ConstructFarDownAfterManyComments", AfterManyComments("if () {z}\n"),
     {Warning(1020, "Warn: if-construct with zero-length condition", -2)}},
    {"StringFarDownAfterManyComments", AfterManyComments("\"\n"), {Error(1020, "unclosed Stringliteral")}},
    {"DiagnosticsInsideBodiesAndAfterThem", "while (a) {\n\n  if () {x}\n}\nif () {y}\n",
     {Warning(2, "Warn: if-construct with zero-length condition", -2),
      Warning(4, "Warn: if-construct with zero-length condition", -2)}},
};

void PrintTo(const TDiagnosed &row, std::ostream *os) { *os << row.Name; }

class Diagnosed : public testing::TestWithParam<TDiagnosed> {};

// Compile must fail exactly when an error (kind 1) is expected; warnings alone still succeed.
TEST_P(Diagnosed, ReportsExactlyTheseDiagnostics) {
    TKRELCompiler compiler;
    const bool ok = compiler.Compile(TLineList::FromText(GetParam().Source));
    EXPECT_EQ(compiler.Messages(), GetParam().Expected);
    bool anyError = false;
    for (const TKRELErrorMessage &message : GetParam().Expected)
        anyError = anyError || message.Kind == 1;
    EXPECT_EQ(ok, !anyError);
    if (!ok) {
        // After a failure at most the two header lines remain, so no half-translated output can be
        // written.
        EXPECT_LE(compiler.Compiled().Count(), 2u) << "a failed compilation keeps no translated line";
    }
}

INSTANTIATE_TEST_SUITE_P(Compile, Diagnosed, testing::ValuesIn(kDiagnosed),
                         [](const testing::TestParamInfo<TDiagnosed> &info) { return info.param.Name; });

TEST(Compile, WarningsKeepTheTranslation) {
    TKRELCompiler compiler;
    // A for with four parts warns and uses the first three: a before the loop, b as the test, c as
    // the step; d is dropped.
    ASSERT_TRUE(compiler.Compile(TLineList::FromText("for (a; b; c; d) {x}\n")));
    EXPECT_EQ(Body(compiler), WithCrLf("a\n?( b): goto \"for1\"\ngoto \"endFor1\"\n#for1\n\tx\n c\n"
                                       "?( b): goto \"for1\"\n#endFor1\n"));
    ASSERT_TRUE(compiler.Compile(TLineList::FromText("if () {x}\n")));
    // An empty if condition still translates, as ?().
    EXPECT_EQ(Body(compiler), WithCrLf("?(): goto \"if1\"\ngoto \"endif1\"\n#if1\n\tx\n#endif1\n"));
}

TEST(Compile, ANewCompilationForgetsTheOldDiagnostics) {
    TKRELCompiler compiler;
    // The error from this run must not survive into the next one.
    EXPECT_FALSE(compiler.Compile(TLineList::FromText("}\n")));
    EXPECT_TRUE(compiler.Compile(TLineList::FromText("x\n")));
    EXPECT_TRUE(compiler.Messages().empty());
}

TEST(ErrorListLine, ShowsKindCodeFileLineAndText) {
    // The 0-based line is shown plus one, so 11 appears as (12), after ERROR or WARN and the code.
    // An empty file name leaves only the parentheses.
    EXPECT_EQ(ErrorListLine(Error(11, "Unclosed Block"), "test.krel"), "[ERROR -1] test.krel(12): Unclosed Block");
    EXPECT_EQ(ErrorListLine(Warning(2, "Warn: if-construct with zero-length condition", -2), ""),
              "[WARN -2] (3): Warn: if-construct with zero-length condition");
}

}  // namespace
