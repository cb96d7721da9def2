/*
 * Groups a header's or footer's items into printed lines by line number, sizes the band those
 * lines fill, and spells page numbers in decimal or roman numerals. The lines hold pointers into
 * the items of part, so they stay valid only while those items are unchanged.
 */
#include "HeaderFooter.h"

#include <algorithm>
#include <map>

#include "PrintMeasure.h"

std::vector<THeaderFooterLine> HeaderFooterLines(const TSynEditPrintHeaderFooter &part, TPrintMeasure &measure) {
    // The map keeps the lines sorted by line number and starts each new line at height 0, so the
    // max below keeps the tallest font.
    std::map<int32_t, THeaderFooterLine> byNumber;
    for (const THeaderFooterItem &item : part.Items) {
        THeaderFooterLine &line = byNumber[item.LineNumber];
        line.Number = item.LineNumber;
        line.Height = std::max(line.Height, measure.FontHeight(item.Font));
        line.Items.push_back(&item);
    }
    std::vector<THeaderFooterLine> lines;
    lines.reserve(byNumber.size());
    for (auto &entry : byNumber)
        lines.push_back(std::move(entry.second));
    return lines;
}

double BandHeight(const std::vector<THeaderFooterLine> &lines, double internalMargin) {
    if (lines.empty())
        return 0;
    // A negative internal margin counts as 0: two lines of 10 and 12 with a margin of 3 give 6 +
    // 22 = 28.
    double height = 2 * std::max(internalMargin, 0.0);
    for (const THeaderFooterLine &line : lines)
        height += line.Height;
    return height;
}

namespace {

std::string RomanNumber(int64_t number) {
    static const std::pair<int, const char *> kDigits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"},   {40, "XL"},  {10, "X"},  {9, "IX"},   {5, "V"},   {4, "IV"}, {1, "I"},
    };
    std::string text;
    // Takes values greedily from the largest: 1994 takes M, CM, XC and IV, giving MCMXCIV.
    for (const auto &[value, digits] : kDigits)
        for (; number >= value; number -= value)
            text += digits;
    return text;
}

}  // namespace

std::string PageNumberText(int64_t number, bool roman) {
    if (roman && number >= 1 && number <= 3999)
        return RomanNumber(number);
    return std::to_string(number);
}
