#pragma once

#include <QWidget>

#include "SearchOptions.h"

class QCheckBox;
class QRadioButton;

// The option controls the search and replace dialogs share: match case,
// whole word, the disabled regular expressions, where to search and the
// direction.
class TSearchOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSearchOptionsPanel(QWidget *parent);
    TSearchControls Controls() const;

private:
    QCheckBox *FMatchCase;
    QCheckBox *FWholeWord;
    QRadioButton *FSelectedText;
    QRadioButton *FTopOfFile;
    QRadioButton *FUp;
};
