/*
 * Builds the "General" options page: the product name in a large bold font, a red release-state
 * label and the reopen-files check box the dialog reads and sets.
 */
#include "GeneralPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TGeneralPage::TGeneralPage(QWidget *parent)
    : QWidget(parent), FReloadFiles(new QCheckBox(QStringLiteral("Reload Open Files on Startup"), this)) {
    auto *column = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("KREL-Edit"), this);
    QFont large = name->font();
    // Doubles the default size and adds 4: a 9-point default becomes 22 points.
    large.setPointSize(large.pointSize() * 2 + 4);
    large.setBold(true);
    name->setFont(large);
    auto *state = new QLabel(QStringLiteral("Betaversion"), this);
    // Gives the label an object name, so findChild can find it by that name.
    state->setObjectName(QStringLiteral("Betaversion"));
    QPalette red = state->palette();
    // QLabel draws its text in WindowText, so this turns only this label red.
    red.setColor(QPalette::WindowText, Qt::red);
    state->setPalette(red);
    column->addWidget(name);
    column->addWidget(state);
    column->addSpacing(16);
    column->addWidget(FReloadFiles);
    column->addStretch(1);
}
