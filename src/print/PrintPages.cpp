/*
 * Lays out a print job's pages without painting. The constructor measures the header and footer
 * bands, the row height and the line-number width, and takes the text width and rows per page from
 * the first page's frame. Paginate then breaks source lines into rows in budgeted steps, appending
 * to one vector that PageCount and Rows slice into pages of equal row count. Frame places the
 * bands and the text on each page from the margins converted to device units.
 */
#include "PrintPages.h"

#include <algorithm>
#include <cmath>

#include "PrintMeasure.h"
#include "PrintSource.h"

namespace {

// A page holds no more rows than this, however small the font.
constexpr int kMostRowsPerPage = 100000;

}  // namespace

TPrintPages::TPrintPages(const TPrintSettings &settings, TPrintSource &source, TPrintMeasure &measure,
                         const TPaper &paper)
    : FSettings(settings), FSource(source), FPaper(paper),
      FLayout(measure, source.Styles(), settings.TabWidth, settings.Highlight),
      FHeaderLines(HeaderFooterLines(settings.Header, measure)),
      FFooterLines(HeaderFooterLines(settings.Footer, measure)), FLineCount(source.LineCount()) {
    const double internal = Millimetres(mfHFInternalMargin);
    // Both bands are sized once; a band without items has height 0 and takes no room in Frame.
    FHeaderHeight = BandHeight(FHeaderLines, internal);
    FFooterHeight = BandHeight(FFooterLines, internal);
    const double rowHeight = measure.RowHeight();
    // A zero or negative row height becomes 1, so the row count below never divides by zero.
    FRowHeight = rowHeight > 0 ? rowHeight : 1;
    // With offset 0 and 120 lines the candidates are "1" and "120"; with offset -5 and 3 lines
    // they are "-4" and "-2".
    if (settings.LineNumbers) {
        // The widest number is the first or the last, with the offset's sign.
        FNumberWidth = std::max(FLayout.TextWidth(LineNumberText(0)),
                                FLayout.TextWidth(LineNumberText(FLineCount ? static_cast<uint32_t>(FLineCount - 1) : 0)));
        FNumberGap = FLayout.TextWidth(" ");
    }
    // Mirroring swaps the margins but keeps the width and height, so the first page's frame fixes
    // the text width and rows for every page.
    const TPageFrame first = Frame(0);
    FTextWidth = first.Text.Width;
    // The epsilon keeps a quotient such as 600 / 20 that comes out a hair under 30 from losing a
    // row. The count is then held between 1 and 100000.
    const double rows = std::floor(first.Text.Height / FRowHeight + 1e-9);
    FRowsPerPage = rows >= kMostRowsPerPage ? kMostRowsPerPage : rows >= 1 ? static_cast<int>(rows) : 1;
}

// Lengths from layout files or typed by the user may be anything finite; kept
// within ten metres, every position on the page stays a finite number.
double TPrintPages::Millimetres(TMarginField field) const {
    // For example, 25 mm at 300 dpi (about 11.81 dots per mm) is about 295 dots.
    return std::clamp(FSettings.Margins.Millimetres(field), -10000.0, 10000.0) * FPaper.DotsPerMM;
}

TPageFrame TPrintPages::Frame(int page) const {
    // Page indexes start at 0, so the odd indexes are the even-numbered pages, which mirror.
    const bool mirrored = FSettings.Margins.MirrorMargins && page % 2 == 1;
    const double inner = Millimetres(mfLeft) + Millimetres(mfGutter);
    const double bodyLeft = mirrored ? Millimetres(mfRight) : inner;
    const double bodyRight = FPaper.Width - (mirrored ? inner : Millimetres(mfRight));

    TPageFrame frame;
    frame.Header = {bodyLeft, Millimetres(mfHeader), bodyRight - bodyLeft, FHeaderHeight};
    frame.Footer = {bodyLeft, FPaper.Height - Millimetres(mfFooter) - FFooterHeight, bodyRight - bodyLeft,
                    FFooterHeight};
    double top = Millimetres(mfTop);
    double bottom = FPaper.Height - Millimetres(mfBottom);
    // Only a band that has items can push the text down or up.
    if (FHeaderHeight > 0)
        top = std::max(top, frame.Header.Bottom());
    if (FFooterHeight > 0)
        bottom = std::min(bottom, frame.Footer.Top);
    double textLeft = bodyLeft;
    if (FSettings.LineNumbers && FSettings.LineNumbersInMargin) {
        // In the margin, the numbers end one gap to the left of the text, which keeps its place.
        // As a column, they take the widest number's width, then a gap before the text.
        frame.NumbersRight = bodyLeft - FNumberGap;
    } else if (FSettings.LineNumbers) {
        frame.NumbersRight = bodyLeft + FNumberWidth;
        textLeft = frame.NumbersRight + FNumberGap;
    }
    frame.Text = {textLeft, top, bodyRight - textLeft, std::max(bottom - top, 0.0)};
    return frame;
}

bool TPrintPages::Paginate(std::size_t lineBudget) {
    // A budget of 0 still lays out one line, so repeated calls always finish.
    const std::size_t stop = std::min(FLineCount, FNextLine + std::max<std::size_t>(lineBudget, 1));
    const bool styled = FSettings.Wrap && FSettings.Highlight;  // styles change widths only where rows break
    for (; FNextLine < stop; ++FNextLine) {
        const auto line = static_cast<uint32_t>(FNextLine);
        const std::string_view text = FSource.Line(FNextLine);
        if (!FSettings.Wrap || text.empty()) {
            FRows.push_back({line, 0, static_cast<uint32_t>(text.size())});
            continue;
        }
        if (styled)
            FSource.LineStyles(FNextLine, FStyles);
        else
            FStyles.clear();
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = FLayout.RowEnd(text, FStyles, start, FTextWidth);
            FRows.push_back({line, static_cast<uint32_t>(start), static_cast<uint32_t>(end)});
            start = end;
        }
    }
    return Done();
}

int TPrintPages::PageCount() const {
    const std::size_t perPage = static_cast<std::size_t>(FRowsPerPage);
    // Ceiling division: 61 rows at 30 per page make 3 pages, and no rows still give 1.
    return std::max(1, static_cast<int>((FRows.size() + perPage - 1) / perPage));
}

std::span<const TPrintRow> TPrintPages::Rows(int page) const {
    const std::size_t perPage = static_cast<std::size_t>(FRowsPerPage);
    if (page < 0 || static_cast<std::size_t>(page) * perPage >= FRows.size())
        return {};
    const std::size_t first = static_cast<std::size_t>(page) * perPage;
    // The last page may be short: on page 2, 61 rows at 30 per page start at row 60 and hold 1.
    return std::span<const TPrintRow>(FRows).subspan(first, std::min(perPage, FRows.size() - first));
}

// Offsets come from layout files, so the sums are taken in 64 bits.
std::string TPrintPages::LineNumberText(uint32_t line) const {
    return std::to_string(int64_t{line} + 1 + FSettings.LineOffset);
}

TPrintMacroValues TPrintPages::MacroValues(int page, const TSynEditPrintHeaderFooter &part, std::string date,
                                           std::string time) const {
    // The page count carries no page offset, and both values are exact only once pagination is
    // done.
    return {PageNumberText(int64_t{page} + 1 + FSettings.PageOffset, part.RomanNumbers),
            PageNumberText(PageCount(), part.RomanNumbers), FSettings.Title, std::move(date), std::move(time)};
}
