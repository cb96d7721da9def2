#include "NewFileDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TNewFileForm::TNewFileForm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Objectgallery"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    FEntries = new QListWidget(pages);
    FEntries->setViewMode(QListView::IconMode);
    FEntries->setIconSize(QSize(32, 32));
    const QIcon script = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    FEntries->addItem(new QListWidgetItem(script, QStringLiteral("KREL-File")));
    FEntries->addItem(new QListWidgetItem(script, QStringLiteral("SQS-File")));
    FEntries->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Textfile")));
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
    connect(FEntries, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

TTemplate TNewFileForm::Choice() const {
    const int row = FEntries->currentRow();
    return row == 0 ? tpKREL : row == 1 ? tpSQS : tpText;
}
