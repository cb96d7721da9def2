#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

#include "PagePainter.h"

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;
struct TPrintSettings;
class TPrintSource;

// TPrintPreview: the print preview window ("KREL-Edit - Print Preview"),
// opened maximised and modal. It shows one page of the attached job at a
// time at the chosen zoom, moves between pages, and shows "Page n of m" at
// the right end of its toolbar. Printing, the printer setup and the page
// layout are the owner's, through the On… handlers; after the printer setup
// and the page layout the pages are laid out again.
class TPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreview(QWidget *parent = nullptr);
    ~TPrintPreview() override;

    // The job to show: settings and source must stay alive while attached;
    // the printer's paper and metrics lay out the pages.
    void Attach(const TPrintSettings &settings, TPrintSource &source, const QFont &font, QPrinter &printer);
    void Detach();
    // Lays out the pages of the attached job again, with a progress dialog
    // when that takes longer than a moment. False when the user cancelled it;
    // the preview then shows no pages.
    bool RecomputePages();

    int CurrentPage() const { return FCurrentPage + 1; }  // from 1
    int PageCount() const { return FPainter ? FPainter->PageCount() : 0; }
    TPagePainter *Painter() const { return FPainter.get(); }
    void FirstPage() { ShowPage(0); }
    void PriorPage() { ShowPage(FCurrentPage - 1); }
    void NextPage() { ShowPage(FCurrentPage + 1); }
    void LastPage() { ShowPage(PageCount() - 1); }
    // The page at this percentage of its real size on the screen.
    void SetScale(int percent);
    int Scale() const { return FScale; }
    QString PageLabelText() const;
    // The shown page's picture.
    QPixmap PagePicture() const;

    std::function<void()> OnPrint;
    std::function<void()> OnPrinterSetup;
    std::function<void()> OnPageLayout;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateToolbar();
    void ShowPage(int page);
    void PrintPagesExecute();
    void PrinterSetupExecute();
    void PageLayoutExecute();

    const TPrintSettings *FSettings = nullptr;
    TPrintSource *FSource = nullptr;
    QFont FFont;
    QPrinter *FPrinter = nullptr;
    std::unique_ptr<TPagePainter> FPainter;
    int FCurrentPage = 0;  // from 0
    int FScale = 100;

    QScrollArea *FScroll = nullptr;
    QLabel *FPage = nullptr;
    QLabel *FPageLabel = nullptr;
    QToolButton *FZoomButton = nullptr;
};
