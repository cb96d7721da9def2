/*
 * Checks how a document is cut into printed rows and pages, using a measure in which every byte
 * has a fixed width and a source in which upper-case letters carry a bold style. TRowLayout
 * decides where a row ends and splits a row into runs of one style between tabs. TPrintPages
 * builds page frames from the settings' margins and header and footer bands, fills them with rows,
 * and produces page and line number text. HeaderFooterLines and BandHeight group header items by
 * line and add up band height, and PageNumberText writes numbers in decimal or roman form.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PrintMeasure.h"
#include "PrintPages.h"
#include "PrintSource.h"

namespace {

// Every byte is 10 units wide, bold ones 12; rows are 20 high; a header or
// footer line is twice its font's point size.
class TFixedMeasure : public TPrintMeasure {
public:
    // The byte itself never changes the width; only the bold bit of its style does.
    double CharWidth(TFontStyles style, unsigned char) override { return style & fsBold ? 12 : 10; }
    double RowHeight() override { return 20; }
    // A size-15 font therefore gives a 30-unit header line.
    double FontHeight(const TPrintFont &font) override { return 2.0 * font.Size; }
};

// Upper-case letters are style 1 (bold), everything else style 0.
class TLinesSource : public TPrintSource {
public:
    explicit TLinesSource(std::vector<std::string> lines) : FLines(std::move(lines)) {}
    std::size_t LineCount() const override { return FLines.size(); }
    std::string_view Line(std::size_t index) const override { return FLines[index]; }
    // One style index per byte of the line; each index points into Styles().
    void LineStyles(std::size_t index, std::vector<uint8_t> &styles) override {
        styles.clear();
        for (char c : FLines[index])
            styles.push_back(c >= 'A' && c <= 'Z' ? 1 : 0);
    }
    const std::vector<TPrintStyle> &Styles() const override { return FStyles; }

private:
    std::vector<std::string> FLines;
    // Index 0 is plain and index 1 is blue and bold; the bold bit of style 1 makes upper-case
    // letters 12 wide when highlighting is on.
    std::vector<TPrintStyle> FStyles{{}, {clBlue, clNone, fsBold}};
};

// The rows of a one-line document as text, "|" between them.
std::string Rows(const std::string &line, int tabWidth, bool highlight, double width) {
    TFixedMeasure measure;
    TLinesSource source({line});
    TRowLayout layout(measure, source.Styles(), tabWidth, highlight);
    std::vector<uint8_t> styles;
    source.LineStyles(0, styles);
    std::string rows;
    // The loop calls RowEnd from each row's start until the line is used up. It ends only because
    // RowEnd advances at least one byte each time, as the zero-width check below shows.
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = layout.RowEnd(line, styles, start, width);
        rows += (rows.empty() ? "" : "|") + line.substr(start, end - start);
        start = end;
    }
    return rows;
}

TEST(RowLayout, BreaksRowsAfterBlanksOrWhereTheyAreFull) {
    struct Row {
        const char *name, *line;
        int tabWidth;
        bool highlight;
        const char *rows;
    };
    // At width 100, ten plain bytes fill a row exactly. In "hello world again", "hello " is 60
    // wide and "world " would reach 120, so the row ends after the blank. With tab width 4 a stop
    // falls every 40 units, so in "abcdefgh\tx" the tab at 80 jumps to 120, past the edge, yet
    // stays on the row like a blank. Eight bold letters make 96, and a ninth would make 108.
    const Row kRows[] = {
        {"fits", "short", 8, false, "short"},
        {"exactly ten fits", "abcdefghij", 8, false, "abcdefghij"},
        {"after the last blank that fits", "hello world again", 8, false, "hello |world |again"},
        {"a word longer than the row", "abcdefghijklmnop", 8, false, "abcdefghij|klmnop"},
        {"a blank past the edge ends the row", "abcdefghij klm", 8, false, "abcdefghij |klm"},
        {"a tab goes to the next stop", "\tabcdef", 4, false, "\tabcdef"},
        {"a tab past the edge", "abcdefgh\tx", 4, false, "abcdefgh\t|x"},
        {"bold letters are wider", "ABCDEFGHI", 8, true, "ABCDEFGH|I"},
        {"without highlighting all are plain", "ABCDEFGHI", 8, false, "ABCDEFGHI"},
    };
    for (const Row &row : kRows)
        EXPECT_EQ(Rows(row.line, row.tabWidth, row.highlight, 100), row.rows) << row.name;
    // At zero width nothing fits, yet each row still takes one byte, so the loop advances.
    EXPECT_EQ(Rows("abc", 8, false, 0), "a|b|c") << "a row takes at least one byte";
}

// "ab" is run 0. The tab moves X to the stop at 40 and belongs to no run. "CD" is bold, 2 × 12 =
// 24 wide, and the style change before " e" starts run 2 at byte 5 and X 40 + 24 = 64.
TEST(RowLayout, RunsSplitAtTabsAndStyleChanges) {
    TFixedMeasure measure;
    TLinesSource source({"ab\tCD e"});
    TRowLayout layout(measure, source.Styles(), 4, true);
    std::vector<uint8_t> styles;
    source.LineStyles(0, styles);
    std::vector<TPrintRun> runs;
    layout.Runs(source.Line(0), styles, 0, 7, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Start, 0u);
    EXPECT_EQ(runs[0].End, 2u);
    EXPECT_DOUBLE_EQ(runs[1].X, 40) << "the tab stop after 'ab'";
    EXPECT_EQ(runs[1].Style, 1);
    EXPECT_DOUBLE_EQ(runs[1].Width, 24);
    EXPECT_EQ(runs[2].Start, 5u);
    EXPECT_DOUBLE_EQ(runs[2].X, 64);
}

// Paper 1000 x 1000 units at 10 units per millimetre.
struct TPagesRig {
    TFixedMeasure Measure;
    TLinesSource Source;
    TPrintSettings Settings;
    explicit TPagesRig(std::vector<std::string> lines) : Source(std::move(lines)) {
        Settings.LineNumbers = false;
        for (TMarginField field : {mfLeft, mfRight, mfTop, mfBottom, mfHeader, mfFooter})
            Settings.Margins.SetMillimetres(field, 10);
        Settings.Margins.SetMillimetres(mfHFInternalMargin, 0);
    }
    TPrintPages Paginated() {
        TPrintPages pages(Settings, Source, Measure, {1000, 1000, 10});
        // Paginate is called with 3 until it returns true; the empty body only repeats the call.
        while (!pages.Paginate(3)) {
        }
        return pages;
    }
};

TEST(PrintPages, RowsFillPagesAndAnEmptyDocumentHasOnePage) {
    TPagesRig empty({});
    // An empty document still has one page, and that page has no rows.
    EXPECT_EQ(empty.Paginated().PageCount(), 1);
    EXPECT_TRUE(empty.Paginated().Rows(0).empty());

    // 800 units of text height: 40 rows a page; 100 lines of 80 characters
    // fill 800 units of width exactly, one row each.
    TPagesRig rig(std::vector<std::string>(100, std::string(80, 'x')));
    TPrintPages pages = rig.Paginated();
    EXPECT_EQ(pages.RowsPerPage(), 40);
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.Rows(2).size(), 20u);
    EXPECT_EQ(pages.Rows(2).front().Line, 80u);
    EXPECT_TRUE(pages.Rows(3).empty());

    rig.Settings.LineNumbers = true;  // "100" and a blank: 40 units less for the text
    TPrintPages numbered = rig.Paginated();
    EXPECT_EQ(numbered.PageCount(), 5) << "every line now wraps into two rows";
    // The numbers take 4 × 10 = 40 units, leaving 760, so a row holds 76 bytes. Each 80-byte line
    // splits into rows of 76 and 4, making 200 rows on 5 pages; the number column ends at 100 + 30
    // = 130 and the text starts one blank later, at 140.
    EXPECT_EQ(numbered.Rows(0)[1].Start, 76u);
    EXPECT_DOUBLE_EQ(numbered.Frame(0).NumbersRight, 130);
    EXPECT_DOUBLE_EQ(numbered.Frame(0).Text.Left, 140);

    rig.Settings.LineNumbersInMargin = true;
    TPrintPages inMargin = rig.Paginated();
    EXPECT_EQ(inMargin.PageCount(), 3) << "numbers in the margin take no width from the text";
    // In the margin, the numbers end at 90, ten units (one blank) before the 100-unit left margin.
    EXPECT_DOUBLE_EQ(inMargin.Frame(0).NumbersRight, 90);

    rig.Settings.Wrap = false;
    rig.Settings.LineNumbersInMargin = false;
    TPrintPages clipped = rig.Paginated();
    EXPECT_EQ(clipped.PageCount(), 3) << "without wrapping a line is one row";
    // Without wrapping, all 80 bytes are one row, ending at byte 80.
    EXPECT_EQ(clipped.Rows(0)[0].End, 80u);
}

// The gutter of 5 mm is 50 units, the right margin 200 and the inner margin 10. The header band
// starts at the 100-unit header margin and holds lines of 20 and 30 plus the inner margin above
// and below, 70 in all, so text starts at 170. The left edge is 100 + 50 = 150 and the right edge
// 1000 − 200 = 800.
TEST(PrintPages, HeaderAndFooterBandsPushTheTextAndMirrorMarginsSwapOnEvenPages) {
    TPagesRig rig(std::vector<std::string>(10, "x"));
    rig.Settings.Margins.SetMillimetres(mfGutter, 5);
    rig.Settings.Margins.SetMillimetres(mfRight, 20);
    rig.Settings.Margins.SetMillimetres(mfHFInternalMargin, 1);
    rig.Settings.Header.Items = {{"a", {}, 1, haLeft}, {"b", {}, 2, haCenter}};  // two 20-unit lines
    rig.Settings.Header.Items[1].Font.Size = 15;                                  // the second is 30
    TPrintPages pages = rig.Paginated();
    const TPageFrame odd = pages.Frame(0);
    EXPECT_DOUBLE_EQ(odd.Header.Top, 100);
    EXPECT_DOUBLE_EQ(odd.Header.Height, 20 + 30 + 2 * 10);
    EXPECT_DOUBLE_EQ(odd.Text.Top, 170) << "below the header band, not at the top margin";
    EXPECT_DOUBLE_EQ(odd.Text.Bottom(), 900) << "no footer items: the bottom margin";
    EXPECT_DOUBLE_EQ(odd.Text.Left, 150) << "left margin and gutter";
    EXPECT_DOUBLE_EQ(odd.Text.Right(), 800);
    EXPECT_DOUBLE_EQ(odd.Header.Left, 150);
    EXPECT_DOUBLE_EQ(pages.Frame(1).Text.Left, 150) << "no mirroring asked";

    rig.Settings.Margins.MirrorMargins = true;
    TPrintPages mirrored = rig.Paginated();
    const TPageFrame even = mirrored.Frame(1);
    // With mirroring, an even page swaps the left and right margins and moves the gutter to the
    // right. Text then runs from 200 to 1000 − 100 − 50 = 850, the header follows the text's left
    // edge, and page 3 is odd again.
    EXPECT_DOUBLE_EQ(even.Text.Left, 200);
    EXPECT_DOUBLE_EQ(even.Text.Right(), 850);
    EXPECT_DOUBLE_EQ(even.Header.Left, 200);
    EXPECT_DOUBLE_EQ(mirrored.Frame(2).Text.Left, 150);
}

TEST(PrintPages, HeaderLinesGroupItemsAndSkipEmptyNumbers) {
    TFixedMeasure measure;
    TSynEditPrintHeaderFooter part;
    part.Items = {{"p", {}, 2, haLeft}, {"q", {}, 1, haRight}, {"r", {}, 2, haRight}, {"s", {}, 1000000, haLeft}};
    part.Items[2].Font.Size = 20;
    const std::vector<THeaderFooterLine> lines = HeaderFooterLines(part, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Number, 1);
    EXPECT_EQ(lines[1].Items.size(), 2u);
    EXPECT_EQ(lines[1].Items[0]->Text, "p") << "list order within a line";
    EXPECT_DOUBLE_EQ(lines[1].Height, 40) << "the tallest font of the line";
    EXPECT_DOUBLE_EQ(BandHeight(lines, 5), 20 + 40 + 20 + 10);
    EXPECT_DOUBLE_EQ(BandHeight({}, 5), 0);
}

TEST(PrintPages, NumbersWithOffsetsAndRomanPageNumbers) {
    struct Row {
        int64_t number;
        bool roman;
        const char *text;
    };
    const Row kRows[] = {{1, true, "I"},       {4, true, "IV"},       {14, true, "XIV"},     {1994, true, "MCMXCIV"},
                         {3999, true, "MMMCMXCIX"}, {4000, true, "4000"}, {0, true, "0"},     {-3, true, "-3"},
                         {14, false, "14"}};
    // Roman form covers 1 to 3999; 4000, zero and negatives fall back to decimal.
    for (const Row &row : kRows)
        EXPECT_EQ(PageNumberText(row.number, row.roman), row.text) << row.number;

    TPagesRig rig(std::vector<std::string>(100, "x"));
    rig.Settings.PageOffset = 9;
    rig.Settings.LineOffset = -1;
    rig.Settings.Header.RomanNumbers = true;
    rig.Settings.Title = "demo.krel";
    TPrintPages pages = rig.Paginated();
    const TPrintMacroValues header = pages.MacroValues(1, rig.Settings.Header, "d", "t");
    EXPECT_EQ(header.PageNumber, "XI");
    EXPECT_EQ(header.PageCount, "III") << "the count is not offset";
    EXPECT_EQ(header.Title, "demo.krel");
    EXPECT_EQ(pages.MacroValues(1, rig.Settings.Footer, "d", "t").PageNumber, "11") << "the footer's own switch";
    EXPECT_EQ(pages.LineNumberText(0), "0");

    // Offsets from a layout file may be anything; the sums must not overflow.
    rig.Settings.PageOffset = INT32_MAX;
    rig.Settings.LineOffset = INT32_MAX;
    rig.Settings.LineNumbers = true;
    TPrintPages huge = rig.Paginated();
    EXPECT_EQ(huge.MacroValues(2, rig.Settings.Header, "", "").PageNumber, "2147483650");
    EXPECT_EQ(huge.LineNumberText(99), "2147483747");
}

TEST(PrintPages, MarginsLargerThanThePaperStillGiveEveryLineARow) {
    TPagesRig rig({"abc", "", "de"});
    rig.Settings.Margins.SetMillimetres(mfLeft, 90);
    rig.Settings.Margins.SetMillimetres(mfTop, 120);
    TPrintPages pages = rig.Paginated();
    EXPECT_EQ(pages.RowsPerPage(), 1);
    EXPECT_EQ(pages.PageCount(), 6) << "one byte a row, one row a page";
}

}  // namespace
