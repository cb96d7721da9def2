// Documents and tabs: opening, naming, switching, saving, closing, reloading.

#include "PathText.h"
#include "WorkspaceFixture.h"

namespace {

TEST(DocumentTypeOf, ComparesTheExtensionExactly) {
    // The match is exact and case sensitive: "MISSION.SQM" is plain text, "a.b.sqs" counts by its
    // last extension, and a ".krel" folder name does not make its file KREL.
    const std::pair<const char *, TDocumentType> cases[] = {
        {"/m/a.krel", dtKREL}, {"a.b.sqs", dtSQS},   {"mission.sqm", dtSQM}, {"MISSION.SQM", dtText},
        {"config.cpp", dtCPP}, {"desc.ext", dtEXT},  {"readme", dtText},     {"/m/dir.krel/file", dtText},
    };
    for (const auto &[path, type] : cases)
        EXPECT_EQ(DocumentTypeOf(path), type) << path;
}

TEST_F(WorkspaceTest, UntitledDocumentsAreNumberedAndMarkedWhenTyped) {
    // Each new document takes the next number, whatever its type: Edit1, Edit2, Edit3.
    Workspace.NewDocument(tpKREL);
    Workspace.NewDocument(tpSQS);
    Workspace.NewDocument(tpText);
    EXPECT_EQ(View.Tabs, (std::vector<std::string>{"Edit1", "Edit2", "Edit3"}));
    // The KREL template has 7 lines, the SQS one 10, and a text document starts empty.
    EXPECT_EQ(EditorOf(0).Lines().Count(), 7u);
    EXPECT_EQ(EditorOf(0).Lines()[2], " *@autor <your name>");
    EXPECT_EQ(EditorOf(1).Lines().Count(), 10u);
    EXPECT_EQ(EditorOf(1).Lines()[0], ";________________________");
    EXPECT_EQ(EditorOf(2).Lines().Count(), 0u);
    // The editor's object name is "CreatedSynEdit" with the document's number.
    EXPECT_EQ(EditorOf(0).Name(), "CreatedSynEdit1");
    Workspace.ActivateDocument(0);
    // Typing marks only that document's tab with "*".
    EditorOf(0).TypeText("a");
    EXPECT_EQ(View.Tabs[0], "Edit1*");
    EXPECT_FALSE(Workspace.Document(1).Modified);
}

// A change is scanned for labels from its first line, wherever the caret is:
// a paste of labelled lines ends with the caret below them.
TEST_F(WorkspaceTest, TextChangesRescanLabelsFromTheirFirstLineAndHelpIsPassedOn) {
    Workspace.NewDocument(tpSQS);
    TMemoryEditor &editor = EditorOf(0);
    View.LabelRescans.clear();
    editor.SetCaret(9, 1);
    editor.ReplaceRange(0, 0, "#a\r\n#b\r\n");
    editor.ReplaceRange(editor.Text().find(";autor"), editor.Text().find(";created"), "");
    EXPECT_EQ(View.LabelRescans, (std::vector<int>{0, 6}));
    Workspace.ActivateDocument(0);
    // The word for context help is passed on to the view.
    editor.OnContextHelp("setPos");
    EXPECT_EQ(View.HelpWords, std::vector<std::string>{"setPos"});
}

TEST_F(WorkspaceTest, OpeningFilesGivesTypesHighlightersAndRecentFiles) {
    // With false a missing file gives a message; with true the same failure is silent.
    EXPECT_FALSE(Workspace.OpenDocumentFile(Dir / "none.krel", false));
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, Dir / "none.krel" + " does not exists.");
    EXPECT_FALSE(Workspace.OpenDocumentFile(Dir / "none.krel", true));
    EXPECT_EQ(Prompt.Messages.size(), 1u);

    ASSERT_TRUE(Workspace.OpenDocumentFile(File("mission.sqm", "class Mission\nend"), false));
    // Upper case is no SQM file: a plain text document with no highlighter.
    ASSERT_TRUE(Workspace.OpenDocumentFile(File("MISSION.SQM"), false));
    EXPECT_EQ(Workspace.Document(0).FileType, dtSQM);
    EXPECT_NE(Workspace.Document(0).Highlighter, nullptr);
    EXPECT_EQ(EditorOf(0).Lines().ToVector(), (std::vector<std::string>{"class Mission", "end"}));
    EXPECT_EQ(Workspace.Document(1).Highlighter, nullptr);
    EXPECT_EQ(View.Tabs, (std::vector<std::string>{"mission.sqm", "MISSION.SQM"}));
    // The recent-files list compares paths without regard to case.
    EXPECT_EQ(Recent.Paths(), (std::vector<std::string>{Dir / "mission.sqm"}));
    // The document opened last is current.
    EXPECT_EQ(Workspace.CurrentDocument(), 1);
}

TEST_F(WorkspaceTest, OpeningAnOpenFileAsksAndKeepsUnsavedEditsOfAnUnchangedFile) {
    const std::string path = File("a.sqs");
    Workspace.OpenDocumentFile(path, false);
    Workspace.OpenDocumentFile(File("b.sqs"), false);
    Workspace.ActivateDocument(0);
    // The file on disk is unchanged, so Yes keeps the unsaved edit: the line reads "edit x".
    EditorOf(0).TypeText("edit ");
    Prompt.Answers = {prYes};
    ASSERT_TRUE(Workspace.OpenDocumentFile(path, false));
    EXPECT_EQ(Prompt.Messages.back().Text, "File already is open, do you want to reaload it?");
    EXPECT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(EditorOf(0).Lines()[0], "edit x");
    Workspace.ActivateDocument(1);
    Prompt.Answers = {prNo};
    Workspace.OpenDocumentFile(path, false);
    EXPECT_EQ(Workspace.CurrentDocument(), 0) << "both answers switch to the document";
}

TEST_F(WorkspaceTest, FileDialogsStartWhereTheUserWorksAndSayWhyAFileDidNotOpen) {
    std::filesystem::create_directory(Dir / "work");
    Workspace.OpenDocumentFile(File("work/a.sqs"), false);
    // An empty answer cancels the open dialog; the folder it started in is recorded.
    Prompt.OpenAnswers = {{}};
    Workspace.OpenWithDialog();
    EXPECT_EQ(Prompt.DialogPaths.back(), Dir / "work") << "the current document's folder";
    Workspace.NewDocument(tpKREL);
    // Cancelling the save dialog; the proposed path is the folder last used plus the tab's name
    // with ".krel".
    Prompt.SaveAnswers = {std::nullopt};
    Workspace.SaveDocument(1, false);
    EXPECT_EQ(Prompt.DialogPaths.back(), Dir / "work/Edit1.krel") << "the folder last used and the tab's name";

    // The editor's load fails with this reason, which the message repeats.
    Editors.LoadError = "Permission denied";
    Prompt.OpenAnswers = {{File("locked.sqs")}};
    Workspace.OpenWithDialog();
    // The failed open adds no document.
    EXPECT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(Prompt.Messages.back().Text, "The file " + Dir / "locked.sqs" + " could not be opened: Permission denied");
}

TEST_F(WorkspaceTest, PathsInMessagesAreShownAsTheLettersTheyAre) {
    Workspace.OpenDocumentFile(Dir / "j\xC3\xB6rg.sqs", false);  // UTF-8 on disk
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    // PathToText converts the directory part too, so the check holds wherever the temporary
    // directory lies.
    EXPECT_EQ(Prompt.Messages[0].Text, PathToText(Dir.Path().string()) + "/j\xF6rg.sqs does not exists.");  // Windows-1252 text
}

TEST_F(WorkspaceTest, AChangeWithinTheSameSecondIsNoticed) {
    const std::string path = File("quick.sqs", "one");
    Workspace.OpenDocumentFile(path, false);
    // Another program replaces the file at once, with as many bytes.
    WriteTestFile(path + ".new", "two");
    // The rename replaces the file in one step with the same size, and unlike the tests below no
    // Touch follows.
    std::filesystem::rename(path + ".new", path);
    Prompt.Answers = {prYes};
    // Yes reloads the changed file.
    Workspace.CheckExternalChanges();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(EditorOf(0).Lines()[0], "two");
}

TEST_F(WorkspaceTest, OneFileReachedByTwoPathsIsOneDocument) {
    std::filesystem::create_directory(Dir / "misc");
    const std::string path = File("misc/dup.krel");
    std::filesystem::create_symlink(path, Dir / "link.krel");
    Workspace.OpenDocumentFile(path, true);
    // A "..", a symlink and a doubled slash all reach the same file, so the count stays 1 after
    // each.
    for (const std::string &other : {Dir / "misc/../misc/dup.krel", Dir / "link.krel", Dir / "misc//dup.krel"}) {
        Workspace.OpenDocumentFile(other, true);
        EXPECT_EQ(Workspace.Count(), 1) << other;
    }
}

TEST_F(WorkspaceTest, ClosingAModifiedDocumentNeverLosesItsText) {
    Workspace.NewDocument(tpKREL);
    EditorOf(0).TypeText("work");
    // Cancel leaves the document open.
    Prompt.Answers = {prCancel};
    EXPECT_FALSE(Workspace.CloseDocument(0));
    // The question names the tab, with its "*".
    EXPECT_EQ(Prompt.Messages.back().Text, "Save changes to Edit1*");
    // Yes, then Cancel in the save dialog: the document stays, still modified.
    Prompt.Answers = {prYes};
    Prompt.SaveAnswers = {std::nullopt};
    EXPECT_FALSE(Workspace.CloseDocument(0));
    EXPECT_EQ(Workspace.Count(), 1);
    EXPECT_TRUE(Workspace.Document(0).Modified);
    // Yes, then a save that fails: the same.
    Prompt.Answers = {prYes};
    // The folder does not exist, so the save fails with the system's reason.
    Prompt.SaveAnswers = {Dir / "missing/a.krel"};
    EXPECT_FALSE(Workspace.CloseDocument(0));
    EXPECT_EQ(Workspace.Count(), 1);
    EXPECT_NE(Prompt.Messages.back().Text.find("No such file or directory"), std::string::npos);
    // No discards the edits and closes.
    Prompt.Answers = {prNo};
    EXPECT_TRUE(Workspace.CloseDocument(0));
}

TEST_F(WorkspaceTest, SavingKeepsTheTypeAndTellsWhyAWriteFailed) {
    Workspace.NewDocument(tpKREL);
    EditorOf(0).TypeText("hint");
    // Saved as ".txt", the document keeps its KREL type and highlighter.
    Prompt.SaveAnswers = {Dir / "a.txt"};
    ASSERT_TRUE(Workspace.SaveDocument(0, false));
    // The save dialog's title names the tab.
    EXPECT_EQ(Prompt.DialogTitles.back(), "Save Edit1 as...");
    EXPECT_EQ(Workspace.Document(0).FileType, dtKREL);
    EXPECT_NE(Workspace.Document(0).Highlighter, nullptr);
    EXPECT_EQ(View.Tabs[0], "a.txt");
    // The file holds exactly the editor's text.
    EXPECT_EQ(ReadTestFile(Dir / "a.txt"), std::string(EditorOf(0).Lines().Text()));

    std::filesystem::create_directory(Dir / "locked");
    Workspace.OpenDocumentFile(File("locked/b.sqs", "old"), false);
    EditorOf(1).TypeText("new ");
    std::filesystem::remove(Dir / "locked/b.sqs");
    std::filesystem::create_directory(Dir / "locked/b.sqs");  // the target became a folder: the write fails
    EXPECT_FALSE(Workspace.SaveDocument(1, false));
    EXPECT_TRUE(Workspace.Document(1).Modified);
    // The failure is reported as an error naming the path.
    EXPECT_EQ(Prompt.Messages.back().Kind, pkError);
    EXPECT_NE(Prompt.Messages.back().Text.find(Dir / "locked/b.sqs"), std::string::npos);
}

TEST_F(WorkspaceTest, ExitAsksForEveryModifiedDocumentAndStopsRatherThanLoseWork) {
    Workspace.OpenDocumentFile(File("a.sqs"), false);
    Workspace.NewDocument(tpText);
    Workspace.ActivateDocument(0);
    EditorOf(0).TypeText("1");
    Workspace.ActivateDocument(1);
    EditorOf(1).TypeText("2");
    // Answers go in order: No for a.sqs, then Cancel for Edit1.
    Prompt.Answers = {prNo, prCancel};
    EXPECT_FALSE(Workspace.ConfirmExit(true));
    EXPECT_EQ(Prompt.Messages[0].Text, "Save changes to " + Dir / "a.sqs");
    EXPECT_EQ(Prompt.Messages[1].Text, "Do you want to save 'Edit1'");
    EXPECT_FALSE(Workspace.ExitConfirmed());
    EXPECT_TRUE(Workspace.Document(0).Modified) << "a cancelled exit keeps the edits answered with No";
    EXPECT_TRUE(Workspace.Document(1).Modified);
    // No for the first, Yes for the second, then a cancelled save dialog.
    Prompt.Answers = {prNo, prYes};
    Prompt.SaveAnswers = {std::nullopt};
    EXPECT_FALSE(Workspace.ConfirmExit(true)) << "a cancelled save stops the exit";
    EXPECT_TRUE(Workspace.Document(1).Modified);
    // No to both lets the exit go ahead, and the view is asked to close once.
    Prompt.Answers = {prNo, prNo};
    EXPECT_TRUE(Workspace.ConfirmExit(true));
    EXPECT_EQ(View.CloseRequests, 1);
    // A second call returns true with no answers queued, so it asks nothing.
    EXPECT_TRUE(Workspace.ConfirmExit(false)) << "asked once only";
}

TEST_F(WorkspaceTest, ChangesByOtherProgramsAreOfferedForReloading) {
    const std::string a = File("a.sqs", "old a");
    const std::string b = File("b.sqs", "old b");
    const std::string c = File("c.sqs", "old c");
    for (const std::string &path : {a, b, c})
        Workspace.OpenDocumentFile(path, false);
    // Unchanged files raise no question.
    Workspace.CheckExternalChanges();
    EXPECT_TRUE(Prompt.Messages.empty());

    WriteTestFile(a, "new a");
    WriteTestFile(b, "new b");
    Touch(a, 10);
    Touch(b, 10);
    // NoToAll on a's question skips b as well: one question only.
    Prompt.Answers = {prNoToAll};
    Workspace.CheckExternalChanges();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, a + " has changed by another application.\r\n\r\n"
                                           "Do you want to reaload it? (Possible loose of all changes!)");
    EXPECT_EQ(Prompt.Messages[0].Buttons, pbYesNoNoToAllYesToAll);
    // YesToAll on the next check reloads both with one question.
    Prompt.Answers = {prYesToAll};
    Workspace.CheckExternalChanges();
    EXPECT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(EditorOf(0).Lines()[0], "new a");
    EXPECT_EQ(EditorOf(1).Lines()[0], "new b");

    // A reload over unsaved edits can be undone.
    Workspace.ActivateDocument(1);
    EditorOf(1).TypeText("mine ");
    WriteTestFile(b, "newer b");
    Touch(b, 4);
    Prompt.Answers = {prYes};
    Workspace.CheckExternalChanges();
    EXPECT_EQ(EditorOf(1).Lines()[0], "newer b");
    // After the reload the document counts as unmodified.
    EXPECT_FALSE(Workspace.Document(1).Modified);
    EditorOf(1).Undo();
    EXPECT_EQ(EditorOf(1).Lines()[0], "mine new b");

    // c is deleted; each check asks about it and leaves its text.
    std::filesystem::remove(c);
    for (int round = 0; round < 2; ++round) {
        Prompt.Answers = {prYes};
        Workspace.CheckExternalChanges();
        EXPECT_EQ(EditorOf(2).Lines()[0], "old c") << "a deleted file is asked about every time and changes nothing";
    }
    // 5 questions: 1 for NoToAll, 1 for YesToAll, 1 for b's reload and 2 for the deleted c.
    EXPECT_EQ(Prompt.Messages.size(), 5u);
}

// Binary data (a file with NUL bytes) must come back byte for byte: its own
// line breaks, its trailing blanks and no break added at the end.
TEST_F(WorkspaceTest, AFileWithNulBytesIsSavedByteForByteAndTheUserIsToldOnce) {
    // sizeof − 1 drops only the terminating NUL the literal adds and keeps the explicit one at the
    // end.
    const char kBinary[] = "class A\n{ \0\x01\r\r\n\tx=1;  \n\0";
    // The pointer-and-length constructor keeps the bytes after the first NUL, which a plain char*
    // constructor would drop.
    const std::string bytes(kBinary, sizeof kBinary - 1);
    const std::string path = File("binary.sqm", bytes);
    ASSERT_TRUE(Workspace.OpenDocumentFile(path, false));
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, path + " holds binary data (NUL bytes). It is kept byte for byte: its line breaks "
                                              "and trailing blanks are saved as they are.");
    EXPECT_TRUE(Workspace.Document(0).HoldsNul);
    // Typing "z" and deleting it again makes the document modified with its text unchanged, so the
    // save writes the original bytes back.
    EditorOf(0).TypeText("z");
    EditorOf(0).ReplaceRange(0, 1, "");
    ASSERT_TRUE(Workspace.SaveDocument(0, false));
    EXPECT_EQ(ReadTestFile(path), bytes);

    // Changed by another program, it is read back as it is; opened quietly, nothing is said.
    WriteTestFile(path, bytes + "\n");
    Touch(path, 5);
    Prompt.Answers = {prYes};
    Workspace.CheckExternalChanges();
    EXPECT_EQ(EditorOf(0).Text(), bytes + "\n");
    // A quiet open still sets HoldsNul but adds no message, so the count stays 2.
    ASSERT_TRUE(Workspace.OpenDocumentFile(File("quiet.sqm", bytes), true));
    EXPECT_TRUE(Workspace.Document(1).HoldsNul);
    EXPECT_EQ(Prompt.Messages.size(), 2u);
}

TEST_F(WorkspaceTest, OptionsAndColoursReachEveryEditor) {
    Workspace.OpenDocumentFile(File("a.krel"), false);
    Workspace.OpenDocumentFile(File("m.sqm"), false);
    // The shared options and attributes change before being applied to the open editors.
    Options.ShowScrollBars = false;
    Shared.StringAttri->SetForeground(clRed);
    Shared.CommentAttri->SetStyle(fsBold);
    Workspace.ApplyEditorOptions();
    Workspace.ApplyHighlighterColours();
    EXPECT_FALSE(EditorOf(0).Options.ShowScrollBars);
    EXPECT_FALSE(EditorOf(1).Options.ShowScrollBars);
    // Comment style reaches the KREL document and string colour the SQM one, so each highlighter
    // takes the shared attributes.
    EXPECT_EQ(Workspace.Document(0).Highlighter->AttributeNamed("Comment")->Style(), fsBold);
    EXPECT_EQ(Workspace.Document(1).Highlighter->AttributeNamed("String")->Foreground(), clRed);
}

}  // namespace
