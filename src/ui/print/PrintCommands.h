#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TPageSetupDlg;
class TPrintJob;
class TPrintPreview;
class TPrompt;
struct TMemoInfo;
struct TPrintSettings;
struct TSynEditOptions;

// TPrintCommands: the main window's print commands on its live print
// settings: "Print Preview", "Print File" and "Printer Setup ...". It owns
// the printer, the preview window and the page setup dialog (which the
// options dialog shows), each made when first needed. A job's source lives
// while the job runs.
class TPrintCommands : public QObject {
    Q_OBJECT
public:
    // live and the window outlive the commands; prompt answers the page setup dialog.
    TPrintCommands(TPrintSettings &live, TPrompt &prompt, QWidget &window);
    ~TPrintCommands() override;

    // Each does nothing without a document.
    void PrintPreview(const TMemoInfo *document, const TSynEditOptions &options);
    // The print dialog first: cancelled, nothing is printed and nothing changes.
    // True when the pages went to the printer.
    bool PrintFile(const TMemoInfo *document, const TSynEditOptions &options);
    // The printer selection; its paper lays out the pages from then on.
    void PrinterSetup();
    // "Page Layout ..." of the preview: the owner shows where the layout is
    // chosen; the preview lays out its pages again afterwards.
    std::function<void()> OnPageLayout;

    QPrinter &Printer();
    TPrintPreview &Preview();
    TPageSetupDlg &PageSetup();

private:
    void StartJob(const TMemoInfo &document, const TSynEditOptions &options);
    bool AskToPrint();
    // Prints every page of the current job; false when it was cancelled or failed.
    bool PrintJob();

    TPrintSettings &FLive;
    TPrompt &FPrompt;
    QWidget &FWindow;
    std::unique_ptr<QPrinter> FPrinter;
    TPrintPreview *FPreview = nullptr;  // children of the window
    TPageSetupDlg *FPageSetup = nullptr;
    std::unique_ptr<TPrintJob> FJob;
};
