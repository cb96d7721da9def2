#pragma once

#include <QDialog>

class TkrelReplaceForm;

// The replace bar ("Replace"): one row of buttons that step through the
// matches of the replace dialog's text in its editor, with its replacement
// text and options.
class TkrelManualReplaceForm : public QDialog {
    Q_OBJECT
public:
    // Belongs to the replace dialog and, like it, stays above the dialog's
    // parent window.
    explicit TkrelManualReplaceForm(TkrelReplaceForm &owner);

private:
    void FindNext();
    void ReplaceSelection();
    void ReplaceAll();
    void SelectLast();

    TkrelReplaceForm &FOwner;
};
