#pragma once

#include <QDialog>

#include "Workspace.h"

class QListWidget;

// The new-file dialog ("Objectgallery"): one of three templates.
class TNewFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewFileForm(QWidget *parent);
    TTemplate Choice() const;
    QListWidget *Entries() const { return FEntries; }

private:
    QListWidget *FEntries;
};
