/*
 * Paints the pages of a print job in device units, using a text measure built from the device and
 * the editor font and a page layout that splits the source into pages, text rows and header and
 * footer bands. Paginate advances that layout in steps and may stop early; PaintPage then fills
 * the paper, draws both bands with their frames and expanded macros, and draws the rows of that
 * page with line numbers and styled runs. PrintAll paints every laid-out page onto a device, and
 * PaginateShowingProgress runs the layout behind a cancellable progress dialog.
 */
#include "PagePainter.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProgressDialog>

#include "PrintFonts.h"
#include "QtText.h"

namespace {

// Lines between a header or footer and the text are a quarter millimetre wide.
constexpr double kFrameLineMM = 0.25;
// Lines laid out between two questions whether to go on.
constexpr std::size_t kLinesPerStep = 20000;

// Falls back to the given colour whenever ToQColor gives an invalid QColor for the stored colour.
QColor PaintColour(TColor colour, const QColor &otherwise) {
    const QColor qt = ToQColor(colour);
    return qt.isValid() ? qt : otherwise;
}

QRectF ToQRect(const TPrintRect &rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

}  // namespace

// The full page rectangle is taken at the device's logical resolution; dots per millimetre is that
// resolution over 25.4, so 600 dpi gives about 23.6 dots per millimetre.
TPaper PaperOf(const QPagedPaintDevice &device) {
    const int dpi = device.logicalDpiX();
    const QRect full = device.pageLayout().fullRectPixels(dpi);
    return {static_cast<double>(full.width()), static_cast<double>(full.height()), dpi / 25.4};
}

TPagePainter::TPagePainter(const TPrintSettings &settings, TPrintSource &source, const QFont &textFont,
                           const QPagedPaintDevice &device)
    : FSettings(settings), FSource(source), FPaper(PaperOf(device)),
      FMeasure(textFont, device.logicalDpiX(), device), FPages(settings, source, FMeasure, FPaper) {
    // The date and time are taken once, so every page of the job shows the same values.
    const QDateTime now = QDateTime::currentDateTime();
    FDate = FromQString(QLocale().toString(now.date(), QLocale::ShortFormat));
    FTime = FromQString(QLocale().toString(now.time(), QLocale::ShortFormat));
}

bool TPagePainter::Paginate(const std::function<bool(std::size_t, std::size_t)> &keepGoing) {
    // Each call lays out up to kLinesPerStep more lines and reports whether the layout is
    // complete; keepGoing is asked only between steps, and without it the layout runs to the end.
    while (!FPages.Paginate(kLinesPerStep))
        if (keepGoing && !keepGoing(FPages.LinesDone(), FPages.LineCount()))
            return false;
    return true;
}

void TPagePainter::PaintPage(QPainter &painter, int page) {
    // Saving and restoring around the page keeps pens, fonts and clipping from one page out of the
    // next.
    painter.save();
    painter.fillRect(QRectF(0, 0, FPaper.Width, FPaper.Height), PaintColour(FSettings.Color, Qt::white));
    const TPageFrame frame = FPages.Frame(page);
    PaintBand(painter, frame.Header, FPages.HeaderLines(), FSettings.Header, true, page);
    PaintBand(painter, frame.Footer, FPages.FooterLines(), FSettings.Footer, false, page);
    PaintRows(painter, frame, page);
    painter.restore();
}

void TPagePainter::PaintBand(QPainter &painter, const TPrintRect &band, const std::vector<THeaderFooterLine> &lines,
                             const TSynEditPrintHeaderFooter &part, bool header, int page) {
    if (lines.empty())
        return;
    const QRectF rect = ToQRect(band);
    // The shaded fill is drawn first so the box and the line are painted on top of it.
    if (part.FrameTypes & ftShaded)
        painter.fillRect(rect, PaintColour(part.ShadedColor, Qt::lightGray));
    // The frame pen is a quarter millimetre in device dots, about 5.9 dots at 600 dpi.
    QPen pen(PaintColour(part.LineColor, Qt::black), kFrameLineMM * FPaper.DotsPerMM);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (part.FrameTypes & ftBox)
        painter.drawRect(rect);
    if (part.FrameTypes & ftLine) {
        // The header's line runs along the bottom of its band, the footer's along the top, so each
        // line separates the band from the text.
        const double y = header ? rect.bottom() : rect.top();
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }

    const double dpi = FMeasure.DotsPerInch();
    const double mm = FPaper.DotsPerMM;
    const TPrintMacroValues values = FPages.MacroValues(page, part, FDate, FTime);
    // Mirrored positions swap left and right on even pages.
    const bool swap = part.MirrorPosition && page % 2 == 1;
    // The first line's top is the band's top plus the internal header and footer margin, converted
    // from millimetres to dots.
    double top = rect.top() + FSettings.Margins.Millimetres(mfHFInternalMargin) * mm;
    for (const THeaderFooterLine &line : lines) {
        struct TPiece {
            QString Text;
            QFont Font;
            QColor Colour;
            double Width;
        };
        // The items of the line by position, each list in item order.
        std::vector<TPiece> pieces[3];
        double ascent = 0;
        for (const THeaderFooterItem *item : line.Items) {
            const QFont font = DeviceFont(item->Font, dpi);
            const QFontMetricsF metrics = FMeasure.MetricsOf(font);
            const QString text = ToQString(ExpandPrintMacros(item->Text, values));
            // The largest ascent of the line's pieces gives one baseline for all of them, so mixed
            // font sizes stay aligned.
            ascent = std::max(ascent, metrics.ascent());
            THFAlignment alignment = item->Alignment;
            if (swap && alignment != haCenter)
                alignment = alignment == haLeft ? haRight : haLeft;
            pieces[alignment].push_back({text, font, PaintColour(item->Font.Color, Qt::black),
                                         metrics.horizontalAdvance(text)});
        }
        const double left = rect.left() + FSettings.Margins.Millimetres(mfLeftHFTextIndent) * mm;
        const double right = rect.right() - FSettings.Margins.Millimetres(mfRightHFTextIndent) * mm;
        for (int alignment : {haLeft, haRight, haCenter}) {
            double width = 0;
            for (const TPiece &piece : pieces[alignment])
                width += piece.Width;
            // Left pieces start at the left indent, right pieces end at the right indent, and
            // centred pieces are centred between the two; with left 100, right 900 and width 200,
            // centred text starts at 400.
            double x = alignment == haLeft ? left : alignment == haRight ? right - width : (left + right - width) / 2;
            for (const TPiece &piece : pieces[alignment]) {
                painter.setFont(piece.Font);
                painter.setPen(piece.Colour);
                painter.drawText(QPointF(x, top + ascent), piece.Text);
                x += piece.Width;
            }
        }
        // Each line advances by the height the layout gave it.
        top += line.Height;
    }
}

void TPagePainter::PaintRows(QPainter &painter, const TPageFrame &frame, int page) {
    const bool styled = FSettings.Highlight;
    const bool coloured = styled && FSettings.Colors;
    const auto &styles = FSource.Styles();
    const double ascent = FMeasure.TextAscent();
    const double rowHeight = FPages.RowHeight();
    // Without wrapping, the clip is a vertical strip as wide as the text area, so overlong lines
    // are cut at its right edge.
    if (!FSettings.Wrap)  // long lines end at the text's right edge
        painter.setClipRect(QRectF(frame.Text.Left, 0, frame.Text.Width, FPaper.Height));
    double top = frame.Text.Top;
    for (const TPrintRow &row : FPages.Rows(page)) {
        const double baseline = top + ascent;
        // Only a line's first row gets a number; rows that continue a wrapped line have a start
        // above 0.
        if (FSettings.LineNumbers && row.Start == 0) {
            // Clipping is switched off while the number is drawn, since the numbers lie outside
            // the text strip, and restored afterwards to the setting that applies.
            painter.setClipping(false);
            const std::string number = FPages.LineNumberText(row.Line);
            painter.setFont(FMeasure.TextFont(0));
            painter.setPen(Qt::black);
            // Numbers are right-aligned at the numbers column's right edge by subtracting their
            // measured width.
            painter.drawText(QPointF(frame.NumbersRight - FPages.Layout().TextWidth(number), baseline),
                             ToQString(number));
            painter.setClipping(!FSettings.Wrap);
        }
        const std::string_view line = FSource.Line(row.Line);
        // The style buffer is reused from row to row; when printing unstyled it is emptied, so no
        // style indices are passed to the layout's runs.
        if (styled)
            FSource.LineStyles(row.Line, FStyles);
        else
            FStyles.clear();
        FPages.Layout().Runs(line, FStyles, row.Start, row.End, FRuns);
        for (const TPrintRun &run : FRuns) {
            const TPrintStyle &style = styles[run.Style];
            const double x = frame.Text.Left + run.X;
            if (coloured) {
                const QColor background = PaintColour(style.Background, QColor());
                // A background is painted only when it converts to a valid colour that is neither
                // the window colour nor white, so ordinary backgrounds leave the paper colour
                // showing.
                if (background.isValid() && style.Background != clWindow && background != Qt::white)
                    painter.fillRect(QRectF(x, top, run.Width, rowHeight), background);
            }
            // The run's font style applies only with styled printing; otherwise every run uses the
            // plain text font.
            painter.setFont(FMeasure.TextFont(styled ? style.Style : 0));
            painter.setPen(coloured ? PaintColour(style.Foreground, Qt::black) : QColor(Qt::black));
            painter.drawText(QPointF(x, baseline), ToQString(line.substr(run.Start, run.End - run.Start)));
        }
        top += rowHeight;
    }
    painter.setClipping(false);
}

bool TPagePainter::PrintAll(QPagedPaintDevice &device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < PageCount(); ++page) {
        // A new page is started before every page but the first, so the device never gets an empty
        // leading page.
        if (page > 0)
            device.newPage();
        PaintPage(painter, page);
    }
    // The result of ending the painter is returned, so a failure to finish the output is reported
    // as false.
    return painter.end();
}

bool PaginateShowingProgress(TPagePainter &painter, QWidget *parent) {
    // Progress is counted in thousandths, and the dialog appears only when the layout has taken
    // more than 500 milliseconds.
    QProgressDialog progress(QStringLiteral("Laying out the pages ..."), QStringLiteral("Cancel"), 0, 1000, parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    return painter.Paginate([&progress](std::size_t lines, std::size_t total) {
        // The fraction of lines laid out is scaled to the 0 to 1000 range; 5000 of 20000 lines
        // gives 250.
        progress.setValue(static_cast<int>(1000.0 * static_cast<double>(lines) / static_cast<double>(total)));
        // Processing events here lets the windows repaint and lets a click on Cancel be seen
        // before wasCanceled is asked.
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
}
