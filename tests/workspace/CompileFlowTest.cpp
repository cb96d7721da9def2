// Compiling the current document, the error list and the marked lines.

#include "KRELCompiler.h"
#include "WorkspaceFixture.h"

namespace {

class CompileFlowTest : public WorkspaceTest {
protected:
    TKRELCompiler Compiler;
};

TEST_F(CompileFlowTest, WritesBesideTheSourceAndOpensTheResultBehindIt) {
    const std::string source = File("a.b.krel", "if (_x) {\nhint \"x\"\n}\n");
    Workspace.OpenDocumentFile(source, false);
    Workspace.CompileFile(Compiler);
    const std::string output = Dir / "a.sqs";
    EXPECT_TRUE(ReadTestFile(output).ends_with("#endif1\r\n"));
    ASSERT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(Workspace.Document(1).FileName, output);
    EXPECT_EQ(Workspace.Document(1).FileType, dtSQS);
    EXPECT_EQ(Workspace.CurrentDocument(), 0) << "the source stays active";
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, "File successfully compiled!");
    EXPECT_FALSE(View.ErrorsVisible);

    // Compiling again at once reloads the open output without a question.
    EditorOf(0).TypeText("_a = 1 ");
    Workspace.CompileFile(Compiler);
    EXPECT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(EditorOf(1).Lines()[2], "_a = 1") << EditorOf(1).Lines().Text();
    EXPECT_EQ(Prompt.Messages.size(), 2u);
}

TEST_F(CompileFlowTest, WarningsAreShownThenTheSuccess) {
    Workspace.OpenDocumentFile(File("w.krel", "while () {x}\n"), false);
    Workspace.CompileFile(Compiler);
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[0].Text, "Compiler: Warnings occur while compiling the Source...");
    EXPECT_EQ(Prompt.Messages[0].Kind, pkWarning);
    EXPECT_EQ(View.ErrorLines,
              std::vector<std::string>{"[WARN -2] w.krel(1): Warn: while-construct with zero-length condition"});
    EXPECT_TRUE(View.ErrorsVisible);
}

TEST_F(CompileFlowTest, AnUntitledDocumentAsksWhereAndNoWritesNothing) {
    Workspace.NewDocument(tpKREL);
    Prompt.Answers = {prNo};
    Workspace.CompileFile(Compiler);
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[0].Text,
              "The file you want to compile isn't saved yet. Cause of this, the \r\nProgramm in unable to automaticly "
              "create a filename for the output of \r\nthe compiler.\r\n\r\nDo you want to save this output manually?");
    EXPECT_EQ(Prompt.Messages[1].Text, "File successfully compiled!");
    EXPECT_EQ(Workspace.Count(), 1);
}

TEST_F(CompileFlowTest, NeverOverwritesItsOwnSource) {
    const std::string source = File("x.sqs", "_a = 1\n");
    Workspace.NewDocument(tpKREL);
    EditorOf(0).TypeText("if (a) {b}");
    Prompt.SaveAnswers = {source};
    ASSERT_TRUE(Workspace.SaveDocument(0, true));
    const std::string saved = ReadTestFile(source);
    Workspace.CompileFile(Compiler);
    EXPECT_EQ(ReadTestFile(source), saved);
    EXPECT_EQ(Prompt.Messages.back().Kind, pkWarning);
    EXPECT_NE(Prompt.Messages.back().Text.find("the source itself"), std::string::npos);
}

TEST_F(CompileFlowTest, ErrorsAreListedMarkedAndJumpedTo) {
    Workspace.OpenDocumentFile(File("bad.krel", "xyz\nif () {\n"), false);
    Workspace.CompileFile(Compiler);
    EXPECT_TRUE(Prompt.Messages.empty()) << "a failed compilation shows only the list";
    EXPECT_EQ(View.ErrorLines, std::vector<std::string>{"[ERROR -1] bad.krel(2): Unclosed Block"});
    EXPECT_EQ(Workspace.LineColour(2), RGBColor(255, 193, 193));
    EXPECT_EQ(Workspace.LineColour(1), std::nullopt);
    EditorOf(0).SetCaret(1, 3);
    Workspace.JumpToDiagnostic(0);
    EXPECT_EQ(EditorOf(0).CaretLine(), 2);
    EXPECT_EQ(EditorOf(0).CaretColumn(), 3);
    Workspace.JumpToDiagnostic(5);  // a stale item does nothing
    EXPECT_EQ(EditorOf(0).CaretLine(), 2);

    EditorOf(0).TypeText(" ");
    EXPECT_EQ(Workspace.LineColour(2), std::nullopt) << "a change clears the marks";
    // Switching tabs shows each document's own list.
    Workspace.NewDocument(tpText);
    EXPECT_FALSE(View.ErrorsVisible);
    Workspace.ActivateDocument(0);
    EXPECT_EQ(View.ErrorLines.size(), 1u);
    EXPECT_TRUE(View.ErrorsVisible);
}

TEST_F(CompileFlowTest, CheckSyntaxWritesNothing) {
    Workspace.OpenDocumentFile(File("ok.krel", "x\n"), false);
    Workspace.CheckSyntax(Compiler);
    EXPECT_EQ(Prompt.Messages.back().Text, "Syntax-Check: No Errors found in Source...");
    EXPECT_FALSE(std::filesystem::exists(Dir / "ok.sqs"));
    Workspace.OpenDocumentFile(File("warn.krel", "if () {x}\n"), false);
    Workspace.CheckSyntax(Compiler);
    EXPECT_EQ(Prompt.Messages.size(), 1u) << "warnings only: no box, only the list";
    EXPECT_EQ(View.ErrorLines.size(), 1u);
}

TEST(RescentFilelist, KeepsFiveDistinctPathsMostRecentFirst) {
    struct TMenu : TRecentFilesMenu {
        std::vector<std::string> Captions;
        std::vector<bool> Visible, Enabled;
        void RemoveEntries() override { Captions.clear(), Visible.clear(), Enabled.clear(); }
        void AddEntry(int) override { Captions.emplace_back(), Visible.push_back(false), Enabled.push_back(true); }
        void SetEntry(int tag, const std::string &caption, bool visible, bool enabled) override {
            Captions[static_cast<std::size_t>(tag)] = caption;
            Visible[static_cast<std::size_t>(tag)] = visible;
            Enabled[static_cast<std::size_t>(tag)] = enabled;
        }
    } menu;
    TRescentFilelist recent(&menu);
    EXPECT_EQ(menu.Captions[0], "<rescent files>");
    EXPECT_FALSE(menu.Enabled[0]);
    for (int i = 1; i <= 6; ++i)
        recent.AddFile("/m/f" + std::to_string(i) + ".sqs");
    recent.AddFile("/M/F3.SQS");
    recent.AddFile("  ");
    EXPECT_EQ(recent.Paths(),
              (std::vector<std::string>{"/m/f6.sqs", "/m/f5.sqs", "/m/f4.sqs", "/m/f3.sqs", "/m/f2.sqs"}));
    EXPECT_EQ(menu.Captions, (std::vector<std::string>{"f6.sqs", "f5.sqs", "f4.sqs", "f3.sqs", "f2.sqs"}));
    std::string chosen;
    recent.OnFileSelected = [&](const std::string &path, bool &) { chosen = path; };
    recent.ItemClicked(3);
    EXPECT_EQ(chosen, "/m/f3.sqs");
    EXPECT_EQ(recent.Paths().front(), "/m/f3.sqs");
}

}  // namespace
