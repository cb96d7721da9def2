#pragma once

#include <QWidget>

class QCheckBox;

// TGeneralPage: the "General" page of the options dialog: the product's
// name, its release state and whether the files of the last run are opened
// again at start.
class TGeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralPage(QWidget *parent = nullptr);

    QCheckBox *ReloadFiles() const { return FReloadFiles; }

private:
    QCheckBox *FReloadFiles;
};
