#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PrintSettings.h"

class TPrintMeasure;

// One printed line of a header or footer: its items, in list order, and the
// height of its tallest font.
struct THeaderFooterLine {
    int32_t Number = 1;
    double Height = 0;
    std::vector<const THeaderFooterItem *> Items;
};

// The lines of a header or footer that hold items, by ascending line number.
// Line numbers without items take no room, so a layout file that names line
// 1000000 prints one line, not a page of blank ones.
std::vector<THeaderFooterLine> HeaderFooterLines(const TSynEditPrintHeaderFooter &part, TPrintMeasure &measure);

// The height of the band around the lines: the lines and the internal margin
// above and below them; 0 without lines.
double BandHeight(const std::vector<THeaderFooterLine> &lines, double internalMargin);

// A page number as printed: upper-case roman numerals when asked and the
// number lies in 1 to 3999, decimal otherwise (a huge page offset must not
// print a million "M"s).
std::string PageNumberText(int64_t number, bool roman);
