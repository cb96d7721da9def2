/*
 * Offers three templates as icons in a single tab and reports the chosen one by its row. OK closes
 * the dialog only when an entry is selected, a double-click on an entry accepts at once, and
 * Choice maps the current row to a template.
 */
#include "NewFileDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Icons.h"

TNewFileForm::TNewFileForm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Objectgallery"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    FEntries = new QListWidget(pages);
    FEntries->setViewMode(QListView::IconMode);
    FEntries->setIconSize(QSize(32, 32));
    FEntries->addItem(new QListWidgetItem(KrelIcon("krel-edit-krel"), QStringLiteral("KREL-File")));
    FEntries->addItem(new QListWidgetItem(KrelIcon("krel-edit-sqs"), QStringLiteral("SQS-File")));
    FEntries->addItem(new QListWidgetItem(KrelIcon("file-text"), QStringLiteral("Textfile")));
    pages->addTab(FEntries, QStringLiteral("New"));
    layout->addWidget(pages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK with nothing selected does nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (FEntries->currentItem())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click always lands on an item, so it skips the selection check.
    connect(FEntries, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

TTemplate TNewFileForm::Choice() const {
    const int row = FEntries->currentRow();
    // Row 0 is KREL and row 1 is SQS; any other row, including -1 for no current item, gives Text.
    return row == 0 ? tpKREL : row == 1 ? tpSQS : tpText;
}
