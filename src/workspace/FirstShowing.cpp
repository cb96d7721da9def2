/*
 * Asks about file associations once per user, recording in the settings key that the question was
 * asked before showing it.
 */
#include "FirstShowing.h"

#include "BetterRegistry.h"
#include "Prompt.h"
#include "WorkspaceState.h"

bool AskFileAssociationOnce(TRegistryStore &store, TPrompt &prompt) {
    {
        // The block ends the registry's lifetime before the message box is shown.
        TBetterRegistry registry(store);
        registry.OpenKey(TWorkspaceState::kSettingsKey, true);
        if (registry.ValueExists("asked_file_association"))
            return false;
        registry.WriteBool("asked_file_association", true);
    }  // saved before the question, so no answer can make it come again
    return prompt.MessageBox("Do you want to associate *.krel, *.sqs, *.sqm, *.cpp and *.ext with this Application?",
                             pkConfirmation, pbYesNo) == prYes;
}
