// What lasts between runs: open files, their history of use, settings, recent files.

#include "PrintSettings.h"
#include "WorkspaceFixture.h"
#include "WorkspaceState.h"

namespace {

// One run of the program: a workspace over the settings store in the folder.
struct TRun : TWorkspaceRig {
    // Store, Print and State are set up in declaration order, so the store and print settings
    // exist before State takes them; the base rig's workspace, options, highlighter and recent
    // list are built before all three.
    explicit TRun(const std::string &settingsFolder)
        : Store(settingsFolder), State(Store, Workspace, Options, Shared, Recent, Print, "/opt/krel") {}
    TRegistryStore Store;
    TPrintSettings Print;
    TWorkspaceState State;
};

// Reads a value as text, trying it as an integer first, so a number comes back in decimal form
// such as "10"; if the key cannot be opened, the result is "<missing>".
std::string Value(TRegistryStore &store, const std::string &key, const std::string &name) {
    TBetterRegistry registry(store);
    std::string text = "<missing>";
    if (registry.OpenKeyReadOnly(key)) {
        int32_t number = 0;
        if (registry.ReadInteger(name, number))
            return std::to_string(number);
        registry.ReadString(name, text);
    }
    return text;
}

class WorkspaceStateTest : public testing::Test {
protected:
    TTempDir Dir;
    // Settings is declared after Dir, so the temporary folder already exists when the path under
    // it is built.
    const std::string Settings = Dir / "settings";
    std::string File(const std::string &name) {
        WriteTestFile(Dir / name, "x\r\n");
        return Dir / name;
    }
};

TEST_F(WorkspaceStateTest, TheFirstStartWritesTheDefaults) {
    TRun run(Settings);
    run.State.StartUp();
    // A std::string copy of the key, so the Comment subkey path can be joined to it with +.
    const std::string key = TWorkspaceState::kSettingsKey;
    EXPECT_EQ(Value(run.Store, key, "editoroptions"), "0011100111");
    EXPECT_EQ(Value(run.Store, key, "editoroptions_fontsize"), "10");
    EXPECT_EQ(Value(run.Store, key, "file_history"), "");
    EXPECT_EQ(Value(run.Store, key, "pagelayoutfile"), "/opt/krel/Default.plf");
    EXPECT_EQ(Value(run.Store, key, "relaodfiles"), "1");
    EXPECT_EQ(Value(run.Store, TWorkspaceState::kHistoryKey, "tab_history"), "");
    EXPECT_EQ(Value(run.Store, key + std::string("\\Comment"), "Style"), "<missing>");
    EXPECT_EQ(run.Workspace.Count(), 0);
    EXPECT_EQ(run.State.ExplorerPath, std::getenv("HOME")) << "the explorer starts in the home folder";
}

TEST_F(WorkspaceStateTest, OpenFilesComeBackAndAnUntitledOneSpoilsTheStoredHistory) {
    const std::string a = File("a.sqs"), b = File("b.sqs");
    {
        TRun run(Settings);
        run.State.StartUp();
        run.Workspace.OpenDocumentFile(a, false);
        // The untitled document sits at index 1 between a (0) and b (2), so the tab history names
        // three tabs while the file history stores only a and b.
        run.Workspace.NewDocument(tpText);
        run.Workspace.OpenDocumentFile(b, false);
        run.Workspace.ActivateDocument(0);
        // No document was edited, so closing goes through and writes the state under the history
        // key.
        ASSERT_TRUE(run.State.CloseSequence());
        EXPECT_EQ(Value(run.Store, TWorkspaceState::kHistoryKey, "file_history1"), a);
        EXPECT_EQ(Value(run.Store, TWorkspaceState::kHistoryKey, "file_history2"), b);
        // Tab history lists the activated tab first: 0, then 2 and 1 from the order of opening.
        EXPECT_EQ(Value(run.Store, TWorkspaceState::kHistoryKey, "tab_history"), "0\r\n2\r\n1\r\n");
    }
    TRun run(Settings);
    run.State.StartUp();
    // Three stored tab entries cannot map onto two reopened files, so the history is not used and
    // the last file reopened, b, becomes current.
    ASSERT_EQ(run.Workspace.Count(), 2);
    EXPECT_EQ(run.Workspace.Document(run.Workspace.CurrentDocument()).FileName, b)
        << "three stored entries for two documents: the order of reopening stands";
    EXPECT_EQ(run.Recent.Paths(), (std::vector<std::string>{b, a})) << "recent files outlive the run";
    EXPECT_TRUE(run.Prompt.Messages.empty());
}

TEST_F(WorkspaceStateTest, AMatchingHistoryChoosesTheCurrentDocument) {
    const std::string a = File("a.sqs"), b = File("b.sqs");
    {
        TRun run(Settings);
        run.State.StartUp();
        run.Workspace.OpenDocumentFile(a, false);
        run.Workspace.OpenDocumentFile(b, false);
        run.Workspace.ActivateDocument(0);
        run.State.CloseSequence();
    }
    TRun run(Settings);
    run.State.StartUp();
    EXPECT_EQ(run.Workspace.CurrentDocument(), 0);
    // Two files and two history entries agree, so the stored order is kept and tab 0 is current.
    EXPECT_EQ(run.Workspace.History().Entries(), (std::vector<int>{0, 1}));
}

TEST_F(WorkspaceStateTest, MissingFilesAndTheReopenSwitch) {
    const std::string a = File("a.sqs"), b = File("b.sqs"), c = File("c.sqs");
    {
        TRun run(Settings);
        run.State.StartUp();
        for (const std::string &path : {a, b, c})
            run.Workspace.OpenDocumentFile(path, false);
        run.Workspace.ActivateDocument(0);
        run.State.CloseSequence();
    }
    // Deleting c between runs leaves one stored name that cannot be reopened.
    std::filesystem::remove(c);
    {
        TRun run(Settings);
        run.State.StartUp();
        ASSERT_EQ(run.Workspace.Count(), 2);
        EXPECT_EQ(run.Workspace.CurrentDocument(), 1) << "after a missing file, the last one opened is current";
        EXPECT_TRUE(run.Prompt.Messages.empty());
        // The switch is changed before CloseSequence so that it is written out; the third run then
        // reads it back and opens no files.
        run.State.ReopenFilesOption = false;
        run.State.CloseSequence();
    }
    TRun run(Settings);
    run.State.StartUp();
    EXPECT_FALSE(run.State.ReopenFilesOption);
    EXPECT_EQ(run.Workspace.Count(), 0);
}

TEST_F(WorkspaceStateTest, TheOlderLayoutIsConverted) {
    const std::string a = File("a.sqs"), b = File("b.sqs");
    {
        // The braces close this store before the run below opens the same settings folder.
        TRegistryStore store(Settings);
        TBetterRegistry registry(store);
        registry.OpenKey(TWorkspaceState::kSettingsKey, true);
        // Both histories are written under the settings key, as the older layout kept them.
        registry.WriteString("file_history", a + "\r\n" + b + "\r\n");
        registry.WriteString("tab_history", "0\r\n1\r\n");
    }
    TRun run(Settings);
    run.State.StartUp();
    // StartUp moves the file list under the history key, empties the old file_history and deletes
    // the old tab_history.
    EXPECT_EQ(Value(run.Store, TWorkspaceState::kHistoryKey, "file_history2"), b);
    EXPECT_EQ(Value(run.Store, TWorkspaceState::kSettingsKey, "file_history"), "");
    EXPECT_EQ(Value(run.Store, TWorkspaceState::kSettingsKey, "tab_history"), "<missing>");
    ASSERT_EQ(run.Workspace.Count(), 2);
    EXPECT_EQ(run.Workspace.CurrentDocument(), 0);
}

}  // namespace
