#pragma once

#include <QFont>
#include <functional>
#include <string>

#include "PrintPages.h"
#include "QtPrintMeasure.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

// The paper of a printer or PDF writer in its device units. Pages are
// painted from the paper's corner: a QPrinter must be in full-page mode and
// a PDF writer without page margins.
TPaper PaperOf(const QPagedPaintDevice &device);

// Paints the pages of one print job with QPainter, on a printer, a PDF or
// the preview's picture alike: the paper colour, header and footer with
// their frames and macros, and the document's rows with line numbers, in the
// tokeniser's styles (in colour or black) or plain.
class TPagePainter {
public:
    // settings and source must outlive the painter; textFont is the editor's
    // font; device is the printer whose metrics lay out the text.
    TPagePainter(const TPrintSettings &settings, TPrintSource &source, const QFont &textFont,
                 const QPagedPaintDevice &device);

    // Lays out the pages in steps, asking keepGoing(linesDone, lineCount)
    // between them; false when it said to stop (the pages are then partial).
    bool Paginate(const std::function<bool(std::size_t, std::size_t)> &keepGoing = {});
    int PageCount() const { return FPages.PageCount(); }
    const TPaper &Paper() const { return FPaper; }

    // Paints one page (from 0) in device units.
    void PaintPage(QPainter &painter, int page);
    // Paints every page onto device, a new page between two. False when the
    // device cannot be painted on.
    bool PrintAll(QPagedPaintDevice &device);

private:
    void PaintBand(QPainter &painter, const TPrintRect &band, const std::vector<THeaderFooterLine> &lines,
                   const TSynEditPrintHeaderFooter &part, bool header, int page);
    void PaintRows(QPainter &painter, const TPageFrame &frame, int page);

    const TPrintSettings &FSettings;
    TPrintSource &FSource;
    TPaper FPaper;
    TQtPrintMeasure FMeasure;
    TPrintPages FPages;
    std::string FDate;  // when the job started, in the user's locale
    std::string FTime;
    std::vector<uint8_t> FStyles;
    std::vector<TPrintRun> FRuns;
};

// Lays out the painter's pages; when that takes longer than a moment, a
// progress dialog over parent shows how far it got and lets the user cancel
// (false), while the windows keep painting.
bool PaginateShowingProgress(TPagePainter &painter, QWidget *parent);
