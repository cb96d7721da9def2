/*
 * Carries out the window's print commands on its live print settings. The printer, the preview and
 * the page setup dialog are each made on first use and then kept. A command builds a TPrintJob
 * from the document and writes the job's values into the live settings. It then either shows the
 * preview or asks through the print dialog before paginating and printing, and it drops the job
 * when it ends. The preview's buttons call back into these same commands.
 */
#include "PrintCommands.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "Document.h"
#include "PageSetupDialog.h"
#include "PrintJob.h"
#include "PrintPreview.h"
#include "QtText.h"

// Parented to the window, so Qt deletes the commands with it.
TPrintCommands::TPrintCommands(TPrintSettings &live, TPrompt &prompt, QWidget &window)
    : QObject(&window), FLive(live), FPrompt(prompt), FWindow(window) {}

TPrintCommands::~TPrintCommands() = default;

QPrinter &TPrintCommands::Printer() {
    if (!FPrinter) {
        // Made once and reused, so the printer and paper chosen in one command stay in effect for
        // the following ones.
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setFullPage(true);  // pages are painted from the paper's corner
    }
    return *FPrinter;
}

TPrintPreview &TPrintCommands::Preview() {
    if (!FPreview) {
        // Held by a raw pointer because the window owns it. Its callbacks are connected only once,
        // when it is created.
        FPreview = new TPrintPreview(&FWindow);
        // Printing from the preview uses FJob, which stays set while the preview is open.
        FPreview->OnPrint = [this] {
            if (AskToPrint())
                PrintJob();
        };
        FPreview->OnPrinterSetup = [this] { PrinterSetup(); };
        FPreview->OnPageLayout = [this] {
            if (OnPageLayout)
                OnPageLayout();
        };
    }
    return *FPreview;
}

TPageSetupDlg &TPrintCommands::PageSetup() {
    if (!FPageSetup)
        FPageSetup = new TPageSetupDlg(FPrompt, &FWindow);
    return *FPageSetup;
}

void TPrintCommands::StartJob(const TMemoInfo &document, const TSynEditOptions &options) {
    // Replaces any earlier job. ApplyTo writes the document's values into the live settings before
    // any pages are laid out.
    FJob = std::make_unique<TPrintJob>(document, options);
    FJob->ApplyTo(FLive);
}

void TPrintCommands::PrintPreview(const TMemoInfo *document, const TSynEditOptions &options) {
    if (!document)
        return;
    StartJob(*document, options);
    TPrintPreview &preview = Preview();
    preview.Attach(FLive, FJob->Source, FJob->Font, Printer());
    // The preview is shown only when RecomputePages succeeds; Detach and the job reset run either
    // way.
    if (preview.RecomputePages()) {
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    }
    // The source holds the document's tokeniser: it goes before the document can.
    preview.Detach();
    FJob.reset();
}

bool TPrintCommands::PrintFile(const TMemoInfo *document, const TSynEditOptions &options) {
    // Without a document, or when the dialog is cancelled, it returns false before any job is
    // started.
    if (!document || !AskToPrint())
        return false;
    StartJob(*document, options);
    const bool printed = PrintJob();
    FJob.reset();
    return printed;
}

bool TPrintCommands::AskToPrint() {
    QPrintDialog dialog(&Printer(), &FWindow);
    // Every page is printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool TPrintCommands::PrintJob() {
    Printer().setDocName(ToQString(FLive.DocTitle));
    TPagePainter painter(FLive, FJob->Source, FJob->Font, Printer());
    // The && stops early, so PrintAll runs only when pagination was not cancelled.
    return PaginateShowingProgress(painter, &FWindow) && painter.PrintAll(Printer());
}

void TPrintCommands::PrinterSetup() {
    QPrintDialog dialog(&Printer(), &FWindow);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The dialog chooses the printer and its paper here; it prints nothing.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    // The result is not checked, and nothing is printed here.
    dialog.exec();
}
