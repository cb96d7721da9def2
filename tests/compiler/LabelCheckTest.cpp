// The SQS label check: jumps against labels, in plain scripts and in the
// output of the compiler, where findings name the KREL source line.

#include <gtest/gtest.h>

#include "KRELCompiler.h"
#include "SQSLabelCheck.h"

namespace {

TKRELErrorMessage Missing(int32_t line, const std::string &label) {
    return {line, 2, -1, "jump to undefined label \"" + label + "\""};
}
// This finding is reported when a jump's name matches a label only if letter case is ignored; the
// message gives the label's own spelling with its "#".
TKRELErrorMessage CaseDiffers(int32_t line, const std::string &jump, const std::string &label) {
    return {line, 2, -1, "jump to label \"" + jump + "\", which is defined as \"#" + label + "\""};
}
TKRELErrorMessage Twice(int32_t line, const std::string &label, int first) {
    return {line, 2, -1, "label \"" + label + "\" is defined twice (first on line " + std::to_string(first) + ")"};
}

// One table row holds a test name, the text to check, and the findings in the exact order the
// check must return them.
struct TChecked {
    const char *Name;
    std::string Script;  // "\n" between lines unless a row says otherwise
    std::vector<TKRELErrorMessage> Expected;
};

// A thousand labels, each with its jump, then one label again and a jump to
// one past the last: many more names than the label table starts with.
std::string ThousandLabels() {
    std::string script;
    for (int i = 0; i < 1000; ++i)
        script += "#l" + std::to_string(i) + "\ngoto \"l" + std::to_string(i) + "\"\n";
    return script + "#L500\ngoto \"l1000\"\n";
}

// These rows are plain scripts. They show that a jump may come before its label, that "goto" is
// recognised in any letter case, and that lone CR, LF and CR LF each end a line.
const TChecked kScripts[] = {
    {"JumpBeforeAndAfterItsLabel", "goto \"loop\"\n#loop\nhint \"x\"\ngoto \"loop\"\n", {}},
    {"JumpToMissingLabel", "#start\ngoto \"nowhere\"\n", {Missing(1, "nowhere")}},
    {"JumpsAfterConditionsAndSemicolons",
     "? _a > 1 : _b = 1; goto \"end\"\n?_x==2: goto \"gone\"\n\t? c: goto\"end\"\n#end\n", {Missing(1, "gone")}},
    {"JumpsInsideCodeBraces", "? c : if (a) then {goto \"a\"} else {Goto \"b\"}\n#a\n", {Missing(0, "b")}},
    {"LetterCaseOnlyDiffers", "#Loop\ngoto \"loop\"\nGOTO \"LOOP\"\ngoto \"Loop\"\n",
     {CaseDiffers(1, "loop", "Loop"), CaseDiffers(2, "LOOP", "Loop")}},
    {"LabelDefinedTwiceInAnyCase", "#a\nx\n  # A\n#b\n", {Twice(2, "A", 1)}},
    {"LabelsWithBlanksAndTextAfterTheName", "# EOF\n\t#next ; note\ngoto \"EOF\"\ngoto \"next\"\n", {}},
    {"StringsAndCommentLinesHoldNoJumps",
     "hint \"goto \"\"x\"\"\"\n; goto \"y\"\n  ;? a : goto \"z\"\n? a : \"goto checkacc\"\n", {}},
    {"NonLiteralJumpsAreSkipped",
     "goto _return\n? a: goto format [\"c_%1\", _i]\n_mygoto \"x\"\ngotox \"y\"\ngoto \"unclosed\n", {}},
    {"EveryKindOfLineBreak", "goto \"a\"\r#b\r\ngoto \"c\"\n", {Missing(0, "a"), Missing(2, "c")}},
    {"ByteOrderMarkBeforeTheFirstLabel", "\xEF\xBB\xBF#start\ngoto \"start\"\n", {}},
    {"ThousandLabels", ThousandLabels(), {Twice(2000, "L500", 1001), Missing(2001, "l1000")}},
    {"FindingsInLineOrder", "goto \"x\"\n#a\n#a\ngoto \"y\"\n", {Missing(0, "x"), Twice(2, "a", 2), Missing(3, "y")}},
};

const TChecked kCompiled[] = {
    // Jumps of the source's own lines between constructs, and a label of the
    // source that the compiler also generates.
    {"JumpsInBodiesAndAGeneratedLabelDefinedAgain",
     "#loop\nif (a) {\n  goto \"loop\"\n} else {\n  goto \"lop\"\n}\n#if1\ngoto \"endif1\"\n",
     {Missing(4, "lop"), Twice(6, "if1", 2)}},
    {"LinesAfterCommentsAndInsideCaseArms",
     "/* one\n two */ goto \"a\"\ncase (_x) {\n 1: {\n  x\n  goto \"b\"\n }\n else { goto \"case_end1\" }\n}\n",
     {Missing(1, "a"), Missing(5, "b")}},
};

// Lets gtest print a row by its name alone instead of dumping the struct's bytes.
void PrintTo(const TChecked &row, std::ostream *os) { *os << row.Name; }

class LabelCheck : public testing::TestWithParam<TChecked> {};

TEST_P(LabelCheck, FindsExactlyThese) { EXPECT_EQ(CheckSQSLabels(GetParam().Script), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Script, LabelCheck, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<TChecked> &info) { return info.param.Name; });

class CompiledLabelCheck : public testing::TestWithParam<TChecked> {};

TEST_P(CompiledLabelCheck, FindsExactlyTheseOnSourceLines) {
    TKRELCompiler compiler;
    // Compilation must succeed, or there is no output whose lines could be mapped back to the
    // source.
    ASSERT_TRUE(compiler.Compile(TLineList::FromText(GetParam().Script)));
    EXPECT_EQ(CheckCompiledLabels(compiler), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Compiled, CompiledLabelCheck, testing::ValuesIn(kCompiled),
                         [](const testing::TestParamInfo<TChecked> &info) { return info.param.Name; });

TEST(CompiledLabelCheck, EveryOutputLineHasItsSourceLine) {
    TKRELCompiler compiler;
    ASSERT_TRUE(compiler.Compile(TLineList::FromText("a\nwhile (b) {\n  c\n}\nfor (d; e; f) { g }\n")));
    const int32_t expected[] = {0, 0, 0, 1, 1, 1, 2, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4};
    // The count is checked first so that the loop below cannot index past the compiled output.
    ASSERT_EQ(compiler.Compiled().Count(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(compiler.SourceLineOfCompiled(i), expected[i]) << compiler.Compiled()[i];
}

}  // namespace
