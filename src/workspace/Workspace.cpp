/*
 * Keeps the open documents as heap-held TMemoInfo records in tab order and runs their life cycle:
 * creating through AddDocumentFilledBy, activating and recording use in the tab history, saving,
 * closing, reloading, and checking the files on disk for outside changes. Each editor's callbacks
 * lead back into TextChanged and StatusChanged, which act only for the current document. FCurrent
 * is -1 while no document is current. Every user question goes through the prompt, and every
 * visible change is announced to the view.
 */
#include "Workspace.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "CompileFlow.h"
#include "FileIO.h"
#include "PathText.h"
#include "RecentFiles.h"
#include "SynHighlighterOFP.h"
#include "SynHighlighterSQS.h"

namespace {

struct TSaveFilter {
    std::string_view Extension;
    std::string_view Filter;
};

// Each filter is a series of "description|pattern" pairs. dtText, and any type not listed, falls
// back to plain text.
TSaveFilter SaveFilterOf(TDocumentType type) {
    switch (type) {
    case dtKREL:
        return {"krel", "Extended SQS (*.krel)|*.krel|Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
    case dtSQS:
        return {"sqs", "Standard SQS (*.sqs)|*.sqs|Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
    case dtSQM:
        return {"sqm", "Standard SQM (*.sqm)|*.sqm|Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
    case dtCPP:
        return {"cpp", "Standard CPP (*.cpp)|*.cpp|Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
    case dtEXT:
        return {"ext", "Standard EXT (*.ext)|*.ext|Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
    case dtText:
        break;
    }
    return {"txt", "Textformat (*.txt)|*.txt|All Files  (*.*)|*.*"};
}

// The current local date and time in the user's short date and long time format.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[128];
    // "%x %X" is the locale's date and time. strftime returns 0 when the text does not fit in 128
    // bytes, and the stamp is then empty.
    return std::strftime(text, sizeof text, "%x %X", &local) ? std::string(text) : std::string();
}

TLineList TemplateLines(TTemplate kind) {
    const std::string created = NowText();
    // For example, ";" followed by 24 underscores forms the banner lines of the SQS header.
    const std::string underscores = ";" + std::string(24, '_');
    const std::string colons = ";" + std::string(24, ':');
    switch (kind) {
    case tpKREL:
        return TLineList{"/**", " * Place Documentation here", " *@autor <your name>", " *@created " + created, " */",
                         "", ""};
    case tpSQS:
        return TLineList{underscores, colons, ";", ";Place Documentation here", ";autor <your name>",
                         ";created " + created, underscores, colons, "", ""};
    case tpText:
        break;
    }
    // tpText starts with no lines.
    return {};
}

TDocumentType TemplateType(TTemplate kind) { return kind == tpKREL ? dtKREL : kind == tpSQS ? dtSQS : dtText; }

// The folder part of a path, without the last "/".
std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    // For "/a/b.txt" this gives "/a". For "/b.txt" the slash is at 0 and max(0,1) keeps "/". A
    // bare "b.txt" gives ".".
    return std::string(path.substr(0, std::max<std::size_t>(slash, 1)));
}

}  // namespace

TWorkspace::TWorkspace(TEditorFactory &editors, TPrompt &prompt, TWorkspaceView &view, TSynEditOptions &options,
                       TSynSQSSyn &sharedHighlighter, TRescentFilelist *recentFiles)
    : FEditors(editors), FPrompt(prompt), FView(view), FOptions(options), FShared(sharedHighlighter),
      FRecent(recentFiles) {
    // Without a non-empty HOME, FLastFolder stays empty until a file is opened or saved.
    if (const char *home = std::getenv("HOME"); home && *home)
        FLastFolder = home;
}

TWorkspace::~TWorkspace() = default;

std::string TWorkspace::TabCaption(int index) const {
    const TMemoInfo &document = Document(index);
    return document.Modified ? document.DisplayName + "*" : document.DisplayName;
}

std::string TWorkspace::DisplayNameOf(std::string_view path) {
    // Each call with an empty path uses up a number, so the names go "Edit1", "Edit2", … even when
    // a document is never created.
    if (path.empty())
        return "Edit" + std::to_string(FNextUntitled++);
    const std::size_t slash = path.find_last_of('/');
    // "dir/x.sqs" gives "x.sqs"; a path without "/" is kept whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int TWorkspace::FindDocument(std::string_view path) const {
    if (path.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return -1;
    // The same file reached through "..", another spelling or a link is the same document.
    const std::string wanted(path);
    // An exact match comes first. Untitled documents have an empty FileName and are never matched
    // through SamePath.
    for (int i = 0; i < Count(); ++i)
        if (Document(i).FileName == path || (!Document(i).FileName.empty() && SamePath(Document(i).FileName, wanted)))
            return i;
    return -1;
}

bool TWorkspace::OpenDocumentFile(const std::string &path, bool quiet) {
    if (!FileExists(path)) {
        if (!quiet)
            FPrompt.MessageBox(PathToText(path) + " does not exists.", pkInformation, pbOK);
        return false;
    }
    TLoadResult read;
    // The fill lambda is called only when a new document is made; it writes into read, and a
    // failed load makes AddDocumentFilledBy add nothing.
    AddDocumentFilledBy(DisplayNameOf(path), path, quiet, false,
                        [&](TMemoInfo &document) {
                            read = document.Editor->LoadFile(path);
                            document.HoldsNul = read.HoldsNul;
                            return static_cast<bool>(read);
                        },
                        DocumentTypeOf(path));
    if (!read && !quiet)
        FPrompt.MessageBox("The file " + PathToText(path) + " could not be opened: " + read.Error, pkError, pbOK);
    // Only a new document was filled; one already open was reloaded instead.
    if (read.HoldsNul && !quiet)
        FPrompt.MessageBox(PathToText(path) + " holds binary data (NUL bytes). It is kept byte for byte: its line "
                                              "breaks and trailing blanks are saved as they are.",
                           pkInformation, pbOK);
    // The last folder follows only files that were actually read.
    if (read)
        FLastFolder = FolderOf(path);
    return static_cast<bool>(read);
}

void TWorkspace::OpenWithDialog() {
    const std::vector<std::string> files = FPrompt.OpenDialog(
        "Open File",
        "Support Files|*.krel;*.sqs;*.sqm;*.txt|Extended SQS (*.krel)|*.krel|SQS (*.sqs)|*.sqs|SQM "
        "(*.sqm)|*.sqm|Textfiles (*.txt)|*.txt|All Files (*.*)|*.*",
        DialogFolder());
    // Last to first, so the first file of the dialog's list ends up current.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        OpenDocumentFile(*file, false);
    // The folder follows the first chosen file even if opening it failed.
    if (!files.empty())
        FLastFolder = FolderOf(files.front());
}

std::string TWorkspace::DialogFolder() const {
    if (IsValid(FCurrent) && !Document(FCurrent).FileName.empty())
        return FolderOf(Document(FCurrent).FileName);
    return FLastFolder;
}

void TWorkspace::CreateHighlighter(TMemoInfo &document) {
    switch (document.FileType) {
    case dtKREL:
    case dtSQS: {
        // Script highlighters start from the shared command words, so commands loaded by the
        // references are coloured here as well.
        auto script = std::make_unique<TSynSQSSyn>(FShared.CommandWords());
        // True for dtKREL and false for dtSQS.
        script->textIsKREL = document.FileType != dtSQS;
        document.Highlighter = std::move(script);
        break;
    }
    case dtSQM:
    case dtCPP:
    case dtEXT: {
        auto mission = std::make_unique<TSynOFPSyn>();
        mission->TextTyp = document.FileType == dtSQM ? ttSQM : document.FileType == dtCPP ? ttCPP : ttEXT;
        document.Highlighter = std::move(mission);
        break;
    }
    case dtText:
        // Plain text gets no highlighter, and the editor is then given a null one.
        break;
    }
}

void TWorkspace::ConnectEditor(TMemoInfo &document) {
    TEditor &editor = *document.Editor;
    // The lambdas keep references to the document and its editor. The TMemoInfo sits behind a
    // unique_ptr, so its address stays the same while the vector grows or shrinks.
    editor.OnTextChanged = [this, &editor](int firstLine) { TextChanged(editor, firstLine); };
    editor.OnContextHelp = [this](const std::string &word) { FView.ContextHelp(word); };
    editor.OnStatusChanged = [this, &editor] { StatusChanged(editor); };
    editor.OnLineColours = [&document] { return LineColours(document); };
}

void TWorkspace::AddDocument(const std::string &displayName, const std::string &path, bool quiet, bool background,
                             TLineList lines, TDocumentType type) {
    AddDocumentFilledBy(
        displayName, path, quiet, background,
        [&lines](TMemoInfo &document) {
            // The lines are moved in; the lambda runs at most once, during the call.
            document.Editor->SetLines(std::move(lines));
            return true;
        },
        type);
}

void TWorkspace::AddDocumentFilledBy(const std::string &displayName, const std::string &path, bool quiet,
                                     bool background, const TFill &fill, TDocumentType type) {
    // Taken before anything is added, so a background document can hand the focus back to the
    // document that was current.
    const int remembered = FCurrent;
    if (const int open = FindDocument(path); open >= 0) {
        if (background) {
            ReloadDocument(open);
        } else {
            if (quiet || FPrompt.MessageBox("File already is open, do you want to reaload it?", pkConfirmation,
                                            pbYesNo) == prYes)
                ReloadDocument(open);
            ActivateDocument(open);
        }
    } else {
        auto document = std::make_unique<TMemoInfo>();
        document->FileType = type;
        document->Stamp = FileStamp(path);
        document->FileAge = document->Stamp.Age();
        document->Editor = FEditors.CreateEditor();
        // The highlighter is set up before fill, so the text is coloured as it loads.
        CreateHighlighter(*document);
        document->Editor->SetHighlighter(document->Highlighter.get());
        if (!fill(*document))
            return;  // a file that cannot be read opens nothing
        // The counter advances only for documents that were filled, so editor names have no gaps.
        document->Editor->SetName("CreatedSynEdit" + std::to_string(FNextEditor++));
        ConnectEditor(*document);
        document->FileName = path;
        document->DisplayName = displayName;
        FDocuments.push_back(std::move(document));
        FView.TabAdded(displayName);
        // Activating the new document puts it into the history. A background add then reactivates
        // remembered, which goes back in front. If remembered is -1, that second call only
        // refreshes the view state.
        ActivateDocument(Count() - 1);
        if (background)
            ActivateDocument(remembered);
    }
    // Only foreground documents with an existing file enter the recent list; an untitled one has
    // no file.
    if (!background && FRecent && FileExists(path))
        FRecent->AddFile(path);
    // Options and colours are applied to every document, the reused one included.
    ApplyEditorOptions();
    ApplyHighlighterColours();
}

void TWorkspace::NewDocument(TTemplate kind) {
    AddDocument(DisplayNameOf(""), "", false, false, TemplateLines(kind), TemplateType(kind));
}

void TWorkspace::ActivateDocument(int index) {
    // While the view removes a tab, any activation it causes is ignored; RemoveDocument chooses
    // the next document itself.
    if (FRemovingTab)
        return;
    if (!IsValid(index)) {
        FView.StateChanged();
        return;
    }
    // Activating the current document again only records its use. EndTabWalk relies on this.
    if (index != FCurrent) {
        TMemoInfo &document = Document(index);
        document.Editor->Show();
        if (FView.WindowVisible())
            document.Editor->SetFocus();  // an editor that refuses the focus is fine
        if (IsValid(FCurrent))
            Document(FCurrent).Editor->Hide();
        FView.TabSelected(index);
        FCurrent = index;
        // FBlockSelect follows the editor just shown, so ToggleBlockSelect flips that editor's
        // real mode.
        FBlockSelect = document.Editor->SelectionMode() == smColumn;
        FView.StateChanged();
        FView.LabelsChanged(0);
        if (OnDocumentActivated)
            OnDocumentActivated(index);
    }
    // During a Ctrl+Tab walk Used does nothing, so the order stays fixed until the walk ends.
    FHistory.Used(index);
}

void TWorkspace::SetCaption(int index) { FView.TabCaptionChanged(index, TabCaption(index)); }

void TWorkspace::MarkModified(int index) {
    // A document that is already marked keeps its caption untouched.
    if (!IsValid(index) || Document(index).Modified)
        return;
    Document(index).Modified = true;
    SetCaption(index);
}

std::string TWorkspace::StripModifiedMark(std::string caption) {
    if (caption.ends_with('*'))
        caption.pop_back();
    return caption;
}

// The labels are read again from the first line the change touched: a paste
// of several lines or a deletion above the caret changes lines there.
void TWorkspace::TextChanged(const TEditor &editor, int firstLine) {
    TMemoInfo *document = Current();
    // Callbacks from editors other than the current one are ignored.
    if (!document || document->Editor.get() != &editor)
        return;
    MarkModified(FCurrent);
    // An edit clears the marked error lines and the highlighted line; the repaint removes them
    // from view.
    document->ErrorLinesMarked = false;
    document->MarkedLine = -1;
    document->Editor->Repaint();
    FView.LabelsChanged(firstLine - 1);
    if (OnDocumentEdited)
        OnDocumentEdited(FCurrent);
}

void TWorkspace::StatusChanged(const TEditor &editor) {
    TMemoInfo *document = Current();
    if (!document || document->Editor.get() != &editor)
        return;
    // A caret or status change drops the highlighted line; it repaints only when one was shown.
    if (document->MarkedLine != -1) {
        document->MarkedLine = -1;
        document->Editor->Repaint();
    }
    FView.StateChanged();
}

bool TWorkspace::ReportWriteFailure(const std::string &path, const std::string &reason) {
    FPrompt.MessageBox("The file " + PathToText(path) + " could not be saved: " + reason + "\r\nThe file on disk is unchanged.",
                       pkError, pbOK);
    return false;
}

bool TWorkspace::SaveDocument(int index, bool saveAs) {
    if (!IsValid(index))
        return false;
    TMemoInfo &document = Document(index);
    std::string target = document.FileName;
    if (saveAs || target.empty()) {
        const TSaveFilter filter = SaveFilterOf(document.FileType);
        // An untitled document proposes its tab name with its type's extension.
        const std::string proposed = document.FileName.empty()
                                         ? DialogFolder() + "/" + document.DisplayName + "." + std::string(filter.Extension)
                                         : document.FileName;
        const std::optional<std::string> chosen = FPrompt.SaveDialog(
            "Save " + PathToText(StripModifiedMark(TabCaption(index))) + " as...", filter.Filter, filter.Extension, proposed);
        if (!chosen)
            return false;
        target = *chosen;
        // The folder is remembered once a target is chosen, even if the write then fails.
        FLastFolder = FolderOf(target);
    }
    // Binary data goes back as the bytes the editor holds; text as its lines, with CR LF.
    const TFileResult written = document.HoldsNul ? WriteFileAtomic(target, document.Editor->Text())
                                                  : WriteFileAtomic(target, document.Editor->Lines().Text());
    if (!written)
        return ReportWriteFailure(target, written.Error);
    document.FileName = target;
    document.Modified = false;
    // The stamp is taken from the file just written, so CheckExternalChanges does not treat this
    // save as an outside change.
    document.Stamp = FileStamp(target);
    document.FileAge = document.Stamp.Age();
    // Saving under a new name renames the tab.
    document.DisplayName = DisplayNameOf(target);
    SetCaption(index);
    FView.StateChanged();
    return true;
}

void TWorkspace::SaveAll() {
    // Every document is saved, modified or not. Untitled ones open the save dialog, and a failed
    // save does not stop the others.
    for (int i = 0; i < Count(); ++i)
        SaveDocument(i, false);
}

bool TWorkspace::CloseDocument(int index) {
    if (!IsValid(index))
        return false;
    TMemoInfo &document = Document(index);
    if (document.Modified) {
        const TPromptResult answer =
            FPrompt.MessageBox("Save changes to " + PathToText(TabCaption(index)), pkConfirmation, pbYesNoCancel);
        // Cancel, or any answer other than Yes and No, keeps the document open.
        if (answer != prYes && answer != prNo)
            return false;
        // A save that was asked for but did not happen keeps the document: closing would lose the work.
        if (answer == prYes && !SaveDocument(index, document.FileName.empty()))
            return false;
    }
    RemoveDocument(index);
    return true;
}

void TWorkspace::RemoveDocument(int index) {
    // The document is taken out of the vector but stays alive until this function returns, after
    // the tab is gone and another document is current.
    std::unique_ptr<TMemoInfo> removed = std::move(FDocuments[static_cast<std::size_t>(index)]);
    FDocuments.erase(FDocuments.begin() + index);
    FRemovingTab = true;
    FView.TabRemoved(index);
    FRemovingTab = false;
    FHistory.Removed(index);
    // The indices have shifted, so FCurrent is cleared. ActivateDocument then shows the next
    // document, and hides no editor through a stale index.
    FCurrent = -1;
    if (!FHistory.Entries().empty()) {
        // The front of the history is the most recently used of the documents that remain.
        ActivateDocument(FHistory.Entries().front());
    } else {
        FView.StateChanged();  // no document: caption, status bar and actions say so
        FView.LabelsChanged(0);  // and the label list is empty
        FView.FocusTabStrip();
    }
}

bool TWorkspace::ConfirmExit(bool fromMenu) {
    // Once confirmed, later calls return true without asking again.
    if (FExitConfirmed)
        return true;
    // The documents given up with No are left modified until the whole pass
    // succeeded: a cancelled exit must not make their edits closable unasked.
    std::vector<int> givenUp;
    for (int i = 0; i < Count(); ++i) {
        TMemoInfo &document = Document(i);
        if (!document.Modified)
            continue;
        const std::string question = document.FileName.empty()
                                         ? "Do you want to save '" + StripModifiedMark(TabCaption(i)) + "'"
                                         : "Save changes to " + PathToText(document.FileName);
        const TPromptResult answer = FPrompt.MessageBox(question, pkConfirmation, pbYesNoCancel);
        // Cancel stops the whole pass. Documents already saved stay saved, and those given up stay
        // modified.
        if (answer != prYes && answer != prNo)
            return false;
        // A save that was asked for but did not happen stops the exit, so no work is lost.
        if (answer == prYes && !SaveDocument(i, document.FileName.empty()))
            return false;
        if (answer == prNo)
            givenUp.push_back(i);
    }
    for (const int i : givenUp)
        Document(i).Modified = false;
    FExitConfirmed = true;
    // From the menu, the window is asked to close. Otherwise the caller is already closing it.
    if (fromMenu)
        FView.CloseRequested();
    return true;
}

void TWorkspace::ReloadDocument(int index) {
    if (!IsValid(index))
        return;
    TMemoInfo &document = Document(index);
    const TFileStamp stamp = FileStamp(document.FileName);
    // A stamp equal to the one remembered means the file is unchanged, and nothing is read.
    if (!stamp.Exists() || stamp == document.Stamp)
        return;  // no file, or one that did not change, is not read again
    std::string bytes;
    // A file that cannot be read leaves the document as it is.
    if (!ReadFileBytes(document.FileName, bytes))
        return;
    const bool holdsNul = bytes.find('\0') != std::string::npos;
    if (document.Modified || holdsNul) {
        // The user's unsaved edits stay one undo step away; binary data keeps its bytes as they are.
        std::string text = holdsNul ? std::move(bytes) : TLineList::FromText(bytes).TakeText();
        // A single final CR LF is dropped before the whole range is replaced.
        if (!holdsNul && text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        document.Editor->ReplaceRange(0, document.Editor->Text().size(), text);
    } else {
        // An unmodified text document gets its lines replaced outright.
        document.Editor->SetLines(TLineList::FromText(bytes));
    }
    document.HoldsNul = holdsNul;
    // After a reload the document matches the file, even where unsaved edits were replaced.
    document.Modified = false;
    document.Stamp = stamp;
    document.FileAge = stamp.Age();
    FView.StateChanged();
    FView.LabelsChanged(0);
    SetCaption(index);
}

void TWorkspace::CheckExternalChanges() {
    // The check runs when the application becomes active, which also happens
    // while one of its own questions is open; one pass at a time is enough.
    if (FCheckingChanges)
        return;
    FCheckingChanges = true;
    bool yesToAll = false;
    for (int i = 0; i < Count(); ++i) {
        TMemoInfo &document = Document(i);
        // Documents whose stamp still matches the file are skipped without a question.
        if (FileStamp(document.FileName) == document.Stamp)
            continue;
        if (!yesToAll) {
            const TPromptResult answer = FPrompt.MessageBox(
                PathToText(document.FileName) + " has changed by another application.\r\n\r\n"
                                    "Do you want to reaload it? (Possible loose of all changes!)",
                pkConfirmation, pbYesNoNoToAllYesToAll);
            // No to all stops the pass, and the remaining documents are not checked.
            if (answer == prNoToAll)
                break;
            // Yes to all reloads this document and every later changed one without asking.
            if (answer == prYesToAll)
                yesToAll = true;
            else if (answer != prYes)
                continue;
        }
        // ReloadDocument checks the stamp again and returns when the file can no longer be read.
        ReloadDocument(i);
    }
    FCheckingChanges = false;
}

void TWorkspace::ApplyEditorOptions() {
    for (const auto &document : FDocuments)
        document->Editor->ApplyOptions(FOptions);
}

void TWorkspace::ApplyHighlighterColours() {
    for (const auto &document : FDocuments) {
        if (!document->Highlighter)
            continue;
        if (document->FileType == dtKREL || document->FileType == dtSQS) {
            const auto &target = document->Highlighter->Attributes();
            const auto &source = FShared.Attributes();
            // Script styles are copied by position, up to the shorter of the two lists.
            for (std::size_t k = 0; k < target.size() && k < source.size(); ++k)
                target[k]->Assign(*source[k]);
        } else {
            // The mission/config styles take the like-named styles of the shared highlighter.
            for (TSynHighlighterAttributes *attribute : document->Highlighter->Attributes())
                if (const TSynHighlighterAttributes *source = FShared.AttributeNamed(attribute->Name()))
                    attribute->Assign(*source);
        }
    }
}

bool TWorkspace::WalkTabs() {
    const std::optional<int> next = FHistory.TabPressed();
    if (next)
        ActivateDocument(*next);
    // False when no walk is under way, so the Tab key goes on to the editor.
    return next.has_value();
}

void TWorkspace::EndTabWalk() {
    FHistory.CtrlReleased();
    // Ending the walk first, so that Used is no longer blocked, lets the document the walk stopped
    // on move to the front of the history.
    ActivateDocument(FCurrent);
}

void TWorkspace::ToggleBlockSelect() {
    TMemoInfo *document = Current();
    if (!document)
        return;
    // The flag mirrors the current editor; ActivateDocument resets it from the editor that is
    // shown.
    FBlockSelect = !FBlockSelect;
    document->Editor->SetSelectionMode(FBlockSelect ? smColumn : smNormal);
}
