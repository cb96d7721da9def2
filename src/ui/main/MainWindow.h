#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "CompileFlow.h"
#include "EditorOptions.h"
#include "KRELCompiler.h"
#include "PrintSettings.h"
#include "RecentFiles.h"
#include "References.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"
#include "WorkspaceState.h"

class QAction;
class QLabel;
class QListWidget;
class QSplitter;
class QTimer;
class TCompletionPopup;
class TDocumentPopup;
class TEditorArea;
class TErrorPanel;
class TKeyHook;
class TLiveCheckRunner;
class TPrintCommands;
class TQtRecentMenu;
class TScintillaEditor;
class TSidePanes;
class TOptionForm;
class TTabStrip;
class TkrelReplaceForm;
class TkrelSearchForm;
enum TOptionPage : int;

// Where the window keeps its settings and finds its data, and who answers
// its questions (the program's message boxes, or a test's script).
struct TForm1Setup {
    std::string SettingsFolder;  // the registry store's folder
    std::string ProgramFolder;   // holds comref.xml, objref.xml and the shipped layouts (FindProgramFolder)
    TPrompt *Prompt = nullptr;   // nullptr: message boxes and file dialogs
    std::vector<std::string> Files;  // named on the command line
    // Opens a web address in the user's browser; false when none could be started.
    std::function<bool(const std::string &url)> OpenUrl{};
    std::function<void(int percent)> Progress{};  // told how far the creation got; may be empty
};

// TForm1: the main window: toolbars, the tab strip over the documents'
// editors, the side panes, the error panel and the status bar. Its commands
// are the actions of one table (MainActions.cpp); each handler forwards to
// the workspace or the compile flow, and the window shows what they announce.
class TForm1 : public QMainWindow, public TWorkspaceView {
    Q_OBJECT
public:
    explicit TForm1(const TForm1Setup &setup);
    ~TForm1() override;

    TWorkspace &Workspace() { return *FWorkspace; }
    // The action with this object name; nullptr for none.
    QAction *Action(const char *name) const;
    TTabStrip *TabStrip() const { return FTabs; }
    QListWidget *ErrorList() const;
    QWidget *DebugPanel() const;
    TSidePanes *Panes() const { return FPanes; }
    const TLiveCheckRunner &LiveCheck() const { return *FLiveCheck; }
    TPrintCommands &Printing() const { return *FPrinting; }
    // The options dialog, made when first needed and kept until the end.
    TOptionForm &OptionForm();
    // Shows the options dialog on page and returns when it is closed.
    void ShowOptions(TOptionPage page);
    const TPrintSettings &PrintSettings() const { return FPrintSettings; }
    TCompletionPopup *Completion() const { return FCompletion; }
    TkrelSearchForm *SearchForm() const { return FSearchForm; }
    TkrelReplaceForm *ReplaceForm() const { return FReplaceForm; }
    QString StatusText(int panel) const;

    void UpdateStatusBar();
    void UpdateCaption();
    void UpdateActionStates();
    // Once, after the window was first shown and the event loop runs: the
    // file association question and the editor's focus. (The page layout
    // file is read as the window is first shown.)
    void FirstShowing();

    // TWorkspaceView
    void TabAdded(const std::string &caption) override;
    void TabRemoved(int index) override;
    void TabCaptionChanged(int index, const std::string &caption) override;
    void TabSelected(int index) override;
    void StateChanged() override;
    void ErrorListChanged(const std::vector<std::string> &lines, bool visible) override;
    void ErrorListRefreshed(const std::vector<std::string> &lines) override;
    bool WindowVisible() const override { return isVisible(); }
    void FocusTabStrip() override;
    void CloseRequested() override { close(); }
    // Text changes come in bursts (a replace-all, a paste over a selection):
    // the labels are read again once, from the first line any of them touched.
    void LabelsChanged(int fromLine) override;
    void ContextHelp(const std::string &word) override { ShowCommandHelp(word); }

    // The reference pages, the label list and completion.
    // Reads both references and fills the pages and the completion list;
    // commandsLoaded, when given, is told between the two references.
    void LoadReferences(const std::function<void()> &commandsLoaded = {});
    // The selected entry and a blank into the current document, which gets
    // the focus; the right pane collapses.
    void InsertCommand();
    void InsertObject();
    // Selects the command of that name, if any, and opens the right pane.
    void ShowCommandHelp(const std::string &word);
    // The label list of the current document, read again from a line (from 0) on.
    void RefreshLabels(int fromLine);
    // Moves the caret to the selected label's line, marks the line and collapses the left pane.
    void JumpToLabel();

    // The commands, one per action of the table.
    QAction *NewFileAction = nullptr, *OpenFileAction = nullptr, *SaveAction = nullptr, *SaveAsAction = nullptr,
            *SaveAllAction = nullptr, *CloseFileAction = nullptr, *ExitAction = nullptr;
    QAction *PrintAction = nullptr, *PrintPreviewAction = nullptr, *showPrinterSetupAction = nullptr,
            *showPageLayoutAction = nullptr;
    QAction *UndoAction = nullptr, *RedoAction = nullptr, *CutAction = nullptr, *CopyAction = nullptr,
            *PasteAction = nullptr, *BlockSelectAction = nullptr, *OptionAction = nullptr;
    QAction *FindAction = nullptr, *FindNextAction = nullptr, *FindPrevAction = nullptr, *ReplaceAction = nullptr;
    QAction *CompileFileAction = nullptr, *CheckSyntaxAction = nullptr, *CompileAllAction = nullptr,
            *ErrorShowAction = nullptr;
    QAction *showComrefAction = nullptr, *showObjRefAction = nullptr, *showLBAction = nullptr,
            *showPEAction = nullptr;
    QAction *HelpAction = nullptr, *HomepageAction = nullptr, *ForumAction = nullptr, *AboutAction = nullptr;

    void NewFileActionExecute();
    void OpenFileActionExecute();
    void SaveActionExecute();
    void SaveAsActionExecute();
    void SaveAllActionExecute();
    void CloseFileActionExecute();
    void ExitActionExecute();
    void PrintActionExecute();
    void PrintPreviewActionExecute();
    void showPrinterSetupActionExecute();
    void showPageLayoutActionExecute();
    void UndoActionExecute();
    void RedoActionExecute();
    void CutActionExecute();
    void CopyActionExecute();
    void PasteActionExecute();
    void BlockSelectActionExecute();
    void OptionActionExecute();
    void FindActionExecute();
    void FindNextActionExecute();
    void FindPrevActionExecute();
    void ReplaceActionExecute();
    void CompileFileActionExecute();
    void CheckSyntaxActionExecute();
    void ErrorShowActionExecute();
    void showComrefActionExecute();
    void showObjRefActionExecute();
    void showLBActionExecute();
    void showPEActionExecute();
    void HelpActionExecute();
    void HomepageActionExecute();
    void ForumActionExecute();
    void AboutActionExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void CreateToolbars();
    void CreateMenus();
    void CreateLayout();
    void CreateStatusBar();
    void ShowDocumentPopup(const QPoint &globalPosition, bool onTabStrip);
    void OpenFromExplorer(const std::string &path);
    void FocusCurrentEditor();
    void OpenWebPage(std::string_view url);
    TEditor *CurrentEditor() const;
    // Runs operation on the current document's editor; nothing without one.
    void OnCurrentEditor(void (TEditor::*operation)());
    void InsertEntry(const std::optional<std::string> &entry);
    // Ctrl+Enter: true when the right pane took it.
    bool InsertFromReference();
    // Puts the word at the caret into the command page's search box when it names a command.
    void SearchCommandAtCaret(const TEditor &editor);
    void ShowCompletion(TScintillaEditor &editor);

    std::unique_ptr<TPrompt> FOwnPrompt;
    TPrompt *FPrompt;
    std::string FProgramFolder;
    std::function<bool(const std::string &url)> FOpenUrl;
    TSynEditOptions FOptions;
    TCommandWordTable FCommandWords;  // filled from the command reference
    TSynSQSSyn FSharedHighlighter{FCommandWords};
    TRescentFilelist FRecent;
    TPrintSettings FPrintSettings;
    TKRELCompiler FCompiler;
    TReferences FReferences;
    std::unique_ptr<TRegistryStore> FStore;
    std::unique_ptr<TWorkspace> FWorkspace;
    std::unique_ptr<TCompileFlow> FCompileFlow;
    std::unique_ptr<TLiveCheckRunner> FLiveCheck;
    std::unique_ptr<TWorkspaceState> FState;
    std::unique_ptr<TQtRecentMenu> FRecentMenu;

    TTabStrip *FTabs = nullptr;
    TEditorArea *FEditors = nullptr;
    TSidePanes *FPanes = nullptr;
    QSplitter *FVerticalSplit = nullptr;
    TErrorPanel *FErrorPanel = nullptr;
    TDocumentPopup *FDocumentPopup = nullptr;
    TKeyHook *FKeyHook = nullptr;
    TPrintCommands *FPrinting = nullptr;
    TOptionForm *FOptionForm = nullptr;
    bool FShownBefore = false;
    TCompletionPopup *FCompletion = nullptr;
    QTimer *FLabelTimer = nullptr;
    std::optional<int> FPendingLabelLine;
    TkrelSearchForm *FSearchForm = nullptr;
    TkrelReplaceForm *FReplaceForm = nullptr;
    QLabel *FStatus[3] = {};
    bool FShown = false;
};
