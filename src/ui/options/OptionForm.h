#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "FileAssociations.h"
#include "OptionsApply.h"
#include "PrintSettings.h"

class QListWidget;
class QPushButton;
class QStackedWidget;
class TColorsPage;
class TEditorPage;
class TExplorerPage;
class TFileAssociationPage;
class TFileType;
class TGeneralPage;
class TLayoutList;
class TPrintCommands;
class TPrintSetupPage;
class TPrompt;
class TRegistryStore;
class TSynSQSSyn;
class TWorkspace;
class TXdgAssociations;

// The pages of the options dialog, in the order of its category list.
enum TOptionPage : int { opGeneral, opEditor, opColors, opExplorer, opPrintSetup, opFileAssociation, opPageCount };

// What the options dialog shows and changes; all of it outlives the dialog.
struct TOptionFormSetup {
    TSynEditOptions &Options;
    TSynSQSSyn &SharedHighlighter;  // its colours are edited in place
    TWorkspace &Workspace;          // its editors get the options and colours
    TWorkspaceState &State;
    TPrintSettings &LivePrint;
    TPrintCommands &Printing;  // the printer selection and the page setup dialog
    TRegistryStore &Store;     // its classes-root hive holds the file associations
    TPrompt &Prompt;
    std::string ShippedLayouts;  // the program's folder, with the layouts it ships
    std::string UserLayouts;     // where the user's own layouts go
    std::string IconFolder;      // the program's icons in the hicolor layout
    std::string ProgramFile;     // the program associated files open with
    // Shows a folder in the explorer pane; false when it cannot.
    std::function<bool(const std::string &folder)> SetExplorerRoot;
};

// TOptionForm: the "Options" dialog: a category list with large icons on the
// left, the page chosen there on the right, "OK", "Cancel" and "Apply". It
// is made once and shown again and again; each showing reads the current
// options afresh. Apply and OK put the pages' values into effect and write
// the settings; Cancel just closes. Colour edits and layout files take effect
// at once, whatever closes the dialog.
class TOptionForm : public QDialog, private TOptionsTarget {
    Q_OBJECT
public:
    explicit TOptionForm(const TOptionFormSetup &setup, QWidget *parent = nullptr);
    ~TOptionForm() override;

    // Shows the dialog modally on startPage and returns when it is closed.
    void Execute(TOptionPage startPage);

    QListWidget *Categories() const { return FCategories; }
    // The page shown now.
    TOptionPage CurrentPage() const;
    TGeneralPage *General() const { return FGeneral; }
    TEditorPage *Editor() const { return FEditor; }
    TColorsPage *Colors() const { return FColors; }
    TExplorerPage *Explorer() const { return FExplorer; }
    TPrintSetupPage *PrintSetup() const { return FPrintSetup; }
    TFileAssociationPage *FileAssociation() const { return FFileAssociation; }
    QPushButton *ApplyButton() const { return FApply; }
    // The working print settings of the "Print Setup" page.
    const TPrintSettings &OptionPrint() const { return FOptionPrint; }

    void ApplyExecute();
    void OKExecute();

private:
    // TOptionsTarget
    TSynEditOptions &EditorOptions() override { return FSetup.Options; }
    TPrintSettings &LivePrintSettings() override { return FSetup.LivePrint; }
    TWorkspaceState &State() override { return FSetup.State; }
    bool SetExplorerRoot(const std::string &folder) override { return FSetup.SetExplorerRoot(folder); }
    void ApplyEditorOptions() override;
    void ApplyHighlighterColours() override;
    TFileResult ApplyAssociations() override;

    void PrepareShowing(TOptionPage startPage);
    void CategoryChosen(int row);

    TOptionFormSetup FSetup;
    TPrintSettings FOptionPrint;
    std::unique_ptr<TLayoutList> FLayouts;
    std::unique_ptr<TXdgAssociations> FDesktop;
    std::unique_ptr<TFileType> FFileType;
    TAssociationList FAssociations;

    QListWidget *FCategories = nullptr;
    QStackedWidget *FPages = nullptr;
    TGeneralPage *FGeneral = nullptr;
    TEditorPage *FEditor = nullptr;
    TColorsPage *FColors = nullptr;
    TExplorerPage *FExplorer = nullptr;
    TPrintSetupPage *FPrintSetup = nullptr;
    TFileAssociationPage *FFileAssociation = nullptr;
    QPushButton *FOK = nullptr;
    QPushButton *FApply = nullptr;
};
