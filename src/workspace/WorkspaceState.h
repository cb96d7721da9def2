#pragma once

#include <string>

#include "BetterRegistry.h"

class TPrintSettings;
class TRescentFilelist;
class TSynSQSSyn;
class TWorkspace;
struct TSynEditOptions;

// What the program remembers between runs, in the settings key
// "software\Olvendar\KRELEdit" of the current user and its subkey
// "Filehistory": the open files and their history of use, the explorer
// folder, the page layout file, the editor options and colours, the print
// layout and the recent files.
class TWorkspaceState {
public:
    static constexpr const char *kSettingsKey = "\\software\\Olvendar\\KRELEdit";
    static constexpr const char *kHistoryKey = "\\software\\Olvendar\\KRELEdit\\Filehistory";

    TWorkspaceState(TRegistryStore &store, TWorkspace &workspace, TSynEditOptions &options,
                    TSynSQSSyn &sharedHighlighter, TRescentFilelist &recentFiles, const TPrintSettings &printSettings,
                    std::string programFolder);

    // The page layout file used until the settings name another.
    static std::string DefaultLayoutFile(const std::string &programFolder) { return programFolder + "/Default.plf"; }

    bool ReopenFilesOption = true;
    std::string PageLayoutFile;
    std::string ExplorerPath;

    // The start-up steps, in order: defaults, reopened files, settings, recent files.
    void StartUp();
    void EnsureRegistryDefaults(TBetterRegistry &registry);
    void ConvertOldHistoryLayout();
    void RestoreOpenFiles(bool reopen);
    void LoadSettings(TBetterRegistry &registry);

    // Everything the close writes: settings, open files, recent files.
    TFileResult CloseSequence();
    TFileResult SaveSettings();
    TFileResult SaveOpenFiles();

private:
    TRegistryStore &FStore;
    TWorkspace &FWorkspace;
    TSynEditOptions &FOptions;
    TSynSQSSyn &FShared;
    TRescentFilelist &FRecent;
    const TPrintSettings &FPrint;
    std::string FProgramFolder;
};
