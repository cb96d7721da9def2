// Compiling the current document, the error list and the marked lines.

#include "CompileFlow.h"
#include "KRELCompiler.h"
#include "WorkspaceFixture.h"

namespace {

class CompileFlowTest : public WorkspaceTest {
protected:
    TKRELCompiler Compiler;
    // Declared after Compiler, so the compiler exists when the flow is constructed with it.
    TCompileFlow Flow{Workspace, Prompt, View, Compiler};

    // The mark colour of a line in the current document, from the first matching entry; nothing
    // for an unmarked line.
    std::optional<TColor> ColourOfCurrent(int line) {
        for (const auto &[marked, colour] : LineColours(*Workspace.Current()))
            if (marked == line)
                return colour;
        return std::nullopt;
    }
};

TEST_F(CompileFlowTest, WritesBesideTheSourceAndOpensTheResultBehindIt) {
    // "a.b.krel" compiles to "a.sqs": the output name is cut at the first dot.
    const std::string source = File("a.b.krel", "if (_x) {\nhint \"x\"\n}\n");
    Workspace.OpenDocumentFile(source, false);
    Flow.CompileFile();
    const std::string output = Dir / "a.sqs";
    // The output ends with a CRLF line break.
    EXPECT_TRUE(ReadTestFile(output).ends_with("#endif1\r\n"));
    ASSERT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(Workspace.Document(1).FileName, output);
    EXPECT_EQ(Workspace.Document(1).FileType, dtSQS);
    // The output is opened as a second document, yet the source stays active.
    EXPECT_EQ(Workspace.CurrentDocument(), 0) << "the source stays active";
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, "File successfully compiled!");
    EXPECT_FALSE(View.ErrorsVisible);

    // Compiling again at once reloads the open output without a question.
    EditorOf(0).TypeText("_a = 1 ");
    Flow.CompileFile();
    EXPECT_EQ(Workspace.Count(), 2);
    EXPECT_EQ(EditorOf(1).Lines()[2], "_a = 1") << EditorOf(1).Lines().Text();
    // One more success message and no question.
    EXPECT_EQ(Prompt.Messages.size(), 2u);
}

TEST_F(CompileFlowTest, AskBeforeReplacingUnsavedEditsOfTheOpenOutput) {
    const std::string source = File("a.krel", "hint \"x\"\n");
    Workspace.OpenDocumentFile(source, false);
    Flow.CompileFile();
    const std::string output = Dir / "a.sqs";
    // The first output's bytes, to show that No leaves the file as it was.
    const std::string written = ReadTestFile(output);
    Workspace.ActivateDocument(1);
    EditorOf(1).TypeText("my note ");
    Workspace.ActivateDocument(0);
    EditorOf(0).TypeText("_b = 2 ");

    Prompt.Messages.clear();
    // No to replacing the edited output.
    Prompt.Answers = {prNo};
    Flow.CompileFile();
    ASSERT_EQ(Prompt.Messages.size(), 1u) << "No writes nothing and reports no success";
    EXPECT_EQ(Prompt.Messages[0].Text, output + " has unsaved changes that the compiled script will replace.\r\n\r\n"
                                                "Do you want to replace them?");
    EXPECT_EQ(ReadTestFile(output), written);
    // The output editor keeps the user's note.
    EXPECT_TRUE(EditorOf(1).Lines().Text().starts_with("my note "));

    Prompt.Answers = {prYes};
    // Yes writes the new script and loads it into the open output editor.
    Flow.CompileFile();
    EXPECT_NE(ReadTestFile(output).find("_b = 2"), std::string::npos);
    EXPECT_NE(EditorOf(1).Lines().Text().find("_b = 2"), std::string::npos);
    // Undo brings back the user's edits, so the reload was one undoable step.
    EditorOf(1).Undo();
    EXPECT_TRUE(EditorOf(1).Lines().Text().starts_with("my note ")) << "the replaced edits are one undo away";
}

TEST_F(CompileFlowTest, WarningsAreShownThenTheSuccess) {
    // An empty while-condition is a warning, not an error.
    Workspace.OpenDocumentFile(File("w.krel", "while () {x}\n"), false);
    Flow.CompileFile();
    // The warning box comes first, then the success message.
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[0].Text, "Compiler: Warnings occur while compiling the Source...");
    EXPECT_EQ(Prompt.Messages[0].Kind, pkWarning);
    EXPECT_EQ(View.ErrorLines,
              std::vector<std::string>{"[WARN -2] w.krel(1): Warn: while-construct with zero-length condition"});
    EXPECT_TRUE(View.ErrorsVisible);
}

TEST_F(CompileFlowTest, AnUntitledDocumentAsksWhereAndNoWritesNothing) {
    Workspace.NewDocument(tpKREL);
    // No to saving the output by hand; the success message still follows and no output document is
    // opened.
    Prompt.Answers = {prNo};
    Flow.CompileFile();
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[0].Text,
              "The file you want to compile isn't saved yet. Cause of this, the \r\nProgramm in unable to automaticly "
              "create a filename for the output of \r\nthe compiler.\r\n\r\nDo you want to save this output manually?");
    EXPECT_EQ(Prompt.Messages[1].Text, "File successfully compiled!");
    EXPECT_EQ(Workspace.Count(), 1);
}

TEST_F(CompileFlowTest, NeverOverwritesItsOwnSource) {
    const std::string source = File("x.sqs", "_a = 1\n");
    // The KREL text is saved under the name x.sqs, so the output name derived from it is the
    // source's own path.
    Workspace.NewDocument(tpKREL);
    EditorOf(0).TypeText("if (a) {b}");
    Prompt.SaveAnswers = {source};
    ASSERT_TRUE(Workspace.SaveDocument(0, true));
    const std::string saved = ReadTestFile(source);
    Flow.CompileFile();
    // The source file is unchanged and the last message is a warning about it.
    EXPECT_EQ(ReadTestFile(source), saved);
    EXPECT_EQ(Prompt.Messages.back().Kind, pkWarning);
    EXPECT_NE(Prompt.Messages.back().Text.find("the source itself"), std::string::npos);
}

TEST_F(CompileFlowTest, ErrorsAreListedMarkedAndJumpedTo) {
    Workspace.OpenDocumentFile(File("bad.krel", "xyz\nif () {\n"), false);
    Flow.CompileFile();
    // A failed compilation shows only the list, with no message box.
    EXPECT_TRUE(Prompt.Messages.empty()) << "a failed compilation shows only the list";
    EXPECT_EQ(View.ErrorLines, std::vector<std::string>{"[ERROR -1] bad.krel(2): Unclosed Block"});
    EXPECT_EQ(ColourOfCurrent(2), RGBColor(255, 193, 193));
    EXPECT_EQ(ColourOfCurrent(1), std::nullopt);
    EditorOf(0).SetCaret(1, 3);
    Flow.JumpToDiagnostic(0);
    EXPECT_EQ(EditorOf(0).CaretLine(), 2);
    EXPECT_EQ(EditorOf(0).CaretColumn(), 3);
    Flow.JumpToDiagnostic(5);  // a stale item does nothing
    EXPECT_EQ(EditorOf(0).CaretLine(), 2);

    // Any edit clears the line marks.
    EditorOf(0).TypeText(" ");
    EXPECT_EQ(ColourOfCurrent(2), std::nullopt) << "a change clears the marks";
    // Switching tabs shows each document's own list.
    Workspace.NewDocument(tpText);
    // A new document has no diagnostics, so the list is hidden; going back shows the first
    // document's single item again.
    EXPECT_FALSE(View.ErrorsVisible);
    Workspace.ActivateDocument(0);
    EXPECT_EQ(View.ErrorLines.size(), 1u);
    EXPECT_TRUE(View.ErrorsVisible);
}

TEST_F(CompileFlowTest, AJumpToAMissingLabelIsAWarningOnItsSourceLine) {
    Workspace.OpenDocumentFile(File("jump.krel", "// loop\nif (_a) {\n  goto \"nowhere\"\n}\n#there\n"), false);
    Flow.CompileFile();
    ASSERT_EQ(View.ErrorLines.size(), 1u);
    EXPECT_TRUE(View.ErrorLines[0].starts_with("[WARN ")) << View.ErrorLines[0];
    EXPECT_NE(View.ErrorLines[0].find("jump.krel(3): "), std::string::npos) << View.ErrorLines[0];
    EXPECT_EQ(Prompt.Messages.front().Text, "Compiler: Warnings occur while compiling the Source...");
    EXPECT_TRUE(std::filesystem::exists(Dir / "jump.sqs")) << "warnings still write the script";
}

TEST_F(CompileFlowTest, CheckSyntaxWritesNothing) {
    Workspace.OpenDocumentFile(File("ok.krel", "x\n"), false);
    // A clean check reports in a box and writes no .sqs file.
    Flow.CheckSyntax();
    EXPECT_EQ(Prompt.Messages.back().Text, "Syntax-Check: No Errors found in Source...");
    EXPECT_FALSE(std::filesystem::exists(Dir / "ok.sqs"));
    Workspace.OpenDocumentFile(File("warn.krel", "if () {x}\n"), false);
    Flow.CheckSyntax();
    // The second check has warnings only, so the count stays at the first check's one message.
    EXPECT_EQ(Prompt.Messages.size(), 1u) << "warnings only: no box, only the list";
    EXPECT_EQ(View.ErrorLines.size(), 1u);
}

}  // namespace
