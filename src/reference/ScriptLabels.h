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

// Brings labels up to date from line index fromLine (from 0) on: labels on
// that line and below are dropped, the lines from there to the end of text
// are scanned, and every label longer than the lone "#" is appended. Lines
// are separated by CR LF, a lone CR or a lone LF.
void RescanLabels(std::vector<TSQSLabel> &labels, std::string_view text, int fromLine);

// The list entry: the line number and ":", filled with blanks to six
// characters, then the label ("7:    #loop").
std::string LabelEntry(const TSQSLabel &label);
