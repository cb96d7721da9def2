#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "CommandReference.h"
#include "EditorOptions.h"
#include "KRELCompiler.h"
#include "ObjectReference.h"
#include "PrintSettings.h"
#include "RecentFiles.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"
#include "WorkspaceState.h"

class QAction;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeView;
class TQtRecentMenu;
class TTabStrip;

// Where the window keeps its settings and finds its data, and who answers
// its questions (the program's message boxes, or a test's script).
struct TForm1Setup {
    std::string SettingsFolder;  // the registry store's folder
    std::string ProgramFolder;   // holds comref.xml and objref.xml
    TPrompt *Prompt = nullptr;   // nullptr: message boxes and file dialogs
    std::vector<std::string> Files;  // named on the command line
    std::function<void(int percent)> Progress{};  // told how far the creation got; may be empty
    QImage Logo{};  // the editing area's background picture; may be null
};

// The main window: toolbars, the tab strip over the documents' editors, the
// side panes, the error panel and the status bar. Every command forwards to
// the workspace; the window shows what the workspace announces.
class TForm1 : public QMainWindow, public TWorkspaceView {
    Q_OBJECT
public:
    explicit TForm1(const TForm1Setup &setup);
    ~TForm1() override;

    TWorkspace &Workspace() { return *FWorkspace; }
    TKRELCompiler &Compiler() { return FCompiler; }
    QAction *Action(const char *name) const;
    TTabStrip *TabStrip() const { return FTabs; }
    QListWidget *ErrorList() const { return FErrorList; }
    QWidget *DebugPanel() const { return FDebugPanel; }
    QString StatusText(int panel) const;

    void UpdateStatusBar();
    void UpdateCaption();
    void UpdateActionStates();
    // Once, after the window was first shown: the file association question,
    // the editor's focus and the page layout file.
    void FirstShowing();
    const TPrintSettings &PrintSettings() const { return FPrintSettings; }

    // TWorkspaceView
    void TabAdded(const std::string &caption) override;
    void TabRemoved(int index) override;
    void TabCaptionChanged(int index, const std::string &caption) override;
    void TabSelected(int index) override;
    void StateChanged() override;
    void ErrorListChanged(const std::vector<std::string> &lines, bool visible) override;
    bool WindowVisible() const override { return isVisible(); }
    void FocusTabStrip() override;
    void CloseRequested() override { close(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateLayout();
    void LoadReferences(const std::function<void(int)> &progress);
    QAction *AddAction(const char *name, const QString &caption, const QKeySequence &shortcut, const QString &hint);
    void ShowDocumentPopup(const QPoint &globalPosition, bool onTabStrip);
    void ToggleLeftPage(int page);
    void ToggleRightPage(int page);
    void ShowHelp();
    void OpenFiles();
    void CloseSelected();

    std::unique_ptr<TPrompt> FOwnPrompt;
    TPrompt *FPrompt;
    std::string FProgramFolder;
    TSynEditOptions FOptions;
    TCommandWordTable FCommandWords;  // filled from the command reference
    TSynSQSSyn FSharedHighlighter{FCommandWords};
    TRescentFilelist FRecent;
    TPrintSettings FPrintSettings;
    TKRELCompiler FCompiler;
    TComrefXML FComref;
    TObjRefXML FObjref;
    std::unique_ptr<TRegistryStore> FStore;
    std::unique_ptr<TEditorFactory> FEditorFactory;
    std::unique_ptr<TWorkspace> FWorkspace;
    std::unique_ptr<TWorkspaceState> FState;
    std::unique_ptr<TQtRecentMenu> FRecentMenu;

    TTabStrip *FTabs = nullptr;
    QWidget *FEditors = nullptr;  // the editing area: all editors in one cell over the background
    QSplitter *FWorkingRow = nullptr;
    QSplitter *FVerticalSplit = nullptr;
    QTabWidget *FLeftPane = nullptr;
    QTabWidget *FRightPane = nullptr;
    QTreeView *FExplorer = nullptr;
    QFileSystemModel *FExplorerModel = nullptr;
    QWidget *FDebugPanel = nullptr;
    QListWidget *FErrorList = nullptr;
    QLabel *FStatus[3] = {};
    QMenu *FRecentFilesMenu = nullptr;
    QMenu *FDocumentPopup = nullptr;
    QLabel *FPopupTitle = nullptr;
    std::vector<QAction *> FPopupEditorOnly;
    QLabel *FBackground = nullptr;
    bool FShown = false;
};
