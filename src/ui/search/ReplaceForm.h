#pragma once

#include <memory>

#include "SearchDialog.h"

class QComboBox;
class TkrelManualReplaceForm;

// The replace dialog ("Replace"): "Start" finds the first match, closes the
// dialog and shows the replace bar, which then works with this dialog's
// texts, options and editor; "Replace All" replaces without asking and
// leaves the dialog open.
class TkrelReplaceForm : public TSearchDialog {
    Q_OBJECT
public:
    TkrelReplaceForm(QWidget *parent, TPrompt &prompt);

    // The "Replace With:" text as the document's bytes.
    std::string ReplaceText() const;
    ~TkrelReplaceForm() override;
    TkrelManualReplaceForm &Bar() const { return *FBar; }

protected:
    bool ShowsEditor() const override;
    void NoEditorLeft() override;

private:
    void StartReplacing();
    void ReplaceAll();
    void ShowHistories();

    QComboBox *FReplaceWith;
    std::unique_ptr<TkrelManualReplaceForm> FBar;
};
