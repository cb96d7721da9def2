#pragma once

#include "SearchDialog.h"

// The search dialog ("Search"): "Search" finds once and closes the dialog,
// "Count All" counts and leaves it open. Its text and kept options also serve
// Find next (F3) and Find before (Ctrl+F3).
class TkrelSearchForm : public TSearchDialog {
    Q_OBJECT
public:
    TkrelSearchForm(QWidget *parent, TPrompt &prompt);

    // Find next and Find before on editor, which the dialog works on from now on.
    void FindNext(TEditor &editor);
    void FindBefore(TEditor &editor);

private:
    void SearchOnce();
    void CountAll();
};
