/*
 * Breaks a document line into printed rows and cuts each row into runs of one style, placed in
 * device units from the row's start. Each byte's advance is measured once per style bits and byte
 * value and then cached, and tabs jump to multiples of FTabStop. RowEnd decides where a row ends,
 * and Runs is then called on the [start, end) it gave. Both start x at 0, so they agree on every
 * tab stop of the row.
 */
#include "RowLayout.h"

#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Widths are sums of many advances; a row that fits exactly must not break.
constexpr double kSlack = 1e-6;

}  // namespace

TRowLayout::TRowLayout(TPrintMeasure &measure, const std::vector<TPrintStyle> &styles, int tabWidth, bool highlight)
    : FMeasure(measure), FStyles(styles), FHighlight(highlight) {
    // The cache must be marked as unmeasured before the first Advance call just below.
    for (auto &table : FAdvances)
        table.fill(-1);
    // With tab width 8 and a 5-unit blank, a stop falls every 40 units; a tab width of 0 or less
    // counts as 1.
    FTabStop = (tabWidth > 0 ? tabWidth : 1) * Advance(0, ' ');
    if (!(FTabStop > 0))
        FTabStop = 1;  // a font without a measurable blank still moves on at a tab
}

uint8_t TRowLayout::StyleAt(const std::vector<uint8_t> &styles, std::size_t i) const {
    // Highlight off, a styles list shorter than the line, or an index past the style table all
    // fall back to style 0.
    if (!FHighlight || i >= styles.size() || styles[i] >= FStyles.size())
        return 0;
    return styles[i];
}

double TRowLayout::Advance(uint8_t style, unsigned char c) {
    const TFontStyles bits = style < FStyles.size() ? FStyles[style].Style & fsAll : 0;
    double &advance = FAdvances[bits][c];
    if (advance < 0)
        advance = FMeasure.CharWidth(bits, c);
    return advance;
}

// From x = 12 the next stop is 40; from exactly 40 it is 80, and kSlack makes a sum just under 40
// count as 40.
double TRowLayout::NextTabStop(double x) const { return (std::floor(x / FTabStop + kSlack) + 1) * FTabStop; }

std::size_t TRowLayout::RowEnd(std::string_view line, const std::vector<uint8_t> &styles, std::size_t start,
                               double width) {
    double x = 0;
    std::size_t afterBlank = 0;  // the end of a row broken after the last blank so far; 0 for none
    for (std::size_t i = start; i < line.size(); ++i) {
        const char c = line[i];
        const double next = c == '\t' ? NextTabStop(x) : x + Advance(StyleAt(styles, i), static_cast<unsigned char>(c));
        // The i > start test keeps the first byte even when it alone is wider than the row. With
        // width 30 and bytes 10 units wide, in "ab cd" the blank ends at 30 and fits, but "c"
        // would end at 40, so the row is "ab " and ends at 3.
        if (next > width + kSlack && i > start) {
            if (IsBlank(c))
                return i + 1;  // a blank that does not fit ends the row unseen
            return afterBlank > start ? afterBlank : i;
        }
        if (IsBlank(c))
            afterBlank = i + 1;
        x = next;
    }
    return line.size();
}

void TRowLayout::Runs(std::string_view line, const std::vector<uint8_t> &styles, std::size_t start, std::size_t end,
                      std::vector<TPrintRun> &runs) {
    runs.clear();
    double x = 0;
    for (std::size_t i = start; i < end && i < line.size(); ++i) {
        if (line[i] == '\t') {
            x = NextTabStop(x);
            continue;
        }
        const uint8_t style = StyleAt(styles, i);
        // A tab's index is skipped, so the byte after a tab never extends the previous run and
        // always starts a new run at the tab stop.
        if (runs.empty() || runs.back().End != i || runs.back().Style != style)
            runs.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i), style, x, 0});
        const double advance = Advance(style, static_cast<unsigned char>(line[i]));
        runs.back().End = static_cast<uint32_t>(i + 1);
        runs.back().Width += advance;
        x += advance;
    }
}

double TRowLayout::TextWidth(std::string_view text) {
    double width = 0;
    for (char c : text)
        width += Advance(0, static_cast<unsigned char>(c));
    return width;
}
