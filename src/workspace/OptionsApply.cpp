/*
 * Carries the options dialog's choices into the main window through the TOptionsTarget interface,
 * in a fixed order. The editors and colours are reapplied only after every field is set, and the
 * settings are written before the associations change.
 */
#include "OptionsApply.h"

#include <filesystem>

#include "LayoutList.h"
#include "Prompt.h"
#include "WorkspaceState.h"

void ApplyOptions(const TOptionChoices &choices, TOptionsTarget &target, TPrompt &prompt) {
    target.EditorOptions() = choices.Editor;  // the switches and the font

    // A folder that is gone or cannot be shown leaves the explorer as it was.
    if (const std::string &folder = choices.ExplorerFolder; folder.find_first_not_of(" \t") != std::string::npos) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error) && target.SetExplorerRoot(folder))
            target.State().ExplorerPath = folder;
    }

    CopyLayout(choices.Print, target.LivePrintSettings());
    // Without a selected layout, the page layout file stays as it was.
    if (choices.LayoutFile)
        target.State().PageLayoutFile = *choices.LayoutFile;
    target.State().ReopenFilesOption = choices.ReopenFiles;

    target.ApplyEditorOptions();
    target.ApplyHighlighterColours();
    if (const TFileResult saved = target.State().SaveSettings(); !saved)
        prompt.MessageBox("The settings could not be saved: " + saved.Error, pkError, pbOK);
    if (const TFileResult applied = target.ApplyAssociations(); !applied)
        prompt.MessageBox("The file associations could not be changed: " + applied.Error, pkError, pbOK);
}
