/*
 * Checks the XML reader, which works in two stages. ReadText first splits the text into tokens,
 * each with a prefix: OT open tag, CT close tag, ET empty-element tag, TX text, CD CDATA. It then
 * builds a tree of nodes under a root named "root". The tests query that tree through ChildNamed,
 * Children, AttributeNamed and CollectNamed, and ReadFile loads from disk and reports failure
 * through its Error field.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "XmlTree.h"

namespace {

// One tokenizer case: its name, the input text, and the tokens expected.
struct TSplit {
    const char *Name;
    const char *Text;  // "\n" stands for CR LF
    std::vector<std::string> Tokens;
};

// With this overload, gtest prints only the case name when a parameter is shown.
void PrintTo(const TSplit &row, std::ostream *os) { *os << row.Name; }

// A CR LF inside text or a tag becomes one blank, and the indentation around it is kept, which
// gives "hello   world". Inside CDATA, CR LF becomes "\n " and a tab "\t ". A "<" with no ">"
// after it is dropped and splits the text into two runs.
const TSplit kSplits[] = {
    {"TagsAndText", "<a x=\"1\">hi</a>", {"OT:a x=\"1\"", "TX:hi", "CT:a"}},
    {"TextOverALineBreakKeepsItsIndentation", "<a>  hello\n  world </a>", {"OT:a", "TX:hello   world", "CT:a"}},
    {"BlanksBetweenTagsAreNoText", "<a>\n  <b/>\n</a>\n", {"OT:a", "ET:b/", "CT:a"}},
    {"TagOverLinesAndTabs", "<a\n\tx=\"1\" >", {"OT:a  x=\"1\""}},
    {"CDATAInAnyCaseKeepsMarkupAndConvertsBreaks", "<a><![cdata[x<y\n\tz]]></a>", {"OT:a", "CD:x<y\\n \\t z", "CT:a"}},
    {"UnclosedCDATATakesTheRest", "<a><![CDATA[x</a>", {"OT:a", "CD:x</a>\\n "}},
    {"LessThanWithoutGreaterIsDropped", "a < b", {"TX:a", "TX:b"}},
    {"TrailingText", "<a/> tail ", {"ET:a/", "TX:tail"}},
    {"Empty", "  \n ", {}},
};

class XMLSplit : public testing::TestWithParam<TSplit> {};

// The "\n" in each row is expanded to CR LF before reading, so every case exercises the line-break
// handling.
TEST_P(XMLSplit, GivesTheseTokens) {
    std::string text;
    for (const char *c = GetParam().Text; *c; ++c)
        text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    TjanXMLTree tree("t");
    tree.ReadText(text);
    EXPECT_EQ(tree.Tokens, GetParam().Tokens);
}

INSTANTIATE_TEST_SUITE_P(XML, XMLSplit, testing::ValuesIn(kSplits),
                         [](const testing::TestParamInfo<TSplit> &info) { return info.param.Name; });

// The root is named "root" whatever name the constructor gets. A node's Text holds only its last
// text run, so A has "Z", not "X". An empty element has empty text and a Parent pointing back to
// its container.
TEST(XMLTree, TextIsTheLastRunAndEmptyElementsHaveNone) {
    TjanXMLTree tree("SQSComrefXML");
    tree.ReadText("<A>X<B></B>Z</A>");
    EXPECT_EQ(tree.Name, "root");
    const TjanXMLNode *a = tree.ChildNamed("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Text, "Z");
    ASSERT_EQ(a->Children().size(), 1u);
    EXPECT_EQ(a->Children()[0]->Text, "");
    EXPECT_EQ(a->Children()[0]->Parent, a);
    EXPECT_FALSE(a->CDATA);
}

// Only double-quoted values are kept, so b='2' is dropped. Blanks around "=" are allowed, and
// p="1"q="2" still splits into two attributes without a blank between them.
TEST(XMLTree, AttributesOnlyWithDoubleQuotesAndBlanksAroundEquals) {
    TjanXMLTree tree("t");
    tree.ReadText("<n  a = \"x y\" b='2' c=\"3\"/><m p=\"1\"q=\"2\"></m>");
    const TjanXMLNode *n = tree.ChildNamed("n");
    ASSERT_NE(n, nullptr) << "the empty-element tag keeps no slash in its name";
    ASSERT_EQ(n->Attributes().size(), 1u);
    EXPECT_EQ(n->AttributeNamed("a")->Value, "x y");
    const TjanXMLNode *m = tree.ChildNamed("m");
    ASSERT_EQ(m->Attributes().size(), 2u);
    EXPECT_EQ(m->AttributeNamed("q")->Value, "2");
}

// Matches come in pre-order, and a match nested inside another match is collected too.
TEST(XMLTree, CollectNamedIsPreOrderAndFindsNestedMatches) {
    TjanXMLTree tree("t");
    tree.ReadText("<R><C id=\"outer\"><C id=\"inner\"/></C><D><C id=\"underD\"/></D></R>");
    std::vector<TjanXMLNode *> found;
    tree.ChildNamed("R")->CollectNamed("C", found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->AttributeNamed("id")->Value, "outer");
    EXPECT_EQ(found[1]->AttributeNamed("id")->Value, "inner");
    EXPECT_EQ(found[2]->AttributeNamed("id")->Value, "underD");
}

// The declaration becomes the parent of the element that follows it. After the unmatched closers,
// "after" sits at the top level beside the declaration.
TEST(XMLTree, DeclarationsNestAndSurplusClosersAreIgnored) {
    TjanXMLTree tree("t");
    tree.ReadText("<?xml version=\"1.0\"?><top/></x></y><after/>");
    ASSERT_EQ(tree.Children().size(), 2u);
    const TjanXMLNode *declaration = tree.Children()[0].get();
    EXPECT_EQ(declaration->Name, "?xml");
    EXPECT_EQ(declaration->AttributeNamed("version")->Value, "1.0");
    EXPECT_NE(declaration->ChildNamed("top"), nullptr);
    EXPECT_EQ(tree.Children()[1]->Name, "after");
}

// The view is 13 bytes long and includes a NUL, and the text after the NUL is ignored. Building
// again from the same tokens leaves one "a" child, not two.
TEST(XMLTree, BuildingAgainGivesTheSameTreeAndNulEndsTheText) {
    TjanXMLTree tree("t");
    tree.ReadText(std::string_view("<a>x</a>\0<b/>", 13));
    tree.BuildFromTokens();
    ASSERT_EQ(tree.Children().size(), 1u);
    EXPECT_EQ(tree.ChildNamed("a")->Text, "x");
}

// 200000 open tags are never closed, yet each still becomes a node that CollectNamed finds.
TEST(XMLTree, DeepNestingNeitherOverflowsNorLeaks) {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "<a>";
    TjanXMLTree tree("t");
    tree.ReadText(text);
    std::vector<TjanXMLNode *> found;
    tree.CollectNamed("a", found);
    EXPECT_EQ(found.size(), 200000u);
}

// A successful read converts to true. A missing file gives the system's error text in Error and
// leaves the tree with no children, clearing what the earlier read built.
TEST(XMLTree, ReadFileReportsWhyAndLeavesTheTreeEmpty) {
    TTempDir dir;
    WriteTestFile(dir / "r.xml", "<a>x</a>");
    TjanXMLTree tree("t");
    ASSERT_TRUE(tree.ReadFile(dir / "r.xml"));
    EXPECT_EQ(tree.ChildNamed("a")->Text, "x");
    EXPECT_EQ(tree.ReadFile(dir / "none.xml").Error, "No such file or directory");
    EXPECT_TRUE(tree.Children().empty());
}

}  // namespace
