#pragma once

#include <optional>
#include <string>

#include "EditorOptions.h"
#include "FileIO.h"
#include "PrintSettings.h"

class TPrompt;
class TWorkspaceState;

// What the options dialog's pages hold when the user presses Apply or OK.
struct TOptionChoices {
    TSynEditOptions Editor;          // the ten switches and the chosen font
    std::string ExplorerFolder;      // selected in the folder tree; blank for none
    TPrintSettings Print;            // the working print settings
    std::optional<std::string> LayoutFile;  // the selected layout's path
    bool ReopenFiles = true;
};

// Where Apply and OK take effect: the main window and what it owns.
class TOptionsTarget {
public:
    virtual ~TOptionsTarget() = default;
    virtual TSynEditOptions &EditorOptions() = 0;
    virtual TPrintSettings &LivePrintSettings() = 0;
    // ReopenFilesOption, PageLayoutFile and the explorer's folder, and the
    // step that writes the settings.
    virtual TWorkspaceState &State() = 0;
    // Shows folder in the explorer pane; false when it cannot.
    virtual bool SetExplorerRoot(const std::string &folder) = 0;
    virtual void ApplyEditorOptions() = 0;
    virtual void ApplyHighlighterColours() = 0;
    virtual TFileResult ApplyAssociations() = 0;
};

// Apply and OK of the options dialog, in this order: the switches and the
// font into the editor options; the selected folder (when not blank and a
// folder the pane can show) as the explorer's root; the working print
// settings into the live ones; the selected layout as the page layout file;
// the reopen option; the options and colours onto every editor; the settings
// written; the file associations. A failure to save the settings or to
// change the associations is told through prompt; the steps after it still run.
void ApplyOptions(const TOptionChoices &choices, TOptionsTarget &target, TPrompt &prompt);
