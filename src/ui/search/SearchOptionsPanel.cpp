/*
 * Builds the option check boxes and two radio groups and reads them back as one TSearchControls
 * value. Only controls whose state Controls reads are kept as members: From Cursor and Down are
 * the defaults, read as neither other button of their group being checked.
 */
#include "SearchOptionsPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TSearchOptionsPanel::TSearchOptionsPanel(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMatchCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    FWholeWord = new QCheckBox(QStringLiteral("Match &Whole Word Only"), this);
    // Shown disabled and never read by Controls.
    auto *regularExpressions = new QCheckBox(QStringLiteral("Regular &Expresions"), this);  // sic
    regularExpressions->setEnabled(false);
    layout->addWidget(FMatchCase);
    layout->addWidget(FWholeWord);
    layout->addWidget(regularExpressions);

    auto *groups = new QHBoxLayout;
    auto *where = new QGroupBox(QStringLiteral("Search Where:"), this);
    auto *whereLayout = new QVBoxLayout(where);
    auto *fromCursor = new QRadioButton(QStringLiteral("From Cursor"), where);
    FSelectedText = new QRadioButton(QStringLiteral("Selected Text"), where);
    FTopOfFile = new QRadioButton(QStringLiteral("Top of File"), where);
    fromCursor->setChecked(true);
    // Radio buttons sharing a group box are exclusive, so each group has exactly one checked
    // button.
    for (QRadioButton *button : {fromCursor, FSelectedText, FTopOfFile})
        whereLayout->addWidget(button);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *directionLayout = new QVBoxLayout(direction);
    FUp = new QRadioButton(QStringLiteral("Up"), direction);
    auto *down = new QRadioButton(QStringLiteral("Down"), direction);
    down->setChecked(true);
    directionLayout->addWidget(FUp);
    directionLayout->addWidget(down);
    directionLayout->addStretch();
    groups->addWidget(where);
    groups->addWidget(direction);
    layout->addLayout(groups);
}

TSearchControls TSearchOptionsPanel::Controls() const {
    // Selected Text is tested before Top of File; with neither checked the result is From Cursor,
    // and an unchecked Up means searching down.
    const TSearchWhere where = FSelectedText->isChecked() ? swSelectedText
                               : FTopOfFile->isChecked()  ? swTopOfFile
                                                          : swFromCursor;
    return {FMatchCase->isChecked(), FWholeWord->isChecked(), FUp->isChecked(), where};
}
