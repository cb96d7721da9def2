#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The labels of a script ("#name" lines that goto jumps to), as the label
// list shows them.

struct TSQSLabel {
    int32_t Line;      // from 1
    std::string Text;  // begins with "#"
    bool operator==(const TSQSLabel &) const = default;
};

// The label of one line: from the first "#" outside double-quoted strings
// and outside "/*" … "*/" comments of the line, up to the first blank, the
// start of a "//" comment or the line's end (a TAB does not end it). A "//"
// ends the scan anywhere, inside a string too. Empty when there is none.
std::string ExtractLabel(std::string_view line);

// The labels of the lines from line index fromLine (from 0) to the end of
// text, in line order; a lone "#" is no label. Lines are separated by CR LF,
// a lone CR or a lone LF, as the editor counts them.
std::vector<TSQSLabel> ScanLabels(std::string_view text, int fromLine);
// How many labels of a list in line order lie above line index fromLine:
// after a change from that line on, these stay and the rest is scanned again.
std::size_t LabelsAbove(const std::vector<TSQSLabel> &labels, int fromLine);

// The list entry: the line number and ":", filled with blanks to six
// characters, then the label ("7:    #loop").
std::string LabelEntry(const TSQSLabel &label);
