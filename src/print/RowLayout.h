#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "PrintMeasure.h"
#include "PrintSource.h"

// A piece of one style on a printed row: the bytes [Start, End) of the line,
// with no tab among them, starting X device units right of the row's start.
struct TPrintRun {
    uint32_t Start = 0;
    uint32_t End = 0;
    uint8_t Style = 0;  // index into the source's styles
    double X = 0;
    double Width = 0;
};

// Places document text on rows: where a line breaks when it is wider than
// the text area, and where each run of one style stands. A tab advances to
// the next multiple of the tab width in spaces, counted from the row's start.
// Widths come from the measure, once per byte value and style.
class TRowLayout {
public:
    // With highlight off every byte is measured and printed in style 0.
    TRowLayout(TPrintMeasure &measure, const std::vector<TPrintStyle> &styles, int tabWidth, bool highlight);

    // Where the row that starts at start ends when rows are width wide: at
    // the line's end if the rest fits; otherwise after the last blank that
    // fits, or before the first byte that does not fit when the row has no
    // blank. A row always takes at least one byte. styles may be empty
    // (every byte style 0).
    std::size_t RowEnd(std::string_view line, const std::vector<uint8_t> &styles, std::size_t start,
                       double width);
    // The runs of the bytes [start, end) of the line.
    void Runs(std::string_view line, const std::vector<uint8_t> &styles, std::size_t start, std::size_t end,
              std::vector<TPrintRun> &runs);
    // The width of a text in style 0, without tabs (line numbers).
    double TextWidth(std::string_view text);

private:
    uint8_t StyleAt(const std::vector<uint8_t> &styles, std::size_t i) const;
    double Advance(uint8_t style, unsigned char c);
    double NextTabStop(double x) const;

    TPrintMeasure &FMeasure;
    const std::vector<TPrintStyle> &FStyles;
    bool FHighlight;
    double FTabStop;
    // Advances by style bits and byte value, measured when first needed (negative: not yet).
    std::array<std::array<double, 256>, 16> FAdvances;
};
