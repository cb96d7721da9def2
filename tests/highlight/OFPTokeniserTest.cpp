/*
 * Traces single lines through the OFP tokeniser under a given file type and compares each token's
 * kind and text with an expected string. Any word that begins with "class", in any case, is a
 * keyword, but only when a file type is set. Since the tokeniser knows no comments, "//" comes out
 * as two symbols.
 */
#include <gtest/gtest.h>

#include "SynHighlighterOFP.h"
#include "Trace.h"

namespace {

struct TRow {
    const char *Name;
    const char *Line;
    TTextTyp Typ;
    const char *Trace;
};

void PrintTo(const TRow &row, std::ostream *os) { *os << row.Name; }

const TRow kRows[] = {
    {"EmptyLine", "", ttSQM, ""},
    {"ClassKeyword", "class Mission", ttSQM, "<Key>class</Key><Space> </Space><Word>Mission</Word>"},
    {"AnyWordStartingWithClassIsTheKeyword", "classes[]={1,2};", ttCPP,
     "<Key>classes</Key><Symbol>[</Symbol><Symbol>]</Symbol><Symbol>=</Symbol><Symbol>{</Symbol><Number>1</Number>"
     "<Symbol>,</Symbol><Number>2</Number><Symbol>}</Symbol><Symbol>;</Symbol>"},
    {"ClassIgnoresCase", "Class_x", ttEXT, "<Key>Class_x</Key>"},
    {"NoKeywordWithoutAFileType", "class", ttNone, "<Word>class</Word>"},
    {"DoubleEquals", "x==1", ttSQM, "<Word>x</Word><Symbol>==</Symbol><Number>1</Number>"},
    {"NoComments", "// note", ttCPP, "<Symbol>/</Symbol><Symbol>/</Symbol><Space> </Space><Word>note</Word>"},
    {"ExponentNumber", "1.5e-3", ttSQM, "<Number>1.5e-3</Number>"},
    {"UnterminatedString", "\"abc", ttSQM, "<String>\"abc</String>"},
    {"UnknownCharacters", "'\xff", ttSQM, "<Unknown>'</Unknown><Unknown>\xff</Unknown>"},
};

class OFPTrace : public testing::TestWithParam<TRow> {};

TEST_P(OFPTrace, GivesTheseTokens) {
    TSynOFPSyn h;
    h.TextTyp = GetParam().Typ;
    // The OFP tokeniser keeps no state between lines: setting 1 changes nothing, and LineState
    // reads 3 after every row.
    h.SetLineState(1);  // accepted, and without effect
    EXPECT_EQ(TraceLine(h, GetParam().Line, kOFPNames), GetParam().Trace);
    EXPECT_EQ(h.LineState(), 3);
}

INSTANTIATE_TEST_SUITE_P(OFP, OFPTrace, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<TRow> &info) { return info.param.Name; });

}  // namespace
