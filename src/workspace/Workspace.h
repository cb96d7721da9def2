#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Document.h"
#include "EditorOptions.h"
#include "Prompt.h"
#include "TabHistory.h"

class TRescentFilelist;
class TSynSQSSyn;

// What the window shows of the workspace. Every call has a do-nothing
// default, so a test implements only what it watches.
class TWorkspaceView {
public:
    virtual ~TWorkspaceView() = default;
    virtual void TabAdded(const std::string &) {}
    virtual void TabRemoved(int) {}
    virtual void TabCaptionChanged(int, const std::string &) {}
    virtual void TabSelected(int) {}
    // The status bar, the window caption and the enabled states of the actions.
    virtual void StateChanged() {}
    // The label list, read again from the given line (from 0) on.
    virtual void LabelsChanged(int) {}
    // Context help asked in an editor, for the word at its caret.
    virtual void ContextHelp(const std::string &) {}
    virtual void ErrorListChanged(const std::vector<std::string> &, bool /*visible*/) {}
    // The error list's lines changed; it stays shown or hidden as it is.
    virtual void ErrorListRefreshed(const std::vector<std::string> &) {}
    virtual bool WindowVisible() const { return false; }
    virtual void FocusTabStrip() {}
    // Exit chosen from the menu and confirmed: close the main window.
    virtual void CloseRequested() {}
};

enum TTemplate { tpKREL, tpSQS, tpText };

// TWorkspace: the open documents, in the order of their tabs, and their life
// cycle: opening, switching (with the history of use), saving, closing,
// reloading and noticing changes made by other programs. It owns no window:
// the view shows what it announces and the prompt answers its questions.
class TWorkspace {
public:
    TWorkspace(TEditorFactory &editors, TPrompt &prompt, TWorkspaceView &view, TSynEditOptions &options,
               TSynSQSSyn &sharedHighlighter, TRescentFilelist *recentFiles);
    ~TWorkspace();

    int Count() const { return static_cast<int>(FDocuments.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    TMemoInfo &Document(int index) { return *FDocuments[static_cast<std::size_t>(index)]; }
    const TMemoInfo &Document(int index) const { return *FDocuments[static_cast<std::size_t>(index)]; }
    int CurrentDocument() const { return FCurrent; }
    TMemoInfo *Current() { return IsValid(FCurrent) ? FDocuments[static_cast<std::size_t>(FCurrent)].get() : nullptr; }
    // The tab's caption: the display name, with "*" while modified.
    std::string TabCaption(int index) const;
    // Document indices, most recently used first, and the Ctrl+Tab walk through them.
    TTabHistory &History() { return FHistory; }
    const TTabHistory &History() const { return FHistory; }
    // Tab while Ctrl is held: shows the next document of the walk. True when
    // the key was used for that (the editor must not get it).
    bool WalkTabs();
    // Ctrl released: the walk ends on the document shown.
    void EndTabWalk();
    // Called with the index of every newly current document.
    std::function<void(int index)> OnDocumentActivated;
    // Called with the index of the current document after each change the user made to its text.
    std::function<void(int index)> OnDocumentEdited;

    // The file name without its folder; for an untitled document (empty
    // path) the next of "Edit1", "Edit2", …
    std::string DisplayNameOf(std::string_view path);
    // The first document with exactly this file name; -1 for none or a blank path.
    int FindDocument(std::string_view path) const;
    // Opens a file in a new tab (or switches to it when open); a file that
    // cannot be read opens nothing and, unless quiet, the user is told why.
    bool OpenDocumentFile(const std::string &path, bool quiet);
    // Asks for files to open, starting in DialogFolder(), and opens them.
    void OpenWithDialog();
    // Where file dialogs start: the current document's folder, else the folder last used.
    std::string DialogFolder() const;
    // The one place where documents are created; background adds it behind the current one.
    void AddDocument(const std::string &displayName, const std::string &path, bool quiet, bool background,
                     TLineList lines, TDocumentType type);
    void NewDocument(TTemplate kind);
    void ActivateDocument(int index);
    void MarkModified(int index);
    static std::string StripModifiedMark(std::string caption);

    // True when the document was written. Cancelling the dialog writes
    // nothing; a failed write keeps the old file, tells the user why, and
    // leaves the document modified.
    bool SaveDocument(int index, bool saveAs);
    // Tells the user that path could not be written and why; always false.
    bool ReportWriteFailure(const std::string &path, const std::string &reason);
    void SaveAll();
    // False when the user cancelled, or a save the user asked for did not
    // happen: the document then stays open and modified.
    bool CloseDocument(int index);
    // True once every modified document was saved or given up on purpose.
    bool ConfirmExit(bool fromMenu);
    bool ExitConfirmed() const { return FExitConfirmed; }
    void ReloadDocument(int index);
    void CheckExternalChanges();

    void ApplyEditorOptions();
    void ApplyHighlighterColours();

    // Block (column) selection of the current editor.
    void ToggleBlockSelect();
    bool BlockSelect() const { return FBlockSelect; }

private:
    // AddDocument with the text put into the new document's editor by fill,
    // which may fail: then nothing is added.
    using TFill = std::function<bool(TMemoInfo &)>;
    void AddDocumentFilledBy(const std::string &displayName, const std::string &path, bool quiet, bool background,
                             const TFill &fill, TDocumentType type);
    void CreateHighlighter(TMemoInfo &document);
    void ConnectEditor(TMemoInfo &document);
    void TextChanged(const TEditor &editor, int firstLine);
    void StatusChanged(const TEditor &editor);
    void SetCaption(int index);
    void RemoveDocument(int index);

    TEditorFactory &FEditors;
    TPrompt &FPrompt;
    TWorkspaceView &FView;
    TSynEditOptions &FOptions;
    TSynSQSSyn &FShared;
    TRescentFilelist *FRecent;

    std::vector<std::unique_ptr<TMemoInfo>> FDocuments;
    TTabHistory FHistory;
    int FCurrent = -1;
    std::string FLastFolder;  // of the last file dialog; the home folder at first
    int FNextUntitled = 1;
    int FNextEditor = 1;
    bool FRemovingTab = false;
    bool FExitConfirmed = false;
    bool FBlockSelect = false;
    bool FCheckingChanges = false;
};
