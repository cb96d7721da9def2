#pragma once

#include <vector>

#include "LineList.h"
#include "PrintSource.h"

class TSynCustomHighlighter;

// A document's lines as a print job sees them, styled by the document's
// tokeniser with the colours and font styles its attributes have when the
// job starts. The tokeniser is shared with the document's editor, so every
// line is tokenised from its own stored start state: the editor may restyle
// between two calls.
class THighlightedPrintSource : public TPrintSource {
public:
    // highlighter: none for plain text; it must outlive the source.
    THighlightedPrintSource(TLineList lines, TSynCustomHighlighter *highlighter);

    std::size_t LineCount() const override { return FLines.Count(); }
    std::string_view Line(std::size_t index) const override { return FLines[index]; }
    void LineStyles(std::size_t index, std::vector<uint8_t> &styles) override;
    const std::vector<TPrintStyle> &Styles() const override { return FStyles; }

private:
    // Tokenises a line from its start state, filling styles when given, and
    // keeps the state the next line starts in.
    void Tokenise(std::size_t index, std::vector<uint8_t> *styles);

    TLineList FLines;
    TSynCustomHighlighter *FHighlighter;
    std::vector<TPrintStyle> FStyles;  // 0: text without a style; then one per attribute
    std::vector<uint8_t> FStartStates;  // of the lines tokenised so far, and the one after them
};
