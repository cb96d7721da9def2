/*
 * A row of buttons that work through the replace dialog that owns them: each click reads the
 * owner's current find and replace texts and options and hands them to the owner's session, so the
 * bar keeps no search state and must not outlive its owner.
 */
#include "ManualReplaceForm.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ReplaceForm.h"
#include "SearchDialog.h"

TkrelManualReplaceForm::TkrelManualReplaceForm(TkrelReplaceForm &owner)
    : QDialog(owner.parentWidget(), kSearchWindowFlags), FOwner(owner) {
    setWindowTitle(QStringLiteral("Replace"));
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Buttons appear left to right in call order; a null handler leaves the click unconnected, for
    // the caller to wire up or disable.
    const auto add = [this, layout](const QString &text, void (TkrelManualReplaceForm::*handler)()) {
        auto *button = new QPushButton(text, this);
        layout->addWidget(button);
        if (handler)
            connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    add(QStringLiteral("Find Next"), &TkrelManualReplaceForm::FindNext);
    add(QStringLiteral("Replace"), &TkrelManualReplaceForm::ReplaceSelection);
    add(QStringLiteral("Replace All"), &TkrelManualReplaceForm::ReplaceAll);
    add(QStringLiteral("Last"), &TkrelManualReplaceForm::SelectLast);
    connect(add(QStringLiteral("Cancel"), nullptr), &QPushButton::clicked, this, &QDialog::reject);
    add(QStringLiteral("Help"), nullptr)->setEnabled(false);
}

void TkrelManualReplaceForm::FindNext() { FOwner.Session().FindNext(FOwner.FindText()); }

void TkrelManualReplaceForm::ReplaceSelection() {
    FOwner.Session().ReplaceSelection(FOwner.FindText(), FOwner.ReplaceText());
}

void TkrelManualReplaceForm::ReplaceAll() {
    // The bar hides before replacing everything and passes false where the dialog's own Replace
    // All passes true.
    hide();
    FOwner.Session().ReplaceAll(FOwner.FindText(), FOwner.ReplaceText(), FOwner.Controls(), false);
}

void TkrelManualReplaceForm::SelectLast() { FOwner.Session().Last(FOwner.FindText(), FOwner.Controls()); }
