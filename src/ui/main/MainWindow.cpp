/*
 * Builds the main window and wires its parts together. The constructor makes the actions from the
 * MainActions table, then the toolbars, the central layout with tab strip, editor area, side panes
 * and error panel, the menus and the status bar. Only then come the workspace, compile flow, live
 * check and saved state, which refer to those widgets, and last it loads the previous session, the
 * command-line files and the references, reporting progress. TabAdded, TabRemoved, TabSelected,
 * StateChanged and the error list methods bring tabs, caption, action states and panels up to date
 * with the workspace, blocking the tab strip's signal where needed.
 */
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "AboutBox.h"
#include "CommandReferencePage.h"
#include "CompletionPopup.h"
#include "DocumentPopup.h"
#include "EditorArea.h"
#include "ErrorPanel.h"
#include "ExplorerPane.h"
#include "FileAssociations.h"
#include "FileType.h"
#include "FirstShowing.h"
#include "Icons.h"
#include "KeyHook.h"
#include "LabelList.h"
#include "LabelListModel.h"
#include "LayoutFile.h"
#include "LayoutList.h"
#include "LiveCheckRunner.h"
#include "MainActions.h"
#include "NewFileDialog.h"
#include "ObjectReferencePage.h"
#include "OptionForm.h"
#include "PrintCommands.h"
#include "ProgramFolder.h"
#include "Product.h"
#include "QtPrompt.h"
#include "QtText.h"
#include "ReplaceForm.h"
#include "ScintillaEditor.h"
#include "SearchBox.h"
#include "SearchForm.h"
#include "SidePanes.h"
#include "TabStrip.h"
#include "XdgAssociations.h"

namespace {

// Reads the bytes as UTF-8, which is how every std::string the window shows is taken.
QString Utf8(const std::string &text) { return QString::fromStdString(text); }

}  // namespace

// A prompt and a URL opener from the setup are used when given; otherwise the window owns a
// TQtPrompt and opens pages through QDesktopServices, whose false result means no browser started.
TForm1::TForm1(const TForm1Setup &setup)
    : FOwnPrompt(setup.Prompt ? nullptr : std::make_unique<TQtPrompt>(this)),
      FPrompt(setup.Prompt ? setup.Prompt : FOwnPrompt.get()), FProgramFolder(setup.ProgramFolder),
      FOpenUrl(setup.OpenUrl ? setup.OpenUrl
                             : [](const std::string &url) { return QDesktopServices::openUrl(QUrl(Utf8(url))); }),
      FStore(std::make_unique<TRegistryStore>(setup.SettingsFolder)) {
    setWindowTitle(QStringLiteral("KREL-Edit"));
    resize(800, 598);
    setToolButtonStyle(Qt::ToolButtonIconOnly);  // whatever the desktop's style prefers
    // Actions come first because toolbars, menus and the document popup take their pointers, and
    // CreateLayout must run before the workspace is made, since the workspace gets its editors
    // through FEditors.
    CreateActions();
    CreateToolbars();
    CreateLayout();
    CreateMenus();
    CreateStatusBar();

    // The window is handed to the workspace and the compile flow by reference, so it must outlive
    // both; the destructor resets them early for that reason.
    FWorkspace = std::make_unique<TWorkspace>(*FEditors, *FPrompt, *this, FOptions, FSharedHighlighter, &FRecent);
    FCompileFlow = std::make_unique<TCompileFlow>(*FWorkspace, *FPrompt, *this, FCompiler);
    // No Qt parent: the unique_ptr owns the runner, and the destructor resets it before the
    // compile flow and the workspace, so running checks finish while both still exist.
    FLiveCheck = std::make_unique<TLiveCheckRunner>(*FWorkspace, *FCompileFlow, FOptions, nullptr);
    FState = std::make_unique<TWorkspaceState>(*FStore, *FWorkspace, FOptions, FSharedHighlighter, FRecent,
                                               FPrintSettings, FProgramFolder);
    // A recent file opens like a command-line file; the bool argument is left unchanged.
    FRecent.OnFileSelected = [this](const std::string &path, bool &) { FWorkspace->OpenDocumentFile(path, true); };
    FKeyHook = new TKeyHook(*FWorkspace, this);
    // After a Ctrl+Tab step another document is current, so the compile and block select states
    // are brought up to date.
    FKeyHook->OnTabWalked = [this] { UpdateActionStates(); };
    // The hook asks here whether Ctrl+Enter inserts from a reference page.
    FKeyHook->OnCtrlEnter = [this] { return InsertFromReference(); };
    FPrinting = new TPrintCommands(FPrintSettings, *FPrompt, *this);
    FPrinting->OnPageLayout = [this] { ShowOptions(opPrintSetup); };
    FSearchForm = new TkrelSearchForm(this, *FPrompt);
    FReplaceForm = new TkrelReplaceForm(this, *FPrompt);
    // The forms ask for the editor at each use, so they follow tab changes.
    FSearchForm->SetActiveEditorSource([this] { return CurrentEditor(); });
    FReplaceForm->SetActiveEditorSource([this] { return CurrentEditor(); });

    // Start-up: settings and the files of the last run, then the command
    // line, then the references that colour the command words; the
    // progress goes to the splash window.
    const auto progress = [&setup](int percent) {
        // The splash callback is optional.
        if (setup.Progress)
            setup.Progress(percent);
    };
    progress(15);
    FState->StartUp();
    // Each problem found while StartUp read the settings is shown as a warning.
    for (const std::string &problem : FStore->Problems())  // known once the settings were read
        FPrompt->MessageBox(problem, pkWarning, pbOK);
    progress(20);
    // Command-line files open after those of the last run; when neither gives a document a new
    // KREL one is made, so the window never starts empty.
    for (const std::string &file : setup.Files)
        FWorkspace->OpenDocumentFile(file, true);
    if (FWorkspace->Count() == 0)
        FWorkspace->NewDocument(tpKREL);
    progress(25);
    FPanes->Explorer()->SetRoot(FState->ExplorerPath);
    FPanes->CollapseBoth();
    // QSplitter scales the sizes to fit, so the editors take nearly all the height and the error
    // panel gets 87 pixels.
    FVerticalSplit->setSizes({height(), 87});  // the error panel's design height, once shown
    UpdateActionStates();
    progress(30);
    // The callback marks 40% when Load calls it. The loop below restyles scripts already open; its
    // casts hold because the workspace's editors come from the editor area, which creates a
    // TScintillaEditor each time.
    LoadReferences([&progress] { progress(40); });
    // Scripts opened before the command words were known are styled again.
    for (int i = 0; i < FWorkspace->Count(); ++i)
        if (FWorkspace->Document(i).FileType == dtKREL || FWorkspace->Document(i).FileType == dtSQS)
            static_cast<TScintillaEditor &>(*FWorkspace->Document(i).Editor).Restyle();
    // Caption and status bar are set last, once the start-up documents are in place.
    progress(50);
    UpdateCaption();
    UpdateStatusBar();
}

TForm1::~TForm1() {
    // The hook goes first: it filters every event of the application and reaches into the
    // workspace, which is torn down below.
    delete FKeyHook;
    delete FOptionForm;  // its sample paints with the shared highlighter
    FRecent.SetMenu(nullptr);  // its entries go while the menu still exists
    FLiveCheck.reset();  // waits for a running check
    // The compile flow holds the workspace by reference, so it goes before it.
    FCompileFlow.reset();
    FWorkspace.reset();  // the editors go before the window's widgets
}

// Each row of the table becomes an action owned by and added to the window, so its shortcut works
// whether or not a menu or toolbar shows it.
void TForm1::CreateActions() {
    for (const TActionDef &definition : MainActions()) {
        auto *action = new QAction(QString::fromLatin1(definition.Caption), this);
        action->setObjectName(QString::fromLatin1(definition.Name));
        // An empty shortcut text gives an empty key sequence, that is no shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(definition.Shortcut)));
        const QString hint = QString::fromLatin1(definition.Hint);
        // Without a hint the caption serves as tooltip; the status tip then stays empty.
        action->setToolTip(hint.isEmpty() ? action->text() : hint);
        action->setStatusTip(hint);
        action->setIcon(KrelIcon(definition.Icon));
        // Rows without a handler are never connected and stay disabled.
        if (definition.Handler)
            connect(action, &QAction::triggered, this, definition.Handler);
        else
            action->setEnabled(false);
        addAction(action);
        // Stores the action through the row's pointer to member, so members such as
        // BlockSelectAction are valid from here on.
        this->*definition.Member = action;
    }
    // Its check mark is set from the workspace in UpdateActionStates.
    BlockSelectAction->setCheckable(true);
}

// Searches the table by object name and returns the action stored in that row's member; nullptr
// when no row has the name.
QAction *TForm1::Action(const char *name) const {
    for (const TActionDef &definition : MainActions())
        if (qstrcmp(definition.Name, name) == 0)
            return this->*definition.Member;
    return nullptr;
}

void TForm1::CreateToolbars() {
    // Builds a fixed toolbar with 16-pixel icons from a list in which nullptr stands for a
    // separator.
    const auto bar = [this](const char *name, std::initializer_list<QAction *> entries) {
        QToolBar *toolbar = addToolBar(QString::fromLatin1(name));
        toolbar->setIconSize(QSize(16, 16));
        toolbar->setMovable(false);
        for (QAction *entry : entries) {
            if (entry)
                toolbar->addAction(entry);
            else
                toolbar->addSeparator();
        }
    };
    bar("FileToolbar", {NewFileAction, OpenFileAction, CloseFileAction, nullptr, SaveAction, SaveAllAction, nullptr,
                        PrintAction, PrintPreviewAction});
    bar("EditToolbar",
        {UndoAction, RedoAction, nullptr, CutAction, CopyAction, PasteAction, nullptr, BlockSelectAction, nullptr,
         FindAction, FindNextAction, FindPrevAction, ReplaceAction, nullptr, OptionAction});
    bar("CompilerToolbar", {CompileFileAction, CheckSyntaxAction, CompileAllAction, nullptr, ErrorShowAction});
    // The close button keeps to the right end of the band.
    auto *spacer = new QWidget(this);
    // The expanding spacer takes all free width, pushing the close action, which the file toolbar
    // also shows, to the right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QToolBar *closeBar = addToolBar(QStringLiteral("CloseButtonBar"));
    closeBar->setIconSize(QSize(16, 16));
    closeBar->setMovable(false);
    closeBar->addWidget(spacer);
    closeBar->addAction(CloseFileAction);
}

void TForm1::CreateMenus() {
    // Appends the entries, nullptr again meaning a separator, and returns the menu so later calls
    // can add to the same one.
    const auto menu = [this](QMenu *target, std::initializer_list<QAction *> entries) {
        for (QAction *entry : entries) {
            if (entry)
                target->addAction(entry);
            else
                target->addSeparator();
        }
        return target;
    };
    QMenu *file = menu(menuBar()->addMenu(QStringLiteral("&File")),
                       {NewFileAction, OpenFileAction, nullptr, SaveAction, SaveAsAction, CloseFileAction, nullptr,
                        SaveAllAction, nullptr, PrintPreviewAction, showPrinterSetupAction, showPageLayoutAction,
                        PrintAction, nullptr});
    // The recent-files submenu sits after the print entries and before Exit; the list updates it
    // through SetMenu until the destructor detaches it.
    FRecentMenu = std::make_unique<TQtRecentMenu>(*file->addMenu(QStringLiteral("Rescent Files")), FRecent);
    FRecent.SetMenu(FRecentMenu.get());
    menu(file, {nullptr, ExitAction});
    QMenu *edit = menu(menuBar()->addMenu(QStringLiteral("&Edit")),
                       {UndoAction, RedoAction, nullptr, CutAction, CopyAction, PasteAction});
    // Replace stands in both groups; an action shows once per menu, so the
    // first entry is a plain item that runs it.
    connect(edit->addAction(ReplaceAction->icon(), ReplaceAction->text()), &QAction::triggered, ReplaceAction,
            &QAction::trigger);
    menu(edit, {nullptr, FindAction, FindPrevAction, FindNextAction, ReplaceAction, nullptr, OptionAction});
    // Alt+C is block select; the menu's mnemonic keeps clear of it.
    menu(menuBar()->addMenu(QStringLiteral("C&ompiler")),
         {CompileFileAction, CheckSyntaxAction, nullptr, CompileAllAction, nullptr, ErrorShowAction});
    menu(menuBar()->addMenu(QStringLiteral("&Tools")), {showComrefAction, showPEAction, showLBAction, showObjRefAction});
    QMenu *help = menu(menuBar()->addMenu(QStringLiteral("&Hilfe")), {HelpAction, nullptr});
    menu(help->addMenu(QStringLiteral("KREL-Edit Online")), {HomepageAction, ForumAction});
    menu(help, {nullptr, AboutAction});
}

void TForm1::CreateLayout() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Tab indexes serve as document indexes: tabs are appended as documents are added and removed
    // at the workspace's index, so this index goes to the workspace as it is.
    FTabs = new TTabStrip(central);
    FTabs->setObjectName(QStringLiteral("TabControl1"));
    FTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // TabAdded and TabSelected block this signal, so it comes from the user and from removals, not
    // from the workspace's own selection.
    connect(FTabs, &TTabStrip::currentChanged, this, [this](int index) {
        FWorkspace->ActivateDocument(index);
        UpdateActionStates();
        UpdateStatusBar();
    });
    connect(FTabs, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (const int tab = FTabs->tabAt(at); tab >= 0)
            FTabs->setCurrentIndex(tab);  // the popup acts on the tab under the pointer
        ShowDocumentPopup(FTabs->mapToGlobal(at), true);
    });
    column->addWidget(FTabs);

    FVerticalSplit = new QSplitter(Qt::Vertical, central);
    FEditors = new TEditorArea(nullptr);
    FEditors->OnPopup = [this](const QPoint &at) { ShowDocumentPopup(at, false); };
    FEditors->OnCompletion = [this](TScintillaEditor &editor) { ShowCompletion(editor); };
    FEditors->OnColouringProgress = [this](const TEditor &editor, int percent) {
        // Only the current editor's progress shows; 37 shows "Colouring 37%" and 100 clears the
        // panel.
        if (&editor == CurrentEditor())
            FStatus[0]->setText(percent < 100 ? QStringLiteral("Colouring %1%").arg(percent) : QString());
    };
    FPanes = new TSidePanes(FEditors, FReferences, FVerticalSplit);
    connect(FPanes->Explorer(), &TExplorerPane::FileChosen, this, &TForm1::OpenFromExplorer);
    connect(FPanes->Commands(), &TCommandReferencePage::InsertRequested, this, &TForm1::InsertCommand);
    connect(FPanes->Objects(), &TObjectReferencePage::InsertRequested, this, &TForm1::InsertObject);
    connect(FPanes->Labels(), &TLabelList::JumpRequested, this, &TForm1::JumpToLabel);
    FCompletion = new TCompletionPopup(this);
    // A zero-interval single-shot timer gathers all LabelsChanged calls of one turn of the event
    // loop into one rescan.
    FLabelTimer = new QTimer(this);
    FLabelTimer->setSingleShot(true);
    FLabelTimer->setInterval(0);
    connect(FLabelTimer, &QTimer::timeout, this, [this] {
        const int from = FPendingLabelLine.value_or(0);
        FPendingLabelLine.reset();
        RefreshLabels(from);
    });
    FErrorPanel = new TErrorPanel(FVerticalSplit);
    connect(FErrorPanel, &TErrorPanel::DiagnosticChosen, this,
            [this](int item) { FCompileFlow->JumpToDiagnostic(item); });
    // Hidden until ErrorListChanged asks for it or F12 toggles it.
    FErrorPanel->hide();
    // Pane 0, the side panes with the editors, takes all extra height when the window grows.
    FVerticalSplit->setStretchFactor(0, 1);
    column->addWidget(FVerticalSplit, 1);
    setCentralWidget(central);

    // These ten actions, with the bookmark entries, make the right-click menu of tabs and editors.
    FDocumentPopup = new TDocumentPopup(this, {CopyAction, CutAction, PasteAction, SaveAction, SaveAsAction,
                                               CompileFileAction, ErrorShowAction, PrintPreviewAction, PrintAction,
                                               CloseFileAction});
    // The bookmark actions join the window so their shortcuts work without the popup open.
    addActions(QList<QAction *>(FDocumentPopup->BookmarkActions().begin(), FDocumentPopup->BookmarkActions().end()));
    // Collected after every window action exists, bookmarks included; the workspace and its
    // editors are made later in the constructor, so each editor gets the full list.
    for (QAction *action : actions())
        FEditors->ReservedKeys.append(action->shortcuts());
    connect(FDocumentPopup, &TDocumentPopup::GotoBookmark, this, [this](int number) {
        if (TEditor *editor = CurrentEditor())
            editor->GotoBookmark(number);
    });
    connect(FDocumentPopup, &TDocumentPopup::SetBookmark, this, [this](int number) {
        if (TEditor *editor = CurrentEditor())
            editor->SetBookmark(number, editor->CaretColumn(), editor->CaretLine());
    });
}

void TForm1::CreateStatusBar() {
    // The panels are at least as wide as designed and grow with their text ("Line 2331462, Column 120").
    const int widths[3] = {0, 125, 50};
    for (int i = 0; i < 3; ++i) {
        FStatus[i] = new QLabel(this);
        FStatus[i]->setMinimumWidth(widths[i]);
        FStatus[i]->setAlignment(i == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (i == 0)
            statusBar()->addWidget(FStatus[i], 1);
        else
            statusBar()->addPermanentWidget(FStatus[i]);
    }
}

TEditor *TForm1::CurrentEditor() const {
    // Null during construction, before the workspace exists, and when no document is current.
    TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr;
    return document ? document->Editor.get() : nullptr;
}

// Runs a TEditor member on the current editor, and does nothing without one.
void TForm1::OnCurrentEditor(void (TEditor::*operation)()) {
    if (TEditor *editor = CurrentEditor())
        (editor->*operation)();
}

void TForm1::FocusCurrentEditor() {
    if (TEditor *editor = CurrentEditor())
        editor->SetFocus();
}

QListWidget *TForm1::ErrorList() const { return FErrorPanel->List(); }

QWidget *TForm1::DebugPanel() const { return FErrorPanel; }

QString TForm1::StatusText(int panel) const { return FStatus[panel]->text(); }

void TForm1::UpdateStatusBar() {
    TEditor *editor = CurrentEditor();
    // Without an editor only the position is cleared; the INS or OVR text keeps its last value.
    if (!editor) {
        FStatus[1]->clear();
        return;
    }
    FStatus[1]->setText(QStringLiteral("Line %1, Column %2").arg(editor->CaretLine()).arg(editor->CaretColumn()));
    FStatus[2]->setText(editor->InsertMode() ? QStringLiteral("INS") : QStringLiteral("OVR"));
}

void TForm1::UpdateCaption() {
    QString caption = QStringLiteral("KREL-Edit");
    if (TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr) {
        // A saved document shows its full file name, an unsaved one its tab caption.
        const std::string shown = document->FileName.empty() ? FWorkspace->TabCaption(FWorkspace->CurrentDocument())
                                                             : document->FileName;
        caption += QStringLiteral(" - [") + Utf8(shown) + QLatin1Char(']');
    }
    setWindowTitle(caption);
}

void TForm1::UpdateActionStates() {
    TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr;
    // Compiling and the syntax check apply only to KREL documents; the block select mark is left
    // alone when no document is current.
    const bool krel = document && document->FileType == dtKREL;
    CompileFileAction->setEnabled(krel);
    CheckSyntaxAction->setEnabled(krel);
    if (document)
        BlockSelectAction->setChecked(FWorkspace->BlockSelect());
}

void TForm1::TabAdded(const std::string &caption) {
    // Blocked so that adding a tab, which makes the first one current, does not call back into the
    // workspace from inside its own call.
    const QSignalBlocker quiet(FTabs);
    FTabs->addTab(Utf8(caption));
}

// Not blocked: when the removal moves the current tab, currentChanged activates the new index in
// the workspace.
void TForm1::TabRemoved(int index) { FTabs->removeTab(index); }

void TForm1::TabCaptionChanged(int index, const std::string &caption) {
    FTabs->setTabText(index, Utf8(caption));
    // The window caption may show the tab's text for an unsaved document.
    UpdateCaption();
}

void TForm1::TabSelected(int index) {
    // Blocked: the workspace already made this document current.
    const QSignalBlocker quiet(FTabs);
    FTabs->setCurrentIndex(index);
    FStatus[0]->clear();  // the progress of another document's colouring
}

void TForm1::StateChanged() {
    UpdateStatusBar();
    UpdateCaption();
    UpdateActionStates();
}

void TForm1::ErrorListChanged(const std::vector<std::string> &lines, bool visible) {
    // The caller decides whether the panel shows; ErrorListRefreshed below only replaces the
    // lines.
    FErrorPanel->SetLines(lines);
    FErrorPanel->setVisible(visible);
}

void TForm1::ErrorListRefreshed(const std::vector<std::string> &lines) { FErrorPanel->SetLines(lines); }

void TForm1::FocusTabStrip() { FTabs->setFocus(); }

void TForm1::ShowDocumentPopup(const QPoint &globalPosition, bool onTabStrip) {
    // No title when no document is current.
    const QString title = FWorkspace->Current() ? Utf8(FWorkspace->TabCaption(FWorkspace->CurrentDocument())) : QString();
    FDocumentPopup->Show(globalPosition, title, onTabStrip);
}

void TForm1::OpenFromExplorer(const std::string &path) {
    // After opening, the focus goes to the editor and the explorer pane folds away.
    FWorkspace->OpenDocumentFile(path, false);
    FocusCurrentEditor();
    FPanes->CollapseLeft();
}

void TForm1::NewFileActionExecute() {
    TNewFileForm form(this);
    // A new document comes only on acceptance; the action states are updated either way.
    if (form.exec() == QDialog::Accepted)
        FWorkspace->NewDocument(form.Choice());
    UpdateActionStates();
}

void TForm1::OpenFileActionExecute() { FWorkspace->OpenWithDialog(); }

// The tab strip's current index serves as the document index; true in SaveAs asks for a new name.
void TForm1::SaveActionExecute() { FWorkspace->SaveDocument(FTabs->currentIndex(), false); }

void TForm1::SaveAsActionExecute() { FWorkspace->SaveDocument(FTabs->currentIndex(), true); }

void TForm1::SaveAllActionExecute() { FWorkspace->SaveAll(); }

void TForm1::CloseFileActionExecute() {
    const int selected = FTabs->currentIndex();
    // The selected tab's document is made current before it is closed.
    FWorkspace->ActivateDocument(selected);
    FWorkspace->CloseDocument(selected);
    UpdateActionStates();
    UpdateStatusBar();
}

void TForm1::ExitActionExecute() { FWorkspace->ConfirmExit(true); }

void TForm1::PrintActionExecute() { FPrinting->PrintFile(FWorkspace->Current(), FOptions); }

void TForm1::PrintPreviewActionExecute() { FPrinting->PrintPreview(FWorkspace->Current(), FOptions); }

void TForm1::showPrinterSetupActionExecute() { FPrinting->PrinterSetup(); }

void TForm1::showPageLayoutActionExecute() { ShowOptions(opPrintSetup); }

// The edit commands do nothing when there is no current editor.
void TForm1::UndoActionExecute() { OnCurrentEditor(&TEditor::Undo); }

void TForm1::RedoActionExecute() { OnCurrentEditor(&TEditor::Redo); }

void TForm1::CutActionExecute() { OnCurrentEditor(&TEditor::Cut); }

void TForm1::CopyActionExecute() { OnCurrentEditor(&TEditor::Copy); }

void TForm1::PasteActionExecute() { OnCurrentEditor(&TEditor::Paste); }

// The check mark follows the workspace's new state.
void TForm1::BlockSelectActionExecute() {
    FWorkspace->ToggleBlockSelect();
    UpdateActionStates();
}

// Search and replace act on the current editor only; without one nothing opens.
void TForm1::FindActionExecute() {
    if (TEditor *editor = CurrentEditor())
        FSearchForm->ShowFor(*editor);
}

void TForm1::FindNextActionExecute() {
    if (TEditor *editor = CurrentEditor())
        FSearchForm->FindNext(*editor);
}

void TForm1::FindPrevActionExecute() {
    if (TEditor *editor = CurrentEditor())
        FSearchForm->FindBefore(*editor);
}

void TForm1::ReplaceActionExecute() {
    if (TEditor *editor = CurrentEditor())
        FReplaceForm->ShowFor(*editor);
}

void TForm1::OptionActionExecute() { ShowOptions(opGeneral); }

TOptionForm &TForm1::OptionForm() {
    // The options form is made on first use and kept; the destructor deletes it before the shared
    // highlighter goes. Its explorer callback moves the tree's root and reports success each time.
    if (!FOptionForm) {
        const TOptionFormSetup setup{FOptions,
                                     FSharedHighlighter,
                                     *FWorkspace,
                                     *FState,
                                     FPrintSettings,
                                     *FPrinting,
                                     *FStore,
                                     *FPrompt,
                                     FProgramFolder,
                                     TLayoutList::DefaultUserFolder(),
                                     FindIconFolder(FProgramFolder),
                                     QCoreApplication::applicationFilePath().toStdString(),
                                     [this](const std::string &folder) {
                                         FPanes->Explorer()->SetRoot(folder);
                                         return true;
                                     }};
        FOptionForm = new TOptionForm(setup, this);
    }
    return *FOptionForm;
}

void TForm1::ShowOptions(TOptionPage page) { OptionForm().Execute(page); }

void TForm1::CompileFileActionExecute() { FCompileFlow->CompileFile(); }

void TForm1::CheckSyntaxActionExecute() { FCompileFlow->CheckSyntax(); }

// F12 flips the panel's visibility; the lines stay.
void TForm1::ErrorShowActionExecute() { FErrorPanel->setVisible(!FErrorPanel->isVisible()); }

void TForm1::showComrefActionExecute() {
    // A second Ctrl+H closes the command page and gives the focus back to the editor.
    if (FPanes->RightShows(TSidePanes::rpCommands)) {
        FPanes->CollapseRight();
        FocusCurrentEditor();
        return;
    }
    const TEditor *editor = CurrentEditor();
    if (!editor)
        return;  // no word to look up
    FPanes->ShowRightPage(TSidePanes::rpCommands);
    // Puts the word at the caret into the search box, then the focus goes to the box.
    SearchCommandAtCaret(*editor);
    FPanes->Commands()->SearchBox()->setFocus();
}

void TForm1::showObjRefActionExecute() {
    // The same toggle for the object page, which has no caret lookup.
    if (FPanes->RightShows(TSidePanes::rpObjects)) {
        FPanes->CollapseRight();
        FocusCurrentEditor();
        return;
    }
    FPanes->ShowRightPage(TSidePanes::rpObjects);
    FPanes->Objects()->SearchBox()->setFocus();
}

void TForm1::showLBActionExecute() {
    // When the toggle reports false, the focus returns to the editor.
    if (!FPanes->ToggleLeftPage(TSidePanes::lpLabel))
        FocusCurrentEditor();
}

void TForm1::showPEActionExecute() {
    if (!FPanes->ToggleLeftPage(TSidePanes::lpExplorer))
        FocusCurrentEditor();
}

void TForm1::HelpActionExecute() {
    TEditor *editor = CurrentEditor();
    // Only with the focus in an editor does F1 look up the word at the caret; otherwise a message
    // names the forum page.
    if (editor && editor->HasFocus()) {
        // Help shows the page; unlike Ctrl+H it never closes it.
        FPanes->ShowRightPage(TSidePanes::rpCommands);
        SearchCommandAtCaret(*editor);
        return;
    }
    FPrompt->MessageBox("Sorry, the Help-feature is still not be implemented!\r\nBut you can get help on:\r\n\r\n" +
                            std::string(ProductForumPage) + "\r\n\r\n(Or you use the menuitem in the helpmenu! ;D )",
                        pkInformation, pbOK);
}

void TForm1::HomepageActionExecute() { OpenWebPage(ProductHomePage); }

void TForm1::ForumActionExecute() { OpenWebPage(ProductForumPage); }

void TForm1::OpenWebPage(std::string_view url) {
    // When no browser starts, the user gets the address in a message instead.
    if (!FOpenUrl(std::string(url)))
        FPrompt->MessageBox("No web browser could be started. The page is at:\r\n\r\n" + std::string(url), pkInformation,
                            pbOK);
}

void TForm1::AboutActionExecute() {
    TAboutBox box(this);
    box.exec();
}

void TForm1::FirstShowing() {
    // std::exchange sets FShown and returns the old value, so only the first call goes on: false
    // the first time, true after.
    if (std::exchange(FShown, true))
        return;
    // When AskFileAssociationOnce returns true, every association is ticked, marked changed and
    // applied for the running executable, and a failure is reported with its error text.
    if (AskFileAssociationOnce(*FStore, *FPrompt)) {
        TXdgAssociations desktop = TXdgAssociations::ForUser(FindIconFolder(FProgramFolder));
        TFileType fileType(*FStore, &desktop);
        TAssociationList list;
        list.Ticked.fill(true);
        list.AssociationsChanged = true;
        const TFileResult applied =
            ApplyAssociations(fileType, list, QCoreApplication::applicationFilePath().toStdString());
        if (!applied)
            FPrompt->MessageBox("The file associations could not be registered: " + applied.Error, pkError, pbOK);
    }
    FocusCurrentEditor();
}

void TForm1::LoadReferences(const std::function<void()> &commandsLoaded) {
    // Commands and objects load first; the panes fill from them, then the completion list gets
    // each command's name and display title.
    FReferences.Load(FProgramFolder, *FPrompt, FSharedHighlighter, commandsLoaded);
    FPanes->Commands()->Fill();
    FPanes->Objects()->Fill();
    const TComrefXML &commands = FReferences.Commands;
    std::vector<std::string> titles;
    // Titles are collected in command order, so title i belongs to command i.
    titles.reserve(static_cast<std::size_t>(commands.Count()));
    for (int i = 0; i < commands.Count(); ++i)
        titles.push_back(commands.DisplayOf(i));
    FCompletion->SetItems(commands.CommandNames(), std::move(titles));
}

void TForm1::SearchCommandAtCaret(const TEditor &editor) {
    const std::string word = editor.WordAtCaret();
    // The search box changes only when the word is a known command; otherwise it keeps its text.
    if (FPanes->Commands()->IndexOf(word) >= 0)
        FPanes->Commands()->SearchBox()->setText(ToQString(word));
}

void TForm1::InsertCommand() { InsertEntry(FPanes->Commands()->SelectedName()); }

void TForm1::InsertObject() { InsertEntry(FPanes->Objects()->SelectedName()); }

void TForm1::InsertEntry(const std::optional<std::string> &entry) {
    TEditor *editor = CurrentEditor();
    // Nothing happens without an editor or a selected entry; otherwise the entry replaces the
    // selection with a space after it, so a name N goes in as "N ".
    if (!editor || !entry)
        return;
    editor->ReplaceSelection(*entry + " ");
    editor->SetFocus();
    FPanes->CollapseRight();
}

// Only while the main window is the active one: Ctrl+Enter in a dialog in
// front of it must not change the document behind.
bool TForm1::InsertFromReference() {
    // Also only when the right pane is open; false lets the key go on.
    if (!isActiveWindow() || !FPanes->RightExpanded())
        return false;
    // The object page inserts the selected object; any other right page inserts the selected
    // command.
    if (FPanes->RightShows(TSidePanes::rpObjects))
        InsertObject();
    else
        InsertCommand();
    return true;
}

void TForm1::ShowCommandHelp(const std::string &word) {
    const int index = FPanes->Commands()->IndexOf(word);
    // Unknown words leave the panes as they are.
    if (index < 0)
        return;
    FPanes->Commands()->SelectCommand(index);
    FPanes->ExpandRight();  // on whichever page was showing last
}

void TForm1::ShowCompletion(TScintillaEditor &editor) {
    const TMemoInfo *document = FWorkspace->Current();
    // Completion runs only for the current editor and only in KREL or SQS documents.
    if (document && document->Editor.get() == &editor &&
        (document->FileType == dtKREL || document->FileType == dtSQS))
        FCompletion->Execute(editor);
}

void TForm1::LabelsChanged(int fromLine) {
    // Keeps the lowest line reported since the last rescan: LabelsChanged(40) then
    // LabelsChanged(12) leaves 12, and one rescan runs from there.
    FPendingLabelLine = std::min(fromLine, FPendingLabelLine.value_or(fromLine));
    FLabelTimer->start();
}

void TForm1::RefreshLabels(int fromLine) {
    TLabelListModel &labels = *FPanes->Labels()->Model();
    const TMemoInfo *document = FWorkspace->Current();
    // Labels are listed only for KREL and SQS documents; for others, and with no document, the
    // list is emptied.
    if (!document || (document->FileType != dtKREL && document->FileType != dtSQS)) {
        labels.Clear();
        return;
    }
    // The model rescans the whole text, starting at fromLine.
    labels.Rescan(document->Editor->Text(), fromLine);
}

void TForm1::JumpToLabel() {
    TMemoInfo *document = FWorkspace->Current();
    const int row = FPanes->Labels()->SelectedRow();
    // Needs a current document and a selected row; the left pane folds away in any case.
    if (document && row >= 0) {
        const int line = FPanes->Labels()->Model()->Labels()[static_cast<std::size_t>(row)].Line;
        TEditor &editor = *document->Editor;
        editor.SetFocus();
        // The caret moves to the label's line, keeping its column.
        editor.SetCaret(line, editor.CaretColumn());
        editor.Repaint();
        document->MarkedLine = line;  // after the caret's move, which clears the mark
        editor.Repaint();
    }
    FPanes->CollapseLeft();
}

// The first showing reads the page layout file; one that is missing or bad
// leaves the built-in layout, without a word.
void TForm1::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // FShownBefore is separate from FShown, which guards FirstShowing.
    if (FShownBefore)
        return;
    FShownBefore = true;
    ReadLayoutFile(FState->PageLayoutFile, FPrintSettings);
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Refusing to exit keeps the window open.
    if (!FWorkspace->ConfirmExit(false)) {
        event->ignore();
        return;
    }
    // A failure to save the settings is reported, but the window still closes.
    if (const TFileResult saved = FState->CloseSequence(); !saved)
        FPrompt->MessageBox("The settings could not be saved: " + saved.Error, pkError, pbOK);
    event->accept();
}
