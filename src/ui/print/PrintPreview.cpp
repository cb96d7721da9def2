/*
 * Implements the print preview dialog: a toolbar of print, setup, layout, zoom and page-move
 * actions above a scroll area that centres one rendered page. Attach keeps pointers to the
 * settings, source and printer and a copy of the font. RecomputePages builds a TPagePainter from
 * them and paginates, and ShowPage renders the current page as an image sized for the screen and
 * the zoom. The painter is dropped on Attach, on Detach and at the start of each recompute, so
 * ShowPage draws nothing until a recompute succeeds.
 */
#include "PrintPreview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Icons.h"

namespace {

// The zoom menu's percentages, in menu order from largest to smallest.
constexpr int kZoomChoices[] = {200, 100, 75, 50, 25};

// The page's outline on the dark background of the preview, and the room around it.
constexpr int kPageBorder = 1;
constexpr int kPageSpace = 16;

}  // namespace

TPrintPreview::TPrintPreview(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("KREL-Edit - Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CreateToolbar();
    FScroll = new QScrollArea(this);
    FScroll->setBackgroundRole(QPalette::Dark);
    // The surround follows the scroll area's size, so a small page stays centred and a large one
    // scrolls.
    FScroll->setWidgetResizable(true);
    // The page in the middle of a dark surround, with room around it.
    auto *surround = new QWidget(FScroll);
    auto *centre = new QVBoxLayout(surround);
    centre->setContentsMargins(kPageSpace, kPageSpace, kPageSpace, kPageSpace);
    FPage = new QLabel(surround);
    FPage->setObjectName(QStringLiteral("PreviewPage"));
    FPage->setFrameStyle(QFrame::Box | QFrame::Plain);
    FPage->setLineWidth(kPageBorder);
    centre->addWidget(FPage, 0, Qt::AlignCenter);
    FScroll->setWidget(surround);
    column->addWidget(FScroll, 1);
    resize(800, 600);
}

TPrintPreview::~TPrintPreview() = default;

// The toolbar is added through layout(), so the constructor's column must exist first; because
// this runs before the scroll area is added, the toolbar sits above it.
void TPrintPreview::CreateToolbar() {
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    layout()->addWidget(toolbar);
    toolbar->setIconSize(QSize(16, 16));
    // Makes an action owned by the dialog, shows it as a text-beside-icon tool button and returns
    // the action; the callers here ignore the result.
    const auto textButton = [this, toolbar](const char *name, const char *icon, const QString &caption, auto handler) {
        auto *action = new QAction(KrelIcon(icon), caption, this);
        action->setIconText(caption);  // a tool button would drop the " ..."
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        auto *button = new QToolButton(toolbar);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolbar->addWidget(button);
        return action;
    };
    textButton("PrintPagesAction", "print", QStringLiteral("Print pages ..."), &TPrintPreview::PrintPagesExecute);
    textButton("PrinterSetupAction", "printer-setup", QStringLiteral("Printer Setup ..."),
               &TPrintPreview::PrinterSetupExecute);
    textButton("PageLayoutAction", "page-layout", QStringLiteral("Page Layout ..."), &TPrintPreview::PageLayoutExecute);
    toolbar->addSeparator();

    // The zoom drop-down: a disabled heading, then the choices.
    FZoomButton = new QToolButton(toolbar);
    FZoomButton->setObjectName(QStringLiteral("ZoomButton"));
    FZoomButton->setToolTip(QStringLiteral("Zoom preview ..."));
    // FScale starts at 100, so the button first reads "100%".
    FZoomButton->setText(QStringLiteral("%1%").arg(FScale));
    FZoomButton->setPopupMode(QToolButton::InstantPopup);
    FZoomButton->setIcon(KrelIcon("zoom"));
    FZoomButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *zoomMenu = new QMenu(FZoomButton);
    zoomMenu->addAction(QStringLiteral("Zoom"))->setEnabled(false);
    zoomMenu->addSeparator();
    // Each entry captures its own percent, so choosing "50%" calls SetScale(50).
    for (int percent : kZoomChoices)
        connect(zoomMenu->addAction(QStringLiteral("%1%").arg(percent)), &QAction::triggered, this,
                [this, percent] { SetScale(percent); });
    FZoomButton->setMenu(zoomMenu);
    toolbar->addWidget(FZoomButton);
    toolbar->addSeparator();

    const struct {
        const char *Name;
        const char *Hint;
        const char *Icon;
        QKeySequence Key;
        void (TPrintPreview::*Move)();
    } kMoves[] = {
        {"FirstPageAction", "Go to first page.", "page-first", QKeySequence(Qt::CTRL | Qt::Key_Home),
         &TPrintPreview::FirstPage},
        {"PriorPageAction", "Go to previous page.", "page-previous", QKeySequence(Qt::Key_PageUp),
         &TPrintPreview::PriorPage},
        {"NextPageAction", "Go to next page.", "page-next", QKeySequence(Qt::Key_PageDown),
         &TPrintPreview::NextPage},
        {"LastPageAction", "Go to last page.", "page-last", QKeySequence(Qt::CTRL | Qt::Key_End),
         &TPrintPreview::LastPage},
    };
    // Each move becomes a plain toolbar action with its hint as text and its key as shortcut; the
    // move members clamp through ShowPage, so stepping past either end stays on that end.
    for (const auto &move : kMoves) {
        QAction *action = toolbar->addAction(KrelIcon(move.Icon), QString::fromLatin1(move.Hint));
        action->setObjectName(QString::fromLatin1(move.Name));
        action->setShortcut(move.Key);
        connect(action, &QAction::triggered, this, move.Move);
    }
    toolbar->addSeparator();
    // Close rejects the dialog, so whoever opened it sees a rejected result.
    textButton("CloseAction", "close", QStringLiteral("Close"), &QDialog::reject);

    // The page label keeps to the right end, whatever the width.
    auto *spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    FPageLabel = new QLabel(toolbar);
    FPageLabel->setObjectName(QStringLiteral("PageLabel"));
    FPageLabel->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(FPageLabel);
}

// Only pointers are kept, so the caller must keep settings, source and printer alive. FCurrentPage
// is not reset, so the next recompute returns to the same page where it still exists.
void TPrintPreview::Attach(const TPrintSettings &settings, TPrintSource &source, const QFont &font,
                           QPrinter &printer) {
    FSettings = &settings;
    FSource = &source;
    FFont = font;
    FPrinter = &printer;
    FPainter.reset();
}

// The page count reads 0 afterwards; the "Page n of m" text is left as it was.
void TPrintPreview::Detach() {
    FPainter.reset();
    FSettings = nullptr;
    FSource = nullptr;
    FPrinter = nullptr;
    FPage->clear();
}

bool TPrintPreview::RecomputePages() {
    // Dropping the old painter first means a cancelled or unattached layout leaves no stale pages
    // behind.
    FPainter.reset();
    // Only FSettings is tested, because Attach sets all four together.
    if (!FSettings)
        return false;
    auto painter = std::make_unique<TPagePainter>(*FSettings, *FSource, FFont, *FPrinter);
    // The progress dialog's parent is this preview once it is on screen, otherwise the preview's
    // parent.
    const bool done = PaginateShowingProgress(*painter, isVisible() ? this : parentWidget());
    if (!done) {
        FPage->clear();
        FPageLabel->clear();
        return false;
    }
    FPainter = std::move(painter);
    // Keeps the reader's place: on the seventh page (index 6) with four pages now, index 3 is
    // shown.
    ShowPage(std::min(FCurrentPage, FPainter->PageCount() - 1));
    return true;
}

void TPrintPreview::SetScale(int percent) {
    FScale = percent;
    FZoomButton->setText(QStringLiteral("%1%").arg(percent));
    ShowPage(FCurrentPage);
}

QString TPrintPreview::PageLabelText() const { return FPageLabel->text(); }

QPixmap TPrintPreview::PagePicture() const { return FPage->pixmap(); }

void TPrintPreview::ShowPage(int page) {
    if (!FPainter)
        return;
    // Clamping keeps PriorPage on the first page and NextPage on the last.
    FCurrentPage = std::clamp(page, 0, FPainter->PageCount() - 1);
    FPageLabel->setText(QStringLiteral("Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
    // The page at its real size on this screen, times the zoom.
    const TPaper &paper = FPainter->Paper();
    // Paper sizes are in printer dots, and DotsPerMM × 25.4 is dots per inch. At 600 dpi on a 96
    // dpi screen at 100 %, scale is 0.16, so a page about 4961 dots wide becomes about 794 pixels.
    const double scale = FScale / 100.0 * logicalDpiX() / (paper.DotsPerMM * 25.4);
    const qreal ratio = devicePixelRatioF();
    // The image is made in physical pixels and tagged with the pixel ratio, so it shows at its
    // logical size yet sharp on dense screens, while the painter's scale stays in logical units.
    QImage image(QSize(static_cast<int>(paper.Width * scale * ratio), static_cast<int>(paper.Height * scale * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    FPainter->PaintPage(painter, FCurrentPage);
    painter.end();
    FPage->setPixmap(QPixmap::fromImage(image));
    // The label takes the new pixmap's size, so the scroll ranges follow a zoom change.
    FPage->adjustSize();
}

// Each time the dialog is shown, the page is rendered again with the dialog's current DPI and
// pixel ratio.
void TPrintPreview::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    ShowPage(FCurrentPage);
}

// Printing does not change the layout, so only the page is redrawn; setup and layout can change
// the paper, so those handlers lay the pages out again.
void TPrintPreview::PrintPagesExecute() {
    if (OnPrint)
        OnPrint();
    ShowPage(FCurrentPage);
}

void TPrintPreview::PrinterSetupExecute() {
    if (OnPrinterSetup)
        OnPrinterSetup();
    // When the user cancels that layout, the preview shows no page and no label.
    RecomputePages();
}

void TPrintPreview::PageLayoutExecute() {
    if (OnPageLayout)
        OnPageLayout();
    RecomputePages();
}
