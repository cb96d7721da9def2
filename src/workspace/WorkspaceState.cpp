/*
 * Saves and restores the editor's state between runs through a registry store. Settings and recent
 * files go under the settings key, and the open documents and their order of use go under the
 * history subkey. StartUp runs the loading steps and CloseSequence runs the saving steps; each
 * method opens its own TBetterRegistry on the shared FStore. Open files are kept as numbered
 * values file_history1, file_history2, … plus a tab_history list of document indices. A store that
 * still holds the file list as one file_history text in the settings key is first converted to the
 * numbered form.
 */
#include "WorkspaceState.h"

#include <cstdlib>

#include "EditorOptions.h"
#include "HighlighterColours.h"
#include "LineList.h"
#include "PrintSettings.h"
#include "RecentFiles.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"

namespace {

TLineList HistoryLines(const std::vector<int> &history) {
    TLineList lines;
    for (int index : history)
        lines.Add(std::to_string(index));
    return lines;
}

}  // namespace

TWorkspaceState::TWorkspaceState(TRegistryStore &store, TWorkspace &workspace, TSynEditOptions &options,
                                 TSynSQSSyn &sharedHighlighter, TRescentFilelist &recentFiles,
                                 const TPrintSettings &printSettings, std::string programFolder)
    : FStore(store), FWorkspace(workspace), FOptions(options), FShared(sharedHighlighter), FRecent(recentFiles),
      FPrint(printSettings), FProgramFolder(std::move(programFolder)) {
    PageLayoutFile = DefaultLayoutFile(FProgramFolder);
    // Until the user picks a folder the explorer shows the home folder, not the whole file system.
    if (const char *home = std::getenv("HOME"); home && *home)
        ExplorerPath = home;
}

void TWorkspaceState::StartUp() {
    TBetterRegistry registry(FStore);
    registry.OpenKey(kSettingsKey, true);
    EnsureRegistryDefaults(registry);
    // This is read only after EnsureRegistryDefaults, so the value exists; on a fresh store it is
    // the default true.
    registry.ReadBool("relaodfiles", ReopenFilesOption);
    // Documents reopen before LoadSettings runs, so the options and colours reach the workspace
    // only through the two Apply calls at the end.
    RestoreOpenFiles(ReopenFilesOption);
    LoadSettings(registry);
    FRecent.LoadFromRegistry(&registry, "rescentfiles");
    registry.CloseKey();
    FWorkspace.ApplyEditorOptions();
    FWorkspace.ApplyHighlighterColours();
}

// The recent files are kept across runs: nothing here deletes them.
void TWorkspaceState::EnsureRegistryDefaults(TBetterRegistry &registry) {
    // Conversion runs before any default is written, while an old file_history text can still be
    // read. After it, that value is gone, and the empty default written just below, together with
    // the Filehistory key, makes later calls return early.
    ConvertOldHistoryLayout();
    FOptions.WriteDefaults(&registry);
    if (!registry.ValueExists("file_history"))
        registry.WriteString("file_history", "");
    if (!registry.ValueExists("pagelayoutfile"))
        registry.WriteString("pagelayoutfile", DefaultLayoutFile(FProgramFolder));
    if (!registry.ValueExists("relaodfiles"))
        registry.WriteBool("relaodfiles", true);
}

void TWorkspaceState::ConvertOldHistoryLayout() {
    TBetterRegistry registry(FStore);
    if (!registry.OpenKey(kSettingsKey, true))
        return;
    // A converted store has both the Filehistory key and a file_history value in the settings key;
    // a store with neither also goes through the conversion.
    if (registry.KeyExists("Filehistory") && registry.ValueExists("file_history"))
        return;
    std::string files, history;
    registry.ReadString("file_history", files);
    registry.ReadString("tab_history", history);
    registry.DeleteValue("file_history");
    registry.DeleteValue("tab_history");
    // The history key is opened by its full path, so the values written below land in Filehistory
    // and not in the settings key.
    registry.OpenKey(kHistoryKey, true);
    const TLineList lines = TLineList::FromText(files);
    // Numbering starts at 1, so the first line of the old text becomes file_history1, the order in
    // which RestoreOpenFiles reads them back.
    for (std::size_t k = 0; k < lines.Count(); ++k)
        registry.WriteString("file_history" + std::to_string(k + 1), lines[k]);
    registry.WriteString("tab_history", history);
}

void TWorkspaceState::RestoreOpenFiles(bool reopen) {
    TBetterRegistry registry(FStore);
    registry.OpenKey(kHistoryKey, true);
    if (!reopen)
        return;
    bool failed = false;
    std::string path;
    // The loop reads file_history1, file_history2, … up to the first number without a value, so a
    // gap ends the list. A file that fails to open does not stop the loop, but it does cause the
    // saved order of use to be ignored.
    for (int n = 1; registry.ReadString("file_history" + std::to_string(n), path); ++n)
        if (!FWorkspace.OpenDocumentFile(path, true))
            failed = true;
    std::string stored;
    registry.ReadString("tab_history", stored);
    if (failed || stored.empty())
        return;
    // The stored history counts only when it covers exactly the reopened documents.
    std::vector<int> history;
    for (std::string_view line : TLineList::FromText(stored).ToVector()) {
        try {
            std::size_t used = 0;
            // stoi skips leading blanks, but used must reach the end of the line, so "1x" or "1 "
            // abandons the whole history, as does an index that IsValid rejects; a number too
            // large throws and is caught below.
            const int index = std::stoi(std::string(line), &used);
            if (used != line.size() || !FWorkspace.IsValid(index))
                return;
            history.push_back(index);
        } catch (const std::exception &) {
            return;
        }
    }
    // Example: three open documents need exactly three entries, such as 2, 0, 1; then document 2,
    // the first entry, is activated.
    if (static_cast<int>(history.size()) != FWorkspace.Count())
        return;
    FWorkspace.History().SetEntries(history);
    FWorkspace.ActivateDocument(history.front());
}

void TWorkspaceState::LoadSettings(TBetterRegistry &registry) {
    FOptions.Load(&registry);
    LoadColours(FShared, registry);
    registry.ReadString("exp_path", ExplorerPath);
    registry.ReadString("pagelayoutfile", PageLayoutFile);
}

TFileResult TWorkspaceState::SaveSettings() {
    TBetterRegistry registry(FStore);
    registry.OpenKey(kSettingsKey, true);
    FOptions.Save(&registry);
    registry.WriteString("exp_path", ExplorerPath);
    registry.WriteBool("relaodfiles", ReopenFilesOption);
    const std::string layout = FPrint.Serialise();
    registry.WriteBinary("printlayout", layout);
    // The byte length of the binary print layout is stored next to it under its own value name.
    registry.WriteInteger("printlayout_length", static_cast<int32_t>(layout.size()));
    registry.WriteString("pagelayoutfile", PageLayoutFile);
    SaveColours(FShared, registry);
    // Only the result of closing the key is reported; the writes above are not checked one by one.
    return registry.CloseKey();
}

TFileResult TWorkspaceState::SaveOpenFiles() {
    TBetterRegistry registry(FStore);
    // The key is deleted first so that values from an earlier, longer list cannot survive. With
    // three files saved last time and two now, file_history3 would otherwise still be reopened at
    // the next start.
    registry.DeleteKey(kHistoryKey);
    registry.OpenKey(kHistoryKey, true);
    int n = 1;
    // n advances only for a written file, which keeps the numbers gapless from 1, as
    // RestoreOpenFiles needs. Documents whose FileName is not an existing file are left out.
    for (int i = 0; i < FWorkspace.Count(); ++i)
        if (FileExists(FWorkspace.Document(i).FileName))
            registry.WriteString("file_history" + std::to_string(n++), FWorkspace.Document(i).FileName);
    // The history indices are saved as they are, counted over the full document list, even when
    // documents were left out above.
    registry.WriteString("tab_history", HistoryLines(FWorkspace.History().Entries()).Text());
    return registry.CloseKey();
}

TFileResult TWorkspaceState::CloseSequence() {
    // Every step runs even if an earlier one failed, and result keeps the first failure. Example:
    // settings saved, then open files failing, then recent files failing returns the open-files
    // failure.
    TFileResult result = SaveSettings();
    if (TFileResult files = SaveOpenFiles(); !files && result)
        result = files;
    TBetterRegistry registry(FStore);
    registry.OpenKey(kSettingsKey, true);
    // The recent files use the same value name, rescentfiles, that StartUp loads them from.
    FRecent.SaveToRegistry(&registry, "rescentfiles");
    if (TFileResult recent = registry.CloseKey(); !recent && result)
        result = recent;
    return result;
}
