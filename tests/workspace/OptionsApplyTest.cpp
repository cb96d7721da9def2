// Apply and OK of the options dialog: what changes, in which order, and what
// is written to the settings.

#include "OptionsApply.h"
#include "PrintSettings.h"
#include "WorkspaceFixture.h"
#include "WorkspaceState.h"

namespace {

// Reads through a registry of its own on the store: an integer comes back as decimal text,
// otherwise the string, and "<missing>" when the key cannot be opened.
std::string Value(TRegistryStore &store, const std::string &name) {
    TBetterRegistry registry(store);
    std::string text = "<missing>";
    if (registry.OpenKeyReadOnly(TWorkspaceState::kSettingsKey)) {
        int32_t number = 0;
        if (registry.ReadInteger(name, number))
            return std::to_string(number);
        registry.ReadString(name, text);
    }
    return text;
}

// The main window's side of Apply over a real settings store: every step
// is recorded with what the settings held when it ran.
struct TRecordingTarget : TWorkspaceRig, TOptionsTarget {
    // Store and Print are declared before Saved, so both exist when Saved is built with references
    // to them and to the rig's workspace, options, shared and recent members.
    explicit TRecordingTarget(const std::string &settingsFolder)
        : Store(settingsFolder), Saved(Store, Workspace, Options, Shared, Recent, Print, "/opt/krel") {}

    TRegistryStore Store;
    TPrintSettings Print;
    TWorkspaceState Saved;
    std::vector<std::string> Steps;
    // What SetExplorerRoot reports, so a test can make the explorer pane refuse a folder.
    bool ExplorerShows = true;
    // Returned by ApplyAssociations, so a test can make the associations fail.
    TFileResult AssociationResult;

    TSynEditOptions &EditorOptions() override { return Options; }
    TPrintSettings &LivePrintSettings() override { return Print; }
    TWorkspaceState &State() override { return Saved; }
    bool SetExplorerRoot(const std::string &folder) override {
        Steps.push_back("explorer " + folder);
        return ExplorerShows;
    }
    // Records both the switches the editors receive and what the store holds at that moment, which
    // shows whether the settings were written before or after this step.
    void ApplyEditorOptions() override {
        Steps.push_back("editors get " + Options.SwitchText() + ", stored " + Value(Store, "editoroptions"));
    }
    void ApplyHighlighterColours() override { Steps.push_back("colours"); }
    TFileResult ApplyAssociations() override {
        Steps.push_back("associations, stored " + Value(Store, "editoroptions"));
        return AssociationResult;
    }
};

class OptionsApplyTest : public testing::Test {
protected:
    TTempDir Dir;
    TScriptedPrompt Prompt;
};

TEST_F(OptionsApplyTest, StepsRunInOrderAndTheSettingsHoldEveryChoice) {
    TRecordingTarget target(Dir / "settings");
    // The live tab width differs from the chosen 2, to show that ApplyOptions keeps the live
    // value.
    target.Print.TabWidth = 4;
    TOptionChoices choices;
    choices.Editor.SmartTabs = true;
    choices.Editor.ShowScrollBars = false;
    choices.Editor.FontName = "DejaVu Sans Mono";
    choices.Editor.FontSize = 12;
    choices.ExplorerFolder = Dir.Path().string();
    choices.Print.PageOffset = 7;
    choices.Print.LineNumbersInMargin = true;
    choices.Print.TabWidth = 2;
    choices.LayoutFile = "/layouts/mine.plf";
    choices.ReopenFiles = false;

    ApplyOptions(choices, target, Prompt);

    // The editors get the options before they are stored; the associations
    // come after the settings are written.
    const std::vector<std::string> steps = {"explorer " + Dir.Path().string(),
                                            "editors get 1011100110, stored <missing>", "colours",
                                            "associations, stored 1011100110"};
    EXPECT_EQ(target.Steps, steps);
    EXPECT_EQ(Value(target.Store, "editoroptions_fontname"), "DejaVu Sans Mono");
    EXPECT_EQ(Value(target.Store, "editoroptions_fontsize"), "12");
    EXPECT_EQ(Value(target.Store, "exp_path"), Dir.Path().string());
    EXPECT_EQ(Value(target.Store, "pagelayoutfile"), "/layouts/mine.plf");
    EXPECT_EQ(Value(target.Store, "relaodfiles"), "0");
    // The stored length matches the serialised live print settings after Apply.
    EXPECT_EQ(Value(target.Store, "printlayout_length"), std::to_string(target.Print.Serialise().size()));
    // The live settings take the layout, and keep what belongs to the printing itself.
    EXPECT_EQ(target.Print.PageOffset, 7);
    EXPECT_TRUE(target.Print.LineNumbersInMargin);
    // The chosen tab width of 2 is not taken, because it belongs to the printing rather than the
    // layout.
    EXPECT_EQ(target.Print.TabWidth, 4);
    EXPECT_TRUE(Prompt.Messages.empty());
}

// The explorer path changes only for a folder that exists and that the pane agrees to show; the
// layout file changes whenever one is selected.
TEST_F(OptionsApplyTest, TheExplorerAndTheLayoutFileChangeOnlyForAFolderAndALayout) {
    struct Row {
        const char *name;
        std::string folder;
        bool explorerShows;
        bool layoutSelected;
        bool explorerChanged;
    } const rows[] = {
        {"a folder and a layout", Dir.Path().string(), true, true, true},
        {"blank selection", "  \t", true, false, false},
        {"folder gone", Dir / "gone", true, true, false},
        {"a file is no folder", Dir / "file.txt", true, true, false},
        {"the pane cannot show it", Dir.Path().string(), false, true, false},
    };
    WriteTestFile(Dir / "file.txt", "x");
    for (const Row &row : rows) {
        TTempDir settings;
        TRecordingTarget target(settings / "settings");
        // Earlier values are set so that the rows which must not change them can be checked.
        target.Saved.ExplorerPath = "/before";
        target.Saved.PageLayoutFile = "/before.plf";
        target.ExplorerShows = row.explorerShows;
        TOptionChoices choices;
        choices.ExplorerFolder = row.folder;
        if (row.layoutSelected)
            choices.LayoutFile = "/after.plf";
        ApplyOptions(choices, target, Prompt);
        EXPECT_EQ(target.Saved.ExplorerPath, row.explorerChanged ? row.folder : "/before") << row.name;
        // In every row the stored path matches the saved state, whether or not it changed.
        EXPECT_EQ(Value(target.Store, "exp_path"), target.Saved.ExplorerPath) << row.name;
        EXPECT_EQ(Value(target.Store, "pagelayoutfile"), row.layoutSelected ? "/after.plf" : "/before.plf") << row.name;
    }
}

TEST_F(OptionsApplyTest, FailuresAreToldAndTheAssociationsStillRun) {
    // A file where the settings folder should be: nothing can be saved there.
    WriteTestFile(Dir / "settings", "not a folder");
    // With the settings path taken by a file, saving the settings fails and must be reported.
    TRecordingTarget target(Dir / "settings");
    // A failed result with its reason, which the second message must quote.
    target.AssociationResult = {false, "Permission denied"};
    ApplyOptions(TOptionChoices(), target, Prompt);
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    // Only the start of the message is compared because the rest carries the system's error text.
    EXPECT_EQ(Prompt.Messages[0].Text.rfind("The settings could not be saved: ", 0), 0u) << Prompt.Messages[0].Text;
    EXPECT_EQ(Prompt.Messages[1].Text, "The file associations could not be changed: Permission denied");
    EXPECT_EQ(Prompt.Messages[1].Kind, pkError);
    EXPECT_EQ(target.Steps.back().rfind("associations", 0), 0u);
}

}  // namespace
