#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "SearchSession.h"

class QComboBox;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class TEditor;
class TSearchOptionsPanel;

// The frame of the search windows: a fixed dialog border with a title and a
// close button, nothing to minimise or maximise.
inline constexpr Qt::WindowFlags kSearchWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Shows a search window, centred on the screen the first time, raised and active.
void ShowSearchWindow(QWidget &window);

// What the search and replace dialogs share: the "Find What:" list, the hint,
// the option controls, a column of buttons ending in "Cancel" (Esc) and the
// disabled "Help", and the editor the dialog works on. The dialog lives from
// start-up to exit and keeps its texts, histories, options and editor while
// hidden. When its editor is destroyed (its document closed) the dialog never
// touches it again: a shown dialog turns to the active document's editor, or
// hides when no document is open.
class TSearchDialog : public QDialog {
    Q_OBJECT
public:
    TSearchSession &Session() { return FSession; }
    // The "Find What:" text as the document's bytes.
    std::string FindText() const;
    TSearchControls Controls() const;
    // Where to ask for the active document's editor (nullptr for none).
    void SetActiveEditorSource(std::function<TEditor *()> source) { FActiveEditor = std::move(source); }
    void SetEditor(TEditor *editor);
    // Works on editor from now on and shows the dialog with its search text selected.
    void ShowFor(TEditor &editor);

protected:
    TSearchDialog(QWidget *parent, TPrompt &prompt, const QString &caption, const QString &hint);
    // A row of a label and an editable drop-down list that inserts nothing by itself.
    QComboBox *AddTextList(const QString &label);
    QComboBox &FindWhatList() const { return *FFindWhat; }
    QPushButton *AddButton(const QString &text);
    // "Cancel" and the disabled "Help", after the dialog's own buttons.
    void AddCancelAndHelp();
    // Appends the history's entries the list does not show yet, keeping its text.
    static void ShowHistory(QComboBox &list, const TSearchHistory &history);
    // Whether a window that works on this dialog's editor is shown.
    virtual bool ShowsEditor() const { return isVisible(); }
    // The editor is gone and no document is open.
    virtual void NoEditorLeft() { hide(); }

private:
    void EditorDestroyed();
    void TakeActiveEditor();

    TSearchSession FSession;
    std::function<TEditor *()> FActiveEditor;
    QMetaObject::Connection FEditorWatch;
    QGridLayout *FTextLists;
    QComboBox *FFindWhat = nullptr;
    TSearchOptionsPanel *FOptions;
    QVBoxLayout *FButtons;
};
