/*
 * Extends the shared search dialog with a replacement list and the Start and Replace All buttons,
 * and owns the bar that Start opens on a first match. Since the bar works through this dialog's
 * texts and session, the dialog counts as showing an editor while either window is visible, and
 * both hide together when no editor is left.
 */
#include "ReplaceForm.h"

#include <QComboBox>
#include <QPushButton>

#include "ManualReplaceForm.h"
#include "QtText.h"

TkrelReplaceForm::TkrelReplaceForm(QWidget *parent, TPrompt &prompt)
    : TSearchDialog(parent, prompt, QStringLiteral("Replace"),
                    QStringLiteral("See Help for Meaning\nof Special Characters.")) {
    FReplaceWith = AddTextList(QStringLiteral("Replace With:"));
    QPushButton *start = AddButton(QStringLiteral("&Start"));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &TkrelReplaceForm::StartReplacing);
    connect(AddButton(QStringLiteral("Replace &All")), &QPushButton::clicked, this, &TkrelReplaceForm::ReplaceAll);
    AddCancelAndHelp();
    FBar = std::make_unique<TkrelManualReplaceForm>(*this);
}

// The bar goes first, also when the parent window deletes its children.
TkrelReplaceForm::~TkrelReplaceForm() = default;

std::string TkrelReplaceForm::ReplaceText() const { return FromQString(FReplaceWith->currentText()); }

bool TkrelReplaceForm::ShowsEditor() const { return isVisible() || FBar->isVisible(); }

void TkrelReplaceForm::NoEditorLeft() {
    FBar->hide();
    hide();
}

void TkrelReplaceForm::ShowHistories() {
    ShowHistory(FindWhatList(), Session().FindHistory());
    ShowHistory(*FReplaceWith, Session().ReplaceHistory());
}

void TkrelReplaceForm::StartReplacing() {
    const std::string text = FindText();
    // When CanRun refuses the text, the dialog stays open and nothing else happens.
    if (!Session().CanRun(text))
        return;
    hide();
    const bool found = Session().Start(text, ReplaceText(), Controls());
    // Histories are refreshed whether or not a match was found; only a match opens the bar.
    ShowHistories();
    if (found)
        ShowSearchWindow(*FBar);
}

void TkrelReplaceForm::ReplaceAll() {
    Session().ReplaceAll(FindText(), ReplaceText(), Controls(), true);
    ShowHistories();
}
