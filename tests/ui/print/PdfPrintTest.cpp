// Printing into PDFs and reading the pages back with pdftotext.

#include <QDate>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

#include "../../TempDir.h"
#include "BetterRegistry.h"
#include "HighlightedPrintSource.h"
#include "PagePainter.h"
#include "PdfReader.h"
#include "WorkspaceState.h"

namespace {

// Millimetres to PDF points: 72 points per inch over 25.4 mm per inch, about 2.835, so 40 mm is
// about 113.4 points.
constexpr double kPointsPerMM = 72 / 25.4;

// Each test gets its own temporary directory and fresh default settings, and every print of one
// test overwrites the same PDF in that directory.
class PdfPrintTest : public testing::Test {
protected:
    TTempDir Dir;
    TPrintSettings Settings;
    // Dir is declared first, so it is already constructed when this initialiser runs; moving this
    // member above Dir would build the path from an unconstructed directory.
    std::string Pdf = Dir / "out.pdf";

    void SetUp() override {
        // The PDF does not exist yet; PdfPages returns nothing only when pdftotext cannot be
        // found, so the skip depends on the tool and not on the file.
        if (!PdfPages(Pdf))
            GTEST_SKIP() << "pdftotext is missing (poppler-utils; scripts/setup installs it)";
    }
    // Prints the lines on A4 in a 10 point monospaced font; the page count laid out.
    int Print(const TLineList &lines) {
        THighlightedPrintSource source(lines, nullptr);
        QPdfWriter writer(QString::fromStdString(Pdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With zero writer margins the positions pdftotext reports are measured from the paper's
        // edge, with only the settings' own margins in them.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        TPagePainter painter(Settings, source, QFont(QStringLiteral("Courier New"), 10), writer);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and may
        // only be used in functions returning void.
        EXPECT_TRUE(painter.Paginate());
        EXPECT_TRUE(painter.PrintAll(writer));
        // The count the painter laid out, which one test compares with the pages pdftotext finds.
        return painter.PageCount();
    }
    // Runs pdftotext again on each call, so it always reads the latest print; an empty list stands
    // for a missing tool.
    std::vector<std::string> Pages() { return PdfPages(Pdf).value_or(std::vector<std::string>{}); }
    // The page's lines with their blanks at both ends trimmed, empty ones left out.
    std::vector<std::string> Lines(int page) {
        std::vector<std::string> lines;
        // at() throws for a page past the end, so asking for a page that was not printed fails the
        // test instead of reading past the vector.
        const std::string text = Pages().at(static_cast<std::size_t>(page));
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Only spaces are trimmed: "   1 alpha  " becomes "1 alpha", and a row of spaces alone
            // has no non-space and is dropped.
            const std::size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos)
                lines.push_back(line.substr(first, line.find_last_not_of(' ') + 1 - first));
        }
        return lines;
    }
};

// Words numbered below 10 get a leading zero, so every word is six letters wide: Words(1, 3) is
// "word01 word02 word03".
std::string Words(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i)
        text += (text.empty() ? "" : " ") + std::string(i < 10 ? "word0" : "word") + std::to_string(i);
    return text;
}

TEST_F(PdfPrintTest, LineNumbersStandBesideTheFirstRowOfWrappedLines) {
    // Forty six-letter words and 39 spaces make a 279-character line, which must wrap on the page.
    const TLineList lines{"alpha", Words(1, 40), "omega"};
    ASSERT_EQ(Print(lines), 1);
    const std::vector<std::string> printed = Lines(0);
    // At least the two short lines plus two rows of the wrapped one.
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(printed.front(), "1 alpha");
    EXPECT_TRUE(printed[1].starts_with("2 word01 word02")) << printed[1];
    EXPECT_EQ(printed.back(), "3 omega");
    // The rows between carry no number, break between words and lose none.
    std::string joined;
    // Only the rows strictly between the first and the last, which all belong to the wrapped line.
    for (std::size_t row = 1; row + 1 < printed.size(); ++row) {
        if (row > 1) {
            EXPECT_TRUE(printed[row].starts_with("word")) << printed[row];
        }
        // Rejoining with single blanks rebuilds the line only if each break fell between two words
        // and dropped exactly one space.
        joined += (row > 1 ? " " : "") + printed[row];
    }
    // The line number appears once, before the first row.
    EXPECT_EQ(joined, "2 " + Words(1, 40));

    // The second print reuses this test's settings and PDF path, so it replaces the first
    // document.
    Settings.Wrap = false;
    Settings.LineNumbers = false;
    Print(lines);
    const std::vector<std::string> clipped = Lines(0);
    // Without wrapping each source line is one row.
    ASSERT_EQ(clipped.size(), 3u) << "a long line is one row, cut at the margin";
    EXPECT_EQ(clipped[0], "alpha");
    EXPECT_TRUE(clipped[1].starts_with("word01")) << clipped[1];
    // The last word lies far past the right margin, so its absence shows the row was cut and not
    // continued.
    EXPECT_EQ(clipped[1].find("word40"), std::string::npos);
}

TEST_F(PdfPrintTest, HeaderAndFooterExpandTheirMacrosOnEveryPage) {
    Settings.Title = "/missions/demo.krel";
    // The items given 1 and 2 come out as the page's first and second printed lines.
    Settings.Header.Items = {{"Page $PAGENUM$ of $PAGECOUNT$", {}, 1, haCenter}, {"$TITLE$", {}, 2, haCenter}};
    Settings.Footer.Items = {{"$DATE$", {}, 1, haLeft}, {"at $TIME$", {}, 1, haRight}};
    TLineList lines;
    // 150 short lines fill at least three pages.
    for (int i = 1; i <= 150; ++i)
        lines.Add("line" + std::to_string(i));
    const int pages = Print(lines);
    ASSERT_GE(pages, 3);
    // The painter's count must match the number of form-feed separated pages pdftotext returns.
    ASSERT_EQ(Pages().size(), static_cast<std::size_t>(pages)) << "the count laid out is the count printed";
    // The footer date is expected in the default locale's short format for today.
    const std::string date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    for (int page = 0; page < pages; ++page) {
        const std::vector<std::string> printed = Lines(page);
        EXPECT_EQ(printed[0], "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
        EXPECT_EQ(printed[1], "/missions/demo.krel");
        // Both footer items share one row: the left one starts it and the right one follows after
        // the gap.
        EXPECT_TRUE(printed.back().starts_with(date)) << printed.back();
        EXPECT_NE(printed.back().find(" at "), std::string::npos);
        // Checking the raw page text catches a "$" anywhere, also on lines Lines() would drop or
        // trim.
        EXPECT_EQ(Pages()[static_cast<std::size_t>(page)].find('$'), std::string::npos) << "every macro expanded";
    }
    // The last source line, printed with its number 150 in front.
    EXPECT_NE(Pages().back().find("150 line150"), std::string::npos) << "the last line on the last page";

    Settings.Header.RomanNumbers = true;
    Settings.PageOffset = 4;
    Print(lines);
    // On the second page the number is 2 + 4 = 6, VI, while the count stays the laid-out 3, III;
    // so this line also requires exactly three pages.
    EXPECT_EQ(Lines(1)[0], "Page VI of III") << "offset page numbers, the count as it is, both roman";
}

TEST_F(PdfPrintTest, MirroredMarginsAndPositionsSwapSidesOnEvenPages) {
    Settings.LineNumbers = false;
    // Left 30 mm, right 10 mm and a 10 mm gutter give the expected 40 mm and 10 mm text edges
    // below.
    Settings.Margins.SetMillimetres(mfLeft, 30);
    Settings.Margins.SetMillimetres(mfRight, 10);
    Settings.Margins.SetMillimetres(mfGutter, 10);
    Settings.Margins.MirrorMargins = true;
    Settings.Header.MirrorPosition = true;
    Settings.Header.Items = {{"OUTSIDE", {}, 1, haLeft}};
    TLineList lines;
    for (int i = 1; i <= 200; ++i)
        lines.Add("row" + std::to_string(i));
    // At least two pages, so page index 1, the second and even page, exists.
    ASSERT_GE(Print(lines), 2);
    const std::vector<TPdfWord> words = PdfWords(Pdf);
    // Page index 0 is page 1, an odd page.
    const auto odd = FindWord(words, 0, "row1");
    const auto oddHeader = FindWord(words, 0, "OUTSIDE");
    const auto evenHeader = FindWord(words, 1, "OUTSIDE");
    ASSERT_TRUE(odd && oddHeader && evenHeader);
    // The even page starts with whatever line the layout put there, so it is found by prefix;
    // find_if takes the first such word in the list.
    const auto even = std::find_if(words.begin(), words.end(),
                                   [](const TPdfWord &w) { return w.Page == 1 && w.Text.starts_with("row"); });
    ASSERT_NE(even, words.end());
    // 30 mm margin plus 10 mm gutter is 40 mm, about 113.4 points; 1.5 points is about half a
    // millimetre of tolerance.
    EXPECT_NEAR(odd->Left, 40 * kPointsPerMM, 1.5) << "left margin and gutter";
    // On the even page the 10 mm right margin moves to the left side.
    EXPECT_NEAR(even->Left, 10 * kPointsPerMM, 1.5) << "the right margin, now on the left";
    EXPECT_NEAR(oddHeader->Left, 42 * kPointsPerMM, 1.5) << "the band's left edge and the text indent";
    // 210 − 40 − 2 = 168 mm, about 476.2 points from the left edge: the left-aligned item now ends
    // at the mirrored band's right edge less the indent.
    EXPECT_NEAR(evenHeader->Right, (210 - 40 - 2) * kPointsPerMM, 1.5) << "the left item moved to the right";
}

// The program itself, with no display: it must print all the same.
struct TRun {
    // The process's exit code.
    int Status;
    std::string Errors;
};
// Runs the program at KREL_EDIT_PATH with "--print-pdf" put before the given arguments.
TRun PrintPdfCommand(const std::string &configHome, const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed the program has no display to use, which is the case this test
    // checks.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The program reads its settings under the test's directory, where the registry below is
    // written.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(configHome));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KREL_EDIT_PATH), QStringList{QStringLiteral("--print-pdf")} + arguments);
    process.waitForFinished(60000);
    // Only standard error is kept; standard output is dropped.
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

TEST_F(PdfPrintTest, KrelEditPrintsAFileWithTheUsersLayoutWithoutADisplay) {
    TPrintSettings layout;
    layout.Header.Items = {{"$TITLE$", {}, 1, haLeft}};
    layout.Footer.Items = {{"Page $PAGENUM$ of $PAGECOUNT$", {}, 1, haCenter}};
    // The layout file the program must find through the registry value written below.
    WriteFileAtomic(Dir / "mine.plf", layout.Serialise());
    {
        // Dir / "config" is the config home handed to the program below, so it reads this store.
        TRegistryStore store(Dir / "config/Olvendar/KRELEdit");
        TBetterRegistry registry(store);
        registry.OpenKey(TWorkspaceState::kSettingsKey, true);
        registry.WriteString("pagelayoutfile", Dir / "mine.plf");
    }
    const std::string script = Dir / "convoy.krel";
    // CRLF line breaks; the comment line prints as "1 // convoy".
    WriteFileAtomic(script, "// convoy\r\nhint \"go\"\r\n");

    const TRun run = PrintPdfCommand(Dir / "config", {QString::fromStdString(Pdf), QString::fromStdString(script)});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(Pages().size(), 1u);
    const std::vector<std::string> printed = Lines(0);
    EXPECT_EQ(printed.front(), script) << "the title is the file's full path";
    // The header row is first, so the script's first line follows it.
    EXPECT_EQ(printed[1], "1 // convoy");
    EXPECT_EQ(printed.back(), "Page 1 of 1");

    // The earlier PDF's bytes, to show that a failed run leaves it as it was.
    const std::string before = ReadTestFile(Pdf);
    const TRun missing = PrintPdfCommand(Dir / "config", {QString::fromStdString(Pdf), QString::fromStdString(Dir / "gone.krel")});
    // An unreadable input gives status 2 and an error naming the path and the system's reason.
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Errors.find("cannot read " + Dir / "gone.krel" + ": No such file or directory"), std::string::npos)
        << missing.Errors;
    EXPECT_EQ(ReadTestFile(Pdf), before) << "the old PDF stays";
    // An output path with no input file also gives status 2.
    EXPECT_EQ(PrintPdfCommand(Dir / "config", {QString::fromStdString(Pdf)}).Status, 2) << "a file is missing";
}

}  // namespace
