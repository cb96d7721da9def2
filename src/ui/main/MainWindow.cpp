#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "FileIO.h"
#include "Product.h"
#include "QtPrompt.h"
#include "QtText.h"
#include "ScintillaEditor.h"
#include "TabStrip.h"
#include "NewFileDialog.h"
#include "AboutBox.h"
#include "FileAssociations.h"
#include "FileType.h"
#include "FirstShowing.h"
#include "XdgAssociations.h"

namespace {

// Creates each document's editor inside the editing area; all editors share
// one cell, and the visible one covers the background panel.
class TEditorArea : public TEditorFactory {
public:
    using TPopup = std::function<void(const QPoint &globalPosition)>;
    TEditorArea(QWidget &area, QGridLayout &layout, TPopup popup)
        : FArea(area), FLayout(layout), FPopup(std::move(popup)) {}
    std::unique_ptr<TEditor> CreateEditor() override {
        auto editor = std::make_unique<TScintillaEditor>(&FArea);
        editor->hide();
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        TScintillaEditor *raw = editor.get();
        QObject::connect(raw, &QWidget::customContextMenuRequested, raw,
                         [this, raw](const QPoint &at) { FPopup(raw->mapToGlobal(at)); });
        FLayout.addWidget(raw, 0, 0);
        return editor;
    }

private:
    QWidget &FArea;
    QGridLayout &FLayout;
    TPopup FPopup;
};

QString Utf8(const std::string &text) { return QString::fromStdString(text); }

}  // namespace

TForm1::TForm1(const TForm1Setup &setup)
    : FOwnPrompt(setup.Prompt ? nullptr : std::make_unique<TQtPrompt>(this)),
      FPrompt(setup.Prompt ? setup.Prompt : FOwnPrompt.get()), FProgramFolder(setup.ProgramFolder),
      FStore(std::make_unique<TRegistryStore>(setup.SettingsFolder)) {
    setWindowTitle(QStringLiteral("KREL-Edit"));
    resize(800, 598);
    CreateActions();
    CreateLayout();
    CreateMenus();

    FEditorFactory = std::make_unique<TEditorArea>(*FEditors, *static_cast<QGridLayout *>(FEditors->layout()),
                                                   [this](const QPoint &at) { ShowDocumentPopup(at, false); });
    FWorkspace = std::make_unique<TWorkspace>(*FEditorFactory, *FPrompt, *this, FOptions, FSharedHighlighter, &FRecent);
    FState = std::make_unique<TWorkspaceState>(*FStore, *FWorkspace, FOptions, FSharedHighlighter, FRecent,
                                               FPrintSettings, FProgramFolder);
    FRecent.OnFileSelected = [this](const std::string &path, bool &) { FWorkspace->OpenDocumentFile(path, true); };

    // Start-up: settings and the files of the last run, then the command
    // line, then the references that colour the command words.
    const auto progress = [&setup](int percent) {
        if (setup.Progress)
            setup.Progress(percent);
    };
    progress(15);
    FState->StartUp();
    for (const std::string &problem : FStore->Problems())  // known once the settings were read
        FPrompt->MessageBox(problem, pkWarning, pbOK);
    progress(20);
    for (const std::string &file : setup.Files)
        FWorkspace->OpenDocumentFile(file, true);
    if (FWorkspace->Count() == 0)
        FWorkspace->NewDocument(tpKREL);
    progress(25);
    FExplorerModel->setRootPath(Utf8(FState->ExplorerPath));
    FExplorer->setRootIndex(FExplorerModel->index(Utf8(FState->ExplorerPath)));
    FWorkingRow->setSizes({0, 1, 0});
    FVerticalSplit->setSizes({height(), 87});  // the error panel's design height, once shown
    UpdateActionStates();
    progress(30);
    LoadReferences(progress);
    // Documents opened before the command words were known are styled again.
    for (int i = 0; i < FWorkspace->Count(); ++i)
        static_cast<TScintillaEditor &>(*FWorkspace->Document(i).Editor).recolor();
    if (!setup.Logo.isNull())
        FBackground->setPixmap(QPixmap::fromImage(setup.Logo));
    progress(50);
    qApp->installEventFilter(this);
    UpdateCaption();
    UpdateStatusBar();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    FRecent.SetMenu(nullptr);  // its entries go while the menu still exists
    FWorkspace.reset();        // the editors go before the window's widgets
}

QAction *TForm1::AddAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                           const QString &hint) {
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    addAction(action);
    return action;
}

QAction *TForm1::Action(const char *name) const { return findChild<QAction *>(QString::fromLatin1(name)); }

void TForm1::CreateActions() {
    QStyle *s = style();
    const auto current = [this]() -> TEditor * {
        TMemoInfo *document = FWorkspace->Current();
        return document ? document->Editor.get() : nullptr;
    };
    const auto onEditor = [current](void (TEditor::*operation)()) {
        return [current, operation] {
            if (TEditor *editor = current())
                (editor->*operation)();
        };
    };

    QAction *a = AddAction("NewFileAction", "New File", QKeySequence(Qt::CTRL | Qt::Key_N), "Add new file ...");
    a->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    connect(a, &QAction::triggered, this, [this] {
        TNewFileForm form(this);
        if (form.exec() == QDialog::Accepted)
            FWorkspace->NewDocument(form.Choice());
        UpdateActionStates();
    });
    a = AddAction("OpenFileAction", "Open File...", {}, "Open File");
    a->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    connect(a, &QAction::triggered, this, &TForm1::OpenFiles);
    a = AddAction("SaveAction", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), "Save current File.");
    a->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    connect(a, &QAction::triggered, this, [this] { FWorkspace->SaveDocument(FTabs->currentIndex(), false); });
    a = AddAction("SaveAsAction", "Save as ...", {}, "Save current file as ...");
    connect(a, &QAction::triggered, this, [this] { FWorkspace->SaveDocument(FTabs->currentIndex(), true); });
    a = AddAction("SaveAllAction", "Save All", {}, "Save all open files.");
    a->setIcon(s->standardIcon(QStyle::SP_DriveFDIcon));
    connect(a, &QAction::triggered, this, [this] { FWorkspace->SaveAll(); });
    a = AddAction("CloseFileAction", "Close", QKeySequence(Qt::CTRL | Qt::Key_F4), "Close current File.");
    a->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    connect(a, &QAction::triggered, this, &TForm1::CloseSelected);
    a = AddAction("ExitAction", "Exit", {}, {});
    connect(a, &QAction::triggered, this, [this] { FWorkspace->ConfirmExit(true); });

    a = AddAction("UndoAction", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo last Change");
    a->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    connect(a, &QAction::triggered, this, onEditor(&TEditor::Undo));
    a = AddAction("RedoAction", "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Redo last Undo");
    a->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    connect(a, &QAction::triggered, this, onEditor(&TEditor::Redo));
    a = AddAction("CutAction", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), "Cut to Clipboard.");
    a->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    connect(a, &QAction::triggered, this, onEditor(&TEditor::Cut));
    a = AddAction("CopyAction", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy to Clipboard.");
    a->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    connect(a, &QAction::triggered, this, onEditor(&TEditor::Copy));
    a = AddAction("PasteAction", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "Paste from Clipboard.");
    a->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    connect(a, &QAction::triggered, this, onEditor(&TEditor::Paste));
    a = AddAction("BlockSelectAction", "Activate Blockselect", QKeySequence(Qt::ALT | Qt::Key_C),
                  "Toggle  blockselect on and off.");
    a->setCheckable(true);
    a->setIcon(s->standardIcon(QStyle::SP_TitleBarNormalButton));
    connect(a, &QAction::triggered, this, [this] {
        FWorkspace->ToggleBlockSelect();
        UpdateActionStates();
    });

    a = AddAction("CompileFileAction", "Compile File", QKeySequence(Qt::Key_F9), "Compile current file.");
    a->setIcon(s->standardIcon(QStyle::SP_MediaPlay));
    connect(a, &QAction::triggered, this, [this] { FWorkspace->CompileFile(FCompiler); });
    a = AddAction("CheckSyntaxAction", "Check Syntax", QKeySequence(Qt::CTRL | Qt::Key_F9),
                  "Checks the syntax and shows the errors.");
    a->setIcon(s->standardIcon(QStyle::SP_DialogApplyButton));
    connect(a, &QAction::triggered, this, [this] { FWorkspace->CheckSyntax(FCompiler); });
    a = AddAction("CompileAllAction", "Compile all Files", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9),
                  "Compiles all open files.");
    a->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    a->setEnabled(false);  // it has no behaviour
    a = AddAction("ErrorShowAction", "Show Errors", QKeySequence(Qt::Key_F12), "Show/Hide the Errorpanel");
    a->setIcon(s->standardIcon(QStyle::SP_MessageBoxWarning));
    connect(a, &QAction::triggered, this, [this] { FDebugPanel->setVisible(!FDebugPanel->isVisible()); });

    a = AddAction("showComrefAction", "Show Command Reference ...", QKeySequence(Qt::CTRL | Qt::Key_H), {});
    connect(a, &QAction::triggered, this, [this] { ToggleRightPage(0); });
    a = AddAction("showObjRefAction", "Show Object Reference ...", QKeySequence(Qt::CTRL | Qt::Key_O), {});
    connect(a, &QAction::triggered, this, [this] { ToggleRightPage(1); });
    a = AddAction("showLBAction", "Show Labelmarker...", QKeySequence(Qt::CTRL | Qt::Key_L), {});
    connect(a, &QAction::triggered, this, [this] { ToggleLeftPage(0); });
    a = AddAction("showPEAction", "Show Projectexplorer...", QKeySequence(Qt::CTRL | Qt::Key_E), {});
    connect(a, &QAction::triggered, this, [this] { ToggleLeftPage(1); });
    a = AddAction("HelpAction", "Help", QKeySequence(Qt::Key_F1), {});
    connect(a, &QAction::triggered, this, &TForm1::ShowHelp);
}

void TForm1::CreateMenus() {
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({Action("NewFileAction"), Action("OpenFileAction")});
    file->addSeparator();
    file->addActions({Action("SaveAction"), Action("SaveAsAction"), Action("CloseFileAction")});
    file->addSeparator();
    file->addAction(Action("SaveAllAction"));
    file->addSeparator();
    FRecentFilesMenu = file->addMenu(QStringLiteral("Rescent Files"));
    FRecentMenu = std::make_unique<TQtRecentMenu>(*FRecentFilesMenu, FRecent);
    FRecent.SetMenu(FRecentMenu.get());
    file->addSeparator();
    file->addAction(Action("ExitAction"));

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({Action("UndoAction"), Action("RedoAction")});
    edit->addSeparator();
    edit->addActions({Action("CutAction"), Action("CopyAction"), Action("PasteAction")});

    QMenu *compiler = menuBar()->addMenu(QStringLiteral("&Compiler"));
    compiler->addActions({Action("CompileFileAction"), Action("CheckSyntaxAction")});
    compiler->addSeparator();
    compiler->addAction(Action("CompileAllAction"));
    compiler->addSeparator();
    compiler->addAction(Action("ErrorShowAction"));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addActions({Action("showComrefAction"), Action("showPEAction"), Action("showLBAction"),
                       Action("showObjRefAction")});

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(Action("HelpAction"));
    help->addSeparator();
    QMenu *online = help->addMenu(QStringLiteral("KREL-Edit Online"));
    connect(online->addAction(QStringLiteral("KREL-Edit Homepage")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(ProductHomePage.data()))); });
    connect(online->addAction(QStringLiteral("KREL-Edit Forum")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(ProductForumPage.data()))); });
    help->addSeparator();
    QAction *about = help->addAction(QStringLiteral("About..."));
    about->setObjectName(QStringLiteral("AboutAction"));
    connect(about, &QAction::triggered, this, [this] {
        TAboutBox box(this, QString::fromStdString(FProgramFolder));
        box.exec();
    });

    // The document popup of the tab strip and the editors.
    FDocumentPopup = new QMenu(this);
    // The title entry is a header: the tab's caption in the inactive-caption
    // colour on the button face, over a shaded band and a line.
    FPopupTitle = new QLabel(FDocumentPopup);
    FPopupTitle->setContentsMargins(8, 3, 8, 3);
    FPopupTitle->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    FPopupTitle->setStyleSheet(QStringLiteral("QLabel { color: palette(mid); background: qlineargradient(x1:0, y1:0, "
                                              "x2:1, y2:0, stop:0 palette(button), stop:1 palette(midlight)); "
                                              "font-weight: bold; }"));
    auto *title = new QWidgetAction(FDocumentPopup);
    title->setDefaultWidget(FPopupTitle);
    title->setEnabled(false);
    FDocumentPopup->addAction(title);
    const auto popupEntry = [this](const QString &caption, QAction *action) {
        QAction *entry = FDocumentPopup->addAction(caption);
        connect(entry, &QAction::triggered, action, &QAction::trigger);
        return entry;
    };
    FPopupEditorOnly = {popupEntry(QStringLiteral("Copy text"), Action("CopyAction")),
                        popupEntry(QStringLiteral("Cut text"), Action("CutAction")),
                        popupEntry(QStringLiteral("Paste into text"), Action("PasteAction"))};
    FDocumentPopup->addSeparator();
    FDocumentPopup->addActions({Action("SaveAction"), Action("SaveAsAction")});
    FDocumentPopup->addSeparator();
    FDocumentPopup->addActions({Action("CompileFileAction"), Action("ErrorShowAction")});
    FDocumentPopup->addSeparator();
    QMenu *gotoMenu = FDocumentPopup->addMenu(QStringLiteral("Move to Bookmark"));
    QMenu *setMenu = FDocumentPopup->addMenu(QStringLiteral("Set Bookmark"));
    for (int i = 1; i <= 10; ++i) {
        const int number = i % 10;
        const Qt::Key key = static_cast<Qt::Key>(Qt::Key_0 + number);
        QAction *go = gotoMenu->addAction(QStringLiteral("Bookmark &%1").arg(number));
        go->setShortcut(QKeySequence(Qt::CTRL | key));
        addAction(go);
        connect(go, &QAction::triggered, this, [this, number] {
            if (TMemoInfo *document = FWorkspace->Current())
                document->Editor->GotoBookmark(number);
        });
        QAction *set = setMenu->addAction(QStringLiteral("Bookmark &%1").arg(number));
        set->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        addAction(set);
        connect(set, &QAction::triggered, this, [this, number] {
            if (TMemoInfo *document = FWorkspace->Current())
                document->Editor->SetBookmark(number, document->Editor->CaretColumn(), document->Editor->CaretLine());
        });
        if (i == 3 || i == 6) {
            gotoMenu->addSeparator();
            setMenu->addSeparator();
        }
    }
    FPopupEditorOnly.push_back(gotoMenu->menuAction());
    FPopupEditorOnly.push_back(setMenu->menuAction());
    FDocumentPopup->addSeparator();
    FDocumentPopup->addAction(Action("CloseFileAction"));
}

void TForm1::CreateLayout() {
    QToolBar *fileBar = addToolBar(QStringLiteral("FileToolbar"));
    fileBar->addActions({Action("NewFileAction"), Action("OpenFileAction"), Action("CloseFileAction")});
    fileBar->addSeparator();
    fileBar->addActions({Action("SaveAction"), Action("SaveAllAction")});
    QToolBar *editBar = addToolBar(QStringLiteral("EditToolbar"));
    editBar->addActions({Action("UndoAction"), Action("RedoAction")});
    editBar->addSeparator();
    editBar->addActions({Action("CutAction"), Action("CopyAction"), Action("PasteAction")});
    editBar->addSeparator();
    editBar->addAction(Action("BlockSelectAction"));
    QToolBar *compilerBar = addToolBar(QStringLiteral("CompilerToolbar"));
    compilerBar->addActions({Action("CompileFileAction"), Action("CheckSyntaxAction"), Action("CompileAllAction")});
    compilerBar->addSeparator();
    compilerBar->addAction(Action("ErrorShowAction"));
    for (QToolBar *bar : {fileBar, editBar, compilerBar}) {
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
    }
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QToolBar *closeBar = addToolBar(QStringLiteral("CloseButtonBar"));
    closeBar->setMovable(false);
    closeBar->addWidget(spacer);
    closeBar->addAction(Action("CloseFileAction"));

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FTabs = new TTabStrip(central);
    FTabs->setObjectName(QStringLiteral("TabControl1"));
    FTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTabs, &TTabStrip::currentChanged, this, [this](int index) {
        FWorkspace->ActivateDocument(index);
        UpdateActionStates();
        UpdateStatusBar();
    });
    connect(FTabs, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int tab = FTabs->tabAt(at);
        if (tab >= 0)
            FTabs->setCurrentIndex(tab);  // the popup acts on the tab under the pointer
        ShowDocumentPopup(FTabs->mapToGlobal(at), true);
    });
    column->addWidget(FTabs);

    FVerticalSplit = new QSplitter(Qt::Vertical, central);
    FWorkingRow = new QSplitter(Qt::Horizontal, FVerticalSplit);
    FLeftPane = new QTabWidget(FWorkingRow);
    FLeftPane->setObjectName(QStringLiteral("LeftPane"));
    FLeftPane->setTabPosition(QTabWidget::West);
    FLeftPane->addTab(new QListWidget(FLeftPane), QStringLiteral("Label"));
    FExplorer = new QTreeView(FLeftPane);
    FExplorerModel = new QFileSystemModel(FExplorer);
    FExplorerModel->setNameFilters({QStringLiteral("*.txt"), QStringLiteral("*.sqs"), QStringLiteral("*.krel"),
                                    QStringLiteral("*.TXT"), QStringLiteral("*.SQS"), QStringLiteral("*.KREL")});
    FExplorerModel->setNameFilterDisables(false);
    FExplorer->setModel(FExplorerModel);
    for (int c = 1; c < FExplorerModel->columnCount(); ++c)
        FExplorer->hideColumn(c);
    FExplorer->header()->hide();
    const auto openFromExplorer = [this](const QModelIndex &index) {
        const std::string path = FExplorerModel->filePath(index).toStdString();
        if (!FileExists(path))
            return;
        FWorkspace->OpenDocumentFile(path, false);
        if (TMemoInfo *document = FWorkspace->Current())
            document->Editor->SetFocus();
        FWorkingRow->setSizes({0, FWorkingRow->sizes()[1], FWorkingRow->sizes()[2]});
    };
    connect(FExplorer, &QTreeView::activated, this, openFromExplorer);
    FLeftPane->addTab(FExplorer, QStringLiteral("Explorer"));

    FEditors = new QWidget(FWorkingRow);
    auto *stack = new QGridLayout(FEditors);
    stack->setContentsMargins(0, 0, 0, 0);
    FBackground = new QLabel(FEditors);
    FBackground->setAutoFillBackground(true);
    FBackground->setAlignment(Qt::AlignCenter);
    QPalette shadow = FBackground->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    FBackground->setPalette(shadow);
    stack->addWidget(FBackground, 0, 0);

    FRightPane = new QTabWidget(FWorkingRow);
    FRightPane->setObjectName(QStringLiteral("RightPane"));
    FRightPane->setTabPosition(QTabWidget::East);
    FRightPane->addTab(new QWidget(FRightPane), QStringLiteral("Comand Refenence"));
    FRightPane->addTab(new QWidget(FRightPane), QStringLiteral("Object Reference"));
    FWorkingRow->setStretchFactor(1, 1);

    FDebugPanel = new QWidget(FVerticalSplit);
    FDebugPanel->setObjectName(QStringLiteral("DebugPanel"));
    FDebugPanel->setMinimumHeight(16);
    auto *panelRow = new QHBoxLayout(FDebugPanel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QVBoxLayout();
    auto *closePanel = new QToolButton(FDebugPanel);
    closePanel->setFixedSize(12, 12);
    closePanel->setAutoRaise(true);
    closePanel->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(closePanel, &QToolButton::clicked, FDebugPanel, &QWidget::hide);
    strip->addWidget(closePanel);
    // Two raised bevels fill the strip below the button.
    auto *bevels = new QHBoxLayout();
    for (int i = 0; i < 2; ++i) {
        auto *bevel = new QFrame(FDebugPanel);
        bevel->setFrameStyle(QFrame::VLine | QFrame::Raised);
        bevels->addWidget(bevel);
    }
    strip->addLayout(bevels, 1);
    panelRow->addLayout(strip);
    FErrorList = new QListWidget(FDebugPanel);
    FErrorList->setObjectName(QStringLiteral("ErrorList"));
    connect(FErrorList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { FWorkspace->JumpToDiagnostic(FErrorList->row(item)); });
    panelRow->addWidget(FErrorList);
    FDebugPanel->hide();
    FVerticalSplit->setStretchFactor(0, 1);
    column->addWidget(FVerticalSplit, 1);
    setCentralWidget(central);

    const int widths[3] = {0, 125, 50};
    for (int i = 0; i < 3; ++i) {
        FStatus[i] = new QLabel(this);
        if (widths[i])
            FStatus[i]->setFixedWidth(widths[i]);
        FStatus[i]->setAlignment(i == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (i == 0)
            statusBar()->addWidget(FStatus[i], 1);
        else
            statusBar()->addPermanentWidget(FStatus[i]);
    }
}

void TForm1::LoadReferences(const std::function<void(int)> &progress) {
    const std::string folder = FProgramFolder + "/";
    if (FileExists(folder + "comref.xml")) {
        FComref.ReadFile(folder + "comref.xml");
        FComref.LoadCommands(*FPrompt);
        for (const std::string &name : FComref.CommandNames())
            FSharedHighlighter.AddCommandWord(
                name, [this](const std::string &message) { FPrompt->MessageBox(message, pkError, pbOK); });
    } else {
        FPrompt->MessageBox("The File '" + folder + "comref.xml' was not found.\r\nCommand Reference will be unusable.",
                            pkWarning, pbOK);
    }
    progress(40);
    if (FileExists(folder + "objref.xml")) {
        FObjref.ReadFile(folder + "objref.xml");
        FObjref.LoadObjects(*FPrompt);
    } else {
        FPrompt->MessageBox("The File '" + folder + "objref.xml' was not found.\r\nObject Reference will be unusable.",
                            pkWarning, pbOK);
    }
}

void TForm1::FirstShowing() {
    if (std::exchange(FShown, true))
        return;
    if (AskFileAssociationOnce(*FStore, *FPrompt)) {
        TXdgAssociations desktop = TXdgAssociations::ForUser(FProgramFolder + "/icons");
        TFileType fileType(*FStore, &desktop);
        TAssociationList list;
        list.Ticked.fill(true);
        list.AssociationsChanged = true;
        const TFileResult applied =
            ApplyAssociations(fileType, list, QCoreApplication::applicationFilePath().toStdString());
        if (!applied)
            FPrompt->MessageBox("The file associations could not be registered: " + applied.Error, pkError, pbOK);
    }
    if (TMemoInfo *document = FWorkspace->Current())
        document->Editor->SetFocus();
    LoadPageLayout(*FStore, FState->PageLayoutFile, FPrintSettings);
}

QString TForm1::StatusText(int panel) const { return FStatus[panel]->text(); }

void TForm1::UpdateStatusBar() {
    TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr;
    if (!document) {
        FStatus[1]->clear();
        return;
    }
    FStatus[1]->setText(QStringLiteral("Line %1, Column %2").arg(document->Editor->CaretLine()).arg(
        document->Editor->CaretColumn()));
    FStatus[2]->setText(document->Editor->InsertMode() ? QStringLiteral("INS") : QStringLiteral("OVR"));
}

void TForm1::UpdateCaption() {
    QString caption = QStringLiteral("KREL-Edit");
    if (TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr) {
        const std::string shown = document->FileName.empty() ? FWorkspace->TabCaption(FWorkspace->CurrentDocument())
                                                             : document->FileName;
        caption += QStringLiteral(" - [") + Utf8(shown) + QLatin1Char(']');
    }
    setWindowTitle(caption);
}

void TForm1::UpdateActionStates() {
    TMemoInfo *document = FWorkspace ? FWorkspace->Current() : nullptr;
    const bool krel = document && document->FileType == dtKREL;
    Action("CompileFileAction")->setEnabled(krel);
    Action("CheckSyntaxAction")->setEnabled(krel);
    if (document)
        Action("BlockSelectAction")->setChecked(FWorkspace->BlockSelect());
}

void TForm1::TabAdded(const std::string &caption) {
    const QSignalBlocker quiet(FTabs);
    FTabs->addTab(Utf8(caption));
}

void TForm1::TabRemoved(int index) { FTabs->removeTab(index); }

void TForm1::TabCaptionChanged(int index, const std::string &caption) {
    FTabs->setTabText(index, Utf8(caption));
    UpdateCaption();
}

void TForm1::TabSelected(int index) {
    const QSignalBlocker quiet(FTabs);
    FTabs->setCurrentIndex(index);
}

void TForm1::StateChanged() {
    UpdateStatusBar();
    UpdateCaption();
    UpdateActionStates();
}

void TForm1::ErrorListChanged(const std::vector<std::string> &lines, bool visible) {
    FErrorList->clear();
    for (const std::string &line : lines)
        FErrorList->addItem(ToQString(line));
    FDebugPanel->setVisible(visible);
}

void TForm1::FocusTabStrip() { FTabs->setFocus(); }

void TForm1::ShowDocumentPopup(const QPoint &globalPosition, bool onTabStrip) {
    FPopupTitle->setText(FWorkspace->Current() ? Utf8(FWorkspace->TabCaption(FWorkspace->CurrentDocument()))
                                               : QString());
    FPopupTitle->adjustSize();
    for (QAction *entry : FPopupEditorOnly)
        entry->setEnabled(!onTabStrip);
    FDocumentPopup->popup(globalPosition);
}

void TForm1::ToggleLeftPage(int page) {
    QList<int> sizes = FWorkingRow->sizes();
    if (FLeftPane->currentIndex() != page || sizes[0] == 0) {
        FLeftPane->setCurrentIndex(page);
        FWorkingRow->setSizes({185, std::max(1, sizes[1] - 185 + sizes[0]), sizes[2]});
        FLeftPane->currentWidget()->setFocus();
    } else {
        FWorkingRow->setSizes({0, sizes[1] + sizes[0], sizes[2]});
        if (TMemoInfo *document = FWorkspace->Current())
            document->Editor->SetFocus();
    }
}

void TForm1::ToggleRightPage(int page) {
    QList<int> sizes = FWorkingRow->sizes();
    if (FRightPane->currentIndex() != page || sizes[2] == 0) {
        FRightPane->setCurrentIndex(page);
        FWorkingRow->setSizes({sizes[0], std::max(1, sizes[1] - 251 + sizes[2]), 251});
        FRightPane->currentWidget()->setFocus();
    } else {
        FWorkingRow->setSizes({sizes[0], sizes[1] + sizes[2], 0});
        if (TMemoInfo *document = FWorkspace->Current())
            document->Editor->SetFocus();
    }
}

void TForm1::ShowHelp() {
    TMemoInfo *document = FWorkspace->Current();
    if (document && document->Editor->HasFocus()) {
        ToggleRightPage(0);
        return;
    }
    FPrompt->MessageBox("Sorry, the Help-feature is still not be implemented!\r\nBut you can get help on:\r\n\r\n" +
                            std::string(ProductForumPage) + "\r\n\r\n(Or you use the menuitem in the helpmenu! ;D )",
                        pkInformation, pbOK);
}

void TForm1::OpenFiles() {
    const std::vector<std::string> files = FPrompt->OpenDialog(
        "Open File", "Support Files|*.krel;*.sqs;*.sqm;*.txt|Extended SQS (*.krel)|*.krel|SQS (*.sqs)|*.sqs|SQM "
                     "(*.sqm)|*.sqm|Textfiles (*.txt)|*.txt|All Files (*.*)|*.*");
    // Last to first, so the first file of the dialog's list ends up current.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        FWorkspace->OpenDocumentFile(*file, false);
}

void TForm1::CloseSelected() {
    const int selected = FTabs->currentIndex();
    FWorkspace->ActivateDocument(selected);
    FWorkspace->CloseDocument(selected);
    UpdateActionStates();
    UpdateStatusBar();
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (!FWorkspace->ConfirmExit(false)) {
        event->ignore();
        return;
    }
    if (const TFileResult saved = FState->CloseSequence(); !saved)
        FPrompt->MessageBox("The settings could not be saved: " + saved.Error, pkError, pbOK);
    event->accept();
}

// The application-wide key hook: Ctrl+Tab walks the documents in the order
// of use, and coming back to the application checks for changed files.
bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ApplicationStateChange && watched == qApp) {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            FWorkspace->CheckExternalChanges();
        else
            FWorkspace->ApplicationDeactivated();
        return false;
    }
    if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    switch (key->key()) {
    case Qt::Key_Control:
        if (press)
            FWorkspace->CtrlPressed();
        else
            FWorkspace->CtrlReleased();
        break;
    case Qt::Key_Alt:
        if (press)
            FWorkspace->AltPressed();
        break;
    case Qt::Key_Shift:
        FWorkspace->ShiftChanged(press);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (press && (key->modifiers() & Qt::ControlModifier)) {
            FWorkspace->ShiftChanged(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            if (FWorkspace->TabPressed()) {
                UpdateActionStates();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}
