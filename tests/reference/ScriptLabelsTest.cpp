// The labels of a script as the label list shows them.

#include <gtest/gtest.h>

#include "ScriptLabels.h"

namespace {

TEST(ScriptLabels, LabelOfOneLine) {
    const struct {
        const char *line;
        const char *label;
    } rows[] = {
        {"#loop", "#loop"},
        {"   #loop ; comment", "#loop"},
        {"#a\tb c", "#a\tb"},                       // a TAB does not end it
        {"_s = \"go #no\" #yes", "#yes"},           // not inside a string
        {"\"unclosed #no", ""},
        {"/* #no */ #yes", "#yes"},                 // not inside a comment of the line
        {"/* #no */", ""},
        {"#a//comment", "#a"},                      // ends before the first slash
        {"#a/", "#a/"},
        {"#a/*b*/", "#a/*b*/"},                     // a label runs to a blank
        {"// #no", ""},
        {"\"// #no\" #no", ""},                     // "//" ends the scan inside a string too
        {"#", "#"},
        {"hint \"a\" ; no label", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ExtractLabel(row.line), row.label) << row.line;
}

std::vector<TSQSLabel> Scan(std::string_view text, int from = 0) { return ScanLabels(text, from); }

TEST(ScriptLabels, ListFromTheWholeText) {
    EXPECT_EQ(Scan("#start\r\nhint \"x\"\r\n#\r\n\r\n  #end"),
              (std::vector<TSQSLabel>{{1, "#start"}, {5, "#end"}}));  // a lone "#" is no label
    // Every kind of line break counts one line, as the editor counts them.
    EXPECT_EQ(Scan("#a\n#b\r#c\r\n\n#d"), (std::vector<TSQSLabel>{{1, "#a"}, {2, "#b"}, {3, "#c"}, {5, "#d"}}));
    EXPECT_EQ(Scan(""), std::vector<TSQSLabel>{});
    EXPECT_EQ(Scan("#a\r\n"), (std::vector<TSQSLabel>{{1, "#a"}}));
}

// After a change from a line on, the labels above it stay and the lines from
// it to the end are scanned again.
TEST(ScriptLabels, ScanFromALineAndTheLabelsAboveIt) {
    EXPECT_EQ(Scan("#new1\r\n#new2\r\n\r\n#new4", 1), (std::vector<TSQSLabel>{{2, "#new2"}, {4, "#new4"}}));
    EXPECT_EQ(Scan("#a\r\n#b", 7), std::vector<TSQSLabel>{});  // past the end
    EXPECT_EQ(Scan("#a", -3), (std::vector<TSQSLabel>{{1, "#a"}}));
    const std::vector<TSQSLabel> labels{{1, "#a"}, {2, "#b"}, {9, "#c"}};
    EXPECT_EQ(LabelsAbove(labels, 0), 0u);
    EXPECT_EQ(LabelsAbove(labels, 1), 1u);
    EXPECT_EQ(LabelsAbove(labels, 8), 2u);
    EXPECT_EQ(LabelsAbove(labels, 9), 3u);
}

TEST(ScriptLabels, EntriesPadTheLineNumberToSixCharacters) {
    EXPECT_EQ(LabelEntry({7, "#a"}), "7:    #a");
    EXPECT_EQ(LabelEntry({12345, "#a"}), "12345:#a");
    EXPECT_EQ(LabelEntry({123456, "#a"}), "123456:#a");
}

}  // namespace
