/*
 * Builds the "Print Setup" page as a grid of a printer-setup button, the list of layout files, and
 * buttons that add, remove and edit layouts. The page owns none of its collaborators: the layout
 * list keeps the files and which one is selected, the working print settings receive a layout when
 * it is chosen, and the print commands supply the printer setup and the shared page layout dialog.
 * Prepare rebuilds the list from a layout file path, and every action that reports a change
 * redraws the rows through ShowList.
 */
#include "PrintSetupPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "LayoutList.h"
#include "PageSetupDialog.h"
#include "PrintCommands.h"
#include "QtText.h"

TPrintSetupPage::TPrintSetupPage(TLayoutList &layouts, TPrintSettings &work, TPrintCommands &printing,
                                 QWidget *parent)
    : QWidget(parent), FLayouts(layouts), FWork(work), FPrinting(printing), FList(new QListWidget(this)) {
    auto *grid = new QGridLayout(this);
    // Makes a push button parented to the page and wired to a member handler, so each button below
    // is one call.
    const auto button = [this](const char *caption, void (TPrintSetupPage::*handler)()) {
        auto *pushButton = new QPushButton(QString::fromLatin1(caption), this);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    grid->addWidget(new QLabel(QStringLiteral("Help: Shows the Printer Setup"), this), 0, 0);
    grid->addWidget(button("Printer Setup", &TPrintSetupPage::PrinterSetupExecute), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("choose Layout:"), this), 1, 0, 1, 2);
    // The list spans rows 2 to 5 of column 0 while the three layout buttons fill rows 2 to 4 of
    // column 1; row 5 is the one that stretches, so extra height goes to the list and the buttons
    // stay at the top.
    grid->addWidget(FList, 2, 0, 4, 1);
    grid->addWidget(button("new Layout...", &TPrintSetupPage::NewLayoutExecute), 2, 1);
    grid->addWidget(button("remove Layout", &TPrintSetupPage::RemoveLayoutExecute), 3, 1);
    grid->addWidget(button("show Layoutsettings...", &TPrintSetupPage::ShowLayoutSettingsExecute), 4, 1);
    auto *help = new QLabel(QStringLiteral("Help: In this dialog, you can edit the pagelayout of the printed papers."),
                            this);
    help->setWordWrap(true);
    grid->addWidget(help, 6, 0, 1, 2);
    grid->setRowStretch(5, 1);
    // itemClicked fires only for a click on a row, so a row made current by ShowList or by
    // keyboard movement does not read a layout into the working settings.
    connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { LayoutClicked(FList->row(item)); });
}

// Searches every push button below the page for an exact caption, such as "remove Layout", and
// gives the first match, or null when no caption matches.
QPushButton *TPrintSetupPage::Button(const QString &caption) const {
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void TPrintSetupPage::Prepare(const std::string &pageLayoutFile) {
    FLayouts.Rebuild(pageLayoutFile);
    ShowList();
}

std::optional<std::string> TPrintSetupPage::SelectedLayout() const {
    // A negative index from the layout list means no layout is selected.
    if (FLayouts.Selected() < 0)
        return std::nullopt;
    return FLayouts.Path(FLayouts.Selected());
}

void TPrintSetupPage::ShowList() {
    // The blocker keeps the clearing and refilling of the list from emitting its signals until the
    // rows are rebuilt.
    const QSignalBlocker quiet(FList);
    FList->clear();
    for (int i = 0; i < FLayouts.Count(); ++i) {
        auto *item = new QListWidgetItem(ToQString(FLayouts.Name(i)), FList);
        // The row shows the layout's name and its tooltip the full file path, which tells apart
        // two layouts of the same name.
        item->setToolTip(QString::fromStdString(FLayouts.Path(i)));
    }
    // With nothing selected the index is negative, which leaves no current row.
    FList->setCurrentRow(FLayouts.Selected());
}

void TPrintSetupPage::LayoutClicked(int row) { FLayouts.Choose(row, FWork); }

void TPrintSetupPage::PrinterSetupExecute() { FPrinting.PrinterSetup(); }

void TPrintSetupPage::NewLayoutExecute() {
    // The rows are redrawn only when the list reports that a layout was created, so a refused or
    // cancelled creation leaves the list as it is.
    if (FLayouts.Create(FWork))
        ShowList();
}

void TPrintSetupPage::RemoveLayoutExecute() {
    if (FLayouts.RemoveSelected())
        ShowList();
}

void TPrintSetupPage::ShowLayoutSettingsExecute() {
    // The page layout dialog is shared through the print commands and is filled from the working
    // settings before it is shown.
    TPageSetupDlg &dialog = FPrinting.PageSetup();
    dialog.LoadSettings(FWork);
    // Cancelled, nothing changed: the file is left alone (a shipped one may be read-only).
    if (dialog.exec() == QDialog::Accepted && dialog.TakeSettings(FWork))
        FLayouts.WriteSelected(FWork);
}
