/*
 * Lays out the error panel as a row: a narrow strip with a close button above two raised vertical
 * lines, then the diagnostics list. SetLines clears the list and refills it in order, so the row
 * of an activated entry, sent out as DiagnosticChosen, is that line's index in the last vector
 * given.
 */
#include "ErrorPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Icons.h"
#include "QtText.h"

TErrorPanel::TErrorPanel(QWidget *parent) : QWidget(parent), FList(new QListWidget(this)) {
    setObjectName(QStringLiteral("DebugPanel"));
    setMinimumHeight(16);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QVBoxLayout();
    auto *close = new QToolButton(this);
    close->setFixedSize(12, 12);
    close->setAutoRaise(true);
    close->setIcon(KrelIcon("panel-close"));
    // Closing only hides the panel; its lines stay until the next SetLines.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    strip->addWidget(close);
    // Two raised bevels fill the strip below the button.
    auto *bevels = new QHBoxLayout();
    for (int i = 0; i < 2; ++i) {
        auto *bevel = new QFrame(this);
        bevel->setFrameStyle(QFrame::VLine | QFrame::Raised);
        bevels->addWidget(bevel);
    }
    // Stretch 1 gives the bevels all the height under the button.
    strip->addLayout(bevels, 1);
    row->addLayout(strip);
    FList->setObjectName(QStringLiteral("ErrorList"));
    connect(FList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { emit DiagnosticChosen(FList->row(item)); });
    row->addWidget(FList);
}

void TErrorPanel::SetLines(const std::vector<std::string> &lines) {
    FList->clear();
    for (const std::string &line : lines)
        FList->addItem(ToQString(line));
}
