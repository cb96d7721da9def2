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

std::vector<TSQSLabel> Scan(std::string_view text, int from = 0, std::vector<TSQSLabel> labels = {}) {
    RescanLabels(labels, text, from);
    return labels;
}

TEST(ScriptLabels, ListFromTheWholeText) {
    EXPECT_EQ(Scan("#start\r\nhint \"x\"\r\n#\r\n\r\n  #end"),
              (std::vector<TSQSLabel>{{1, "#start"}, {5, "#end"}}));  // a lone "#" is no label
    // Every kind of line break counts one line, as the editor counts them.
    EXPECT_EQ(Scan("#a\n#b\r#c\r\n\n#d"), (std::vector<TSQSLabel>{{1, "#a"}, {2, "#b"}, {3, "#c"}, {5, "#d"}}));
    EXPECT_EQ(Scan(""), std::vector<TSQSLabel>{});
    EXPECT_EQ(Scan("#a\r\n"), (std::vector<TSQSLabel>{{1, "#a"}}));
}

// Labels above the first line scanned stay as they are; those on it and
// below are found again.
TEST(ScriptLabels, RescanKeepsTheLabelsAbove) {
    const std::vector<TSQSLabel> before{{1, "#kept"}, {2, "#old"}, {3, "#gone"}};
    EXPECT_EQ(Scan("#new1\r\n#new2\r\n\r\n#new4", 1, before),
              (std::vector<TSQSLabel>{{1, "#kept"}, {2, "#new2"}, {4, "#new4"}}));
    // Starting past the end only drops what lies there.
    EXPECT_EQ(Scan("#a\r\n#b", 7, before), before);
    EXPECT_EQ(Scan("#a", -3, before), (std::vector<TSQSLabel>{{1, "#a"}}));
}

TEST(ScriptLabels, EntriesPadTheLineNumberToSixCharacters) {
    EXPECT_EQ(LabelEntry({7, "#a"}), "7:    #a");
    EXPECT_EQ(LabelEntry({12345, "#a"}), "12345:#a");
    EXPECT_EQ(LabelEntry({123456, "#a"}), "123456:#a");
}

}  // namespace
