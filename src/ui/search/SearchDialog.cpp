/*
 * Builds the common frame of the search dialogs and tracks the editor their session works on.
 * Subclass constructors add rows with AddTextList and buttons with AddButton, then finish with
 * AddCancelAndHelp. SetEditor keeps a single connection to the editor's destroyed signal; when it
 * fires, the session drops the editor at once, and a still-shown dialog later takes the active
 * editor or calls NoEditorLeft.
 */
#include "SearchDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "Cp1252Validator.h"
#include "Editor.h"
#include "QtText.h"
#include "SearchOptionsPanel.h"

void ShowSearchWindow(QWidget &window) {
    // A window the user (or this) placed once keeps its place.
    if (!window.testAttribute(Qt::WA_Moved)) {
        window.adjustSize();
        const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        // adjustSize runs first so the centring uses the final size; a centre of (960, 520) and a
        // window centre of (200, 150) put the top-left at (760, 370).
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

TSearchDialog::TSearchDialog(QWidget *parent, TPrompt &prompt, const QString &caption, const QString &hint)
    : QDialog(parent, kSearchWindowFlags), FSession(prompt) {
    setWindowTitle(caption);
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *fields = new QVBoxLayout;
    FTextLists = new QGridLayout;
    fields->addLayout(FTextLists);
    fields->addWidget(new QLabel(hint, this));
    FOptions = new TSearchOptionsPanel(this);
    fields->addWidget(FOptions);
    layout->addLayout(fields);
    FButtons = new QVBoxLayout;
    layout->addLayout(FButtons);
    // Added in the base constructor, so Find What takes the first row and a subclass's lists
    // follow below it.
    FFindWhat = AddTextList(QStringLiteral("Find What:"));
}

QComboBox *TSearchDialog::AddTextList(const QString &label) {
    const int row = FTextLists->rowCount();
    auto *list = new QComboBox(this);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);  // the history grows only when a button uses the text
    list->setMinimumContentsLength(24);
    list->lineEdit()->setValidator(new TCp1252Validator(list));
    auto *caption = new QLabel(label, this);
    caption->setBuddy(list);
    FTextLists->addWidget(caption, row, 0);
    FTextLists->addWidget(list, row, 1);
    return list;
}

QPushButton *TSearchDialog::AddButton(const QString &text) {
    auto *button = new QPushButton(text, this);
    FButtons->addWidget(button);
    return button;
}

void TSearchDialog::AddCancelAndHelp() {
    connect(AddButton(QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    AddButton(QStringLiteral("Help"))->setEnabled(false);
    // The stretch after the last button keeps the column packed at the top.
    FButtons->addStretch();
}

std::string TSearchDialog::FindText() const { return FromQString(FFindWhat->currentText()); }

TSearchControls TSearchDialog::Controls() const { return FOptions->Controls(); }

void TSearchDialog::ShowHistory(QComboBox &list, const TSearchHistory &history) {
    const QString typed = list.currentText();
    // Starts at the list's count, so the list must hold the history's first entries in order; a
    // list of 3 and a history of 5 gains entries 3 and 4. Adding to an empty list replaces the
    // edit text, hence the restore.
    for (auto entry = static_cast<std::size_t>(list.count()); entry < history.Items().size(); ++entry)
        list.addItem(ToQString(history.Items()[entry]));
    list.setEditText(typed);
}

void TSearchDialog::SetEditor(TEditor *editor) {
    FSession.SetEditor(editor);
    // Dropping the previous watch means only the current editor's destruction reaches
    // EditorDestroyed.
    disconnect(FEditorWatch);
    // An editor that is not a QObject is still used but never watched.
    if (auto *object = dynamic_cast<QObject *>(editor))
        FEditorWatch = connect(object, &QObject::destroyed, this, &TSearchDialog::EditorDestroyed);
}

void TSearchDialog::ShowFor(TEditor &editor) {
    SetEditor(&editor);
    ShowSearchWindow(*this);
    FFindWhat->setFocus();
    FFindWhat->lineEdit()->selectAll();
}

// Called while the editor is being destroyed, possibly in the middle of the
// workspace removing its document: only let go of it now, and ask for the
// active editor once the workspace is done.
void TSearchDialog::EditorDestroyed() {
    FSession.SetEditor(nullptr);
    if (ShowsEditor())
        QTimer::singleShot(0, this, &TSearchDialog::TakeActiveEditor);
}

void TSearchDialog::TakeActiveEditor() {
    if (FSession.Editor())
        return;  // a command gave the dialog an editor meanwhile
    // With no source set, or a source that returns null, the dialog acts as if no document were
    // open.
    if (TEditor *active = FActiveEditor ? FActiveEditor() : nullptr)
        SetEditor(active);
    else
        NoEditorLeft();
}
