#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "HeaderFooter.h"
#include "PrintSettings.h"
#include "RowLayout.h"

class TPrintMeasure;
class TPrintSource;

// The paper of a print job in device units, and the device's resolution.
struct TPaper {
    double Width = 0;
    double Height = 0;
    double DotsPerMM = 1;
};

struct TPrintRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

// Where the parts of one page go, in device units from the paper's top left.
struct TPageFrame {
    TPrintRect Header;  // the header band: as wide as the body, no height without header items
    TPrintRect Footer;
    TPrintRect Text;    // the document's rows
    double NumbersRight = 0;  // line numbers are right-aligned to here
};

// A printed row: the bytes [Start, End) of a document line (from 0). The
// first row of a line has Start 0 and carries the line number.
struct TPrintRow {
    uint32_t Line = 0;
    uint32_t Start = 0;
    uint32_t End = 0;
};

// The pages of one print job, laid out without painting: which rows of the
// document go on which page, the frame of every page and the header and
// footer lines. Margins are distances from the paper's edges: Left, Right,
// Top and Bottom to the text body, Header from the top to the header band,
// Footer from the bottom to the footer band, the gutter added on the binding
// side (left; right on even pages with mirror margins, which also swap Left
// and Right there). The text starts below the header band and ends above
// the footer band when the bands reach into the margins. Line numbers stand
// in a column left of the text, or in the left margin.
class TPrintPages {
public:
    // Settings, source and measure must outlive the pages.
    TPrintPages(const TPrintSettings &settings, TPrintSource &source, TPrintMeasure &measure, const TPaper &paper);

    // Lays out up to lineBudget further lines (at least one); true once
    // every line is placed. Pages, rows and counts are final only then.
    bool Paginate(std::size_t lineBudget);
    bool Done() const { return FNextLine >= FLineCount; }
    std::size_t LinesDone() const { return FNextLine; }
    std::size_t LineCount() const { return FLineCount; }

    // At least 1: an empty document prints one page with header and footer.
    int PageCount() const;
    int RowsPerPage() const { return FRowsPerPage; }
    // The rows of a page (from 0); empty for a page that does not exist.
    std::span<const TPrintRow> Rows(int page) const;
    TPageFrame Frame(int page) const;

    const std::vector<THeaderFooterLine> &HeaderLines() const { return FHeaderLines; }
    const std::vector<THeaderFooterLine> &FooterLines() const { return FFooterLines; }
    TRowLayout &Layout() { return FLayout; }
    double RowHeight() const { return FRowHeight; }

    // A document line's number (line from 0) as printed, the offset added.
    std::string LineNumberText(uint32_t line) const;
    // What the macros of the header or the footer (each with its own roman
    // switch) stand for on a page (from 0): its number with the page offset
    // added, the page count, the title and the given date and time.
    TPrintMacroValues MacroValues(int page, const TSynEditPrintHeaderFooter &part, std::string date,
                                  std::string time) const;

private:
    double Millimetres(TMarginField field) const;

    const TPrintSettings &FSettings;
    TPrintSource &FSource;
    TPaper FPaper;
    TRowLayout FLayout;
    std::vector<THeaderFooterLine> FHeaderLines;
    std::vector<THeaderFooterLine> FFooterLines;
    double FHeaderHeight = 0;
    double FFooterHeight = 0;
    double FRowHeight = 1;
    double FNumberWidth = 0;  // the widest line number
    double FNumberGap = 0;    // between the numbers and the text
    int FRowsPerPage = 1;
    double FTextWidth = 0;

    std::size_t FLineCount = 0;
    std::size_t FNextLine = 0;
    std::vector<TPrintRow> FRows;
    std::vector<uint8_t> FStyles;  // of the line being laid out
};
