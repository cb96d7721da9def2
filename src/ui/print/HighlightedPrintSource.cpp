/*
 * Gives a print job each line's characters as indices into a table of print styles taken from the
 * document's tokeniser. The constructor copies the colours and font styles of every tokeniser
 * attribute into that table, after a plain style at index 0. LineStyles writes one index per
 * character; when the tokeniser carries state from line to line, the start states of all earlier
 * lines are worked out once, in order, and kept, so each line is tokenised from its own stored
 * start state.
 */
#include "HighlightedPrintSource.h"

#include <algorithm>

#include "SynCustomHighlighter.h"

THighlightedPrintSource::THighlightedPrintSource(TLineList lines, TSynCustomHighlighter *highlighter)
    : FLines(std::move(lines)), FHighlighter(highlighter), FStyles(1) {
    if (!FHighlighter)
        return;
    for (const TSynHighlighterAttributes *attribute : FHighlighter->Attributes())
        FStyles.push_back({attribute->Foreground(), attribute->Background(), attribute->Style()});
    // The first line always starts in the tokeniser's normal state.
    FStartStates.push_back(TSynCustomHighlighter::kNormalState);
}

void THighlightedPrintSource::LineStyles(std::size_t index, std::vector<uint8_t> &styles) {
    // Every character starts unstyled, which is the whole answer when there is no tokeniser.
    styles.assign(FLines[index].size(), 0);
    if (!FHighlighter)
        return;
    if (FHighlighter->HasLineStates())
        while (FStartStates.size() <= index)
            Tokenise(FStartStates.size() - 1, nullptr);
    Tokenise(index, &styles);
}

void THighlightedPrintSource::Tokenise(std::size_t index, std::vector<uint8_t> *styles) {
    const bool states = FHighlighter->HasLineStates();
    // Without line states each line is tokenised from the normal state, independent of the lines
    // before it.
    FHighlighter->SetLineState(states ? FStartStates[index] : TSynCustomHighlighter::kNormalState);
    const auto &attributes = FHighlighter->Attributes();
    for (FHighlighter->StartLine(FLines[index]); !FHighlighter->AtLineEnd(); FHighlighter->NextToken()) {
        if (!styles)
            continue;
        const auto found = std::find(attributes.begin(), attributes.end(), FHighlighter->TokenStyle());
        // A token's style is its attribute's position in the list plus one, matching the table
        // built in the constructor; a token whose attribute is not in the list gets the plain
        // style 0.
        const auto style = static_cast<uint8_t>(found == attributes.end() ? 0 : found - attributes.begin() + 1);
        // Both ends are clamped to the line's length, so a token reported past the end of the line
        // cannot write outside the buffer.
        const std::size_t start = std::min(FHighlighter->TokenStart(), styles->size());
        const std::size_t end = std::min(start + FHighlighter->TokenText().size(), styles->size());
        std::fill(styles->begin() + static_cast<std::ptrdiff_t>(start), styles->begin() + static_cast<std::ptrdiff_t>(end),
                  style);
    }
    // Only the last line with a known start state adds a state, so tokenising an earlier line
    // again never stores a second entry.
    if (states && index + 1 == FStartStates.size())
        FStartStates.push_back(FHighlighter->LineState());
}
