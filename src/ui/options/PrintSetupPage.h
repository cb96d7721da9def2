#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QListWidget;
class QPushButton;
class TLayoutList;
class TPrintCommands;
struct TPrintSettings;

// TPrintSetupPage: the "Print Setup" page of the options dialog: the printer
// selection, and the page layout files: choosing one reads it into the
// dialog's working print settings; new, removed and edited layouts are
// written at once, whatever button closes the dialog.
class TPrintSetupPage : public QWidget {
    Q_OBJECT
public:
    // layouts, work (the working print settings) and printing outlive the page.
    TPrintSetupPage(TLayoutList &layouts, TPrintSettings &work, TPrintCommands &printing, QWidget *parent = nullptr);

    // At every showing: lists the layouts again, selecting pageLayoutFile's.
    void Prepare(const std::string &pageLayoutFile);
    // The selected layout's file; nothing with none selected.
    std::optional<std::string> SelectedLayout() const;

    QListWidget *Layouts() const { return FList; }
    QPushButton *Button(const QString &caption) const;

private:
    void ShowList();
    void LayoutClicked(int row);
    void PrinterSetupExecute();
    void NewLayoutExecute();
    void RemoveLayoutExecute();
    void ShowLayoutSettingsExecute();

    TLayoutList &FLayouts;
    TPrintSettings &FWork;
    TPrintCommands &FPrinting;
    QListWidget *FList;
};
