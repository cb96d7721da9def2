/*
 * Adds Search and Count All to the shared dialog; both read the current text and options and run
 * them through the session, and then refresh the Find What history. Find next and Find before
 * reuse the text with the editor they are given. Only SearchOnce checks CanRun and hides the
 * dialog.
 */
#include "SearchForm.h"

#include <QPushButton>

TkrelSearchForm::TkrelSearchForm(QWidget *parent, TPrompt &prompt)
    : TSearchDialog(parent, prompt, QStringLiteral("Search"),
                    QStringLiteral("See Help for Meaning of Special Characters.")) {
    QPushButton *search = AddButton(QStringLiteral("&Search"));
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &TkrelSearchForm::SearchOnce);
    connect(AddButton(QStringLiteral("Count &All")), &QPushButton::clicked, this, &TkrelSearchForm::CountAll);
    AddCancelAndHelp();
}

void TkrelSearchForm::SearchOnce() {
    const std::string text = FindText();
    if (!Session().CanRun(text))
        return;
    hide();
    Session().Search(text, Controls());
    ShowHistory(FindWhatList(), Session().FindHistory());
}

void TkrelSearchForm::CountAll() {
    Session().CountAll(FindText(), Controls());
    ShowHistory(FindWhatList(), Session().FindHistory());
}

// Only the text is passed; the option panel is not read here.
void TkrelSearchForm::FindNext(TEditor &editor) {
    SetEditor(&editor);
    Session().FindNext(FindText());
}

void TkrelSearchForm::FindBefore(TEditor &editor) {
    SetEditor(&editor);
    Session().FindBefore(FindText());
}
