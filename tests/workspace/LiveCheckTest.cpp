// Checking documents while the user types: what is checked when, and which
// results are shown or dropped.

#include "CompileFlow.h"
#include "KRELCompiler.h"
#include "LiveCheck.h"
#include "WorkspaceFixture.h"

// gtest uses this overload to print a TLineFinding readably in failure messages.
static void PrintTo(const TLineFinding &finding, std::ostream *out) {
    *out << "{line " << finding.Line << ", kind " << int(finding.Kind) << ", \"" << finding.Text << "\"}";
}

namespace {

// Members are built in declaration order, which this order needs: Flow takes Compiler, and Live
// takes Flow along with the workspace and options from WorkspaceTest.
class LiveCheckTest : public WorkspaceTest {
protected:
    TKRELCompiler Compiler;
    TCompileFlow Flow{Workspace, Prompt, View, Compiler};
    TLiveCheck Live{Workspace, Flow, Options};
    int Edits = 0;  // times the live check asked to wait for a pause

    // Counts every request to wait for a pause, so tests can tell whether a keystroke was seen.
    LiveCheckTest() { Live.OnEdited = [this] { ++Edits; }; }

    // Returns the document's index by reading the current document straight after adding it,
    // because the added document becomes current.
    int Add(TDocumentType type, TLineList lines = {}) {
        Workspace.AddDocument(Workspace.DisplayNameOf(""), "", false, false, std::move(lines), type);
        return Workspace.CurrentDocument();
    }
    // Expects exactly one due job; on failure it hands back an empty job so the test can go on and
    // report further mismatches.
    TLiveCheckJob OnlyJob() {
        std::vector<TLiveCheckJob> jobs = Live.TakeDueJobs();
        EXPECT_EQ(jobs.size(), 1u);
        return jobs.empty() ? TLiveCheckJob{} : std::move(jobs.front());
    }
};

TEST_F(LiveCheckTest, ACheckOfTheTypedTextIsShownWithoutAQuestionOrPaintedLines) {
    const int index = Add(dtKREL, TLineList{"hint \"a\""});
    EXPECT_TRUE(Live.TakeDueJobs().empty()) << "opening is not typing";
    EditorOf(index).TypeText("if (_a == 1) {\r\n");
    EXPECT_EQ(Edits, 1);
    const TLiveCheckJob job = OnlyJob();
    EXPECT_EQ(job.Text, "if (_a == 1) {\r\nhint \"a\"") << "a copy of the text as typed";
    EXPECT_TRUE(Live.TakeDueJobs().empty()) << "taken once";

    // Deliver returns true only when the document has to be checked again; this result belongs to
    // the current text, so it returns false.
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(job)));
    const TMemoInfo &document = Workspace.Document(index);
    ASSERT_EQ(document.Diagnostics.size(), 1u);
    EXPECT_EQ(document.Diagnostics[0].Text, "Unclosed Block");
    EXPECT_EQ(EditorOf(index).Findings, (std::vector<TLineFinding>{{1, mkError, "Unclosed Block"}}));
    EXPECT_EQ(View.ErrorLines, std::vector<std::string>{"[ERROR -1] (1): Unclosed Block"});
    EXPECT_FALSE(View.ErrorsVisible) << "a closed error list stays closed";
    EXPECT_FALSE(document.ErrorLinesMarked);
    EXPECT_TRUE(Prompt.Messages.empty());

    // Fixing it clears the marks and the list.
    EditorOf(index).SetSelection(job.Text.size(), job.Text.size());
    // The selection is first moved to the end of the text so the closing brace goes after the
    // second line.
    EditorOf(index).TypeText("\r\n}");
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(OnlyJob())));
    EXPECT_TRUE(EditorOf(index).Findings.empty());
    EXPECT_TRUE(View.ErrorLines.empty());
}

TEST_F(LiveCheckTest, AResultOfOlderTextIsDroppedAndTheNewTextCheckedNext) {
    const int index = Add(dtKREL);
    EditorOf(index).TypeText("while (_a) {");
    const TLiveCheckJob older = OnlyJob();
    EditorOf(index).TypeText(" }");
    EXPECT_EQ(Edits, 2) << "each keystroke restarts the wait";
    EXPECT_TRUE(Live.TakeDueJobs().empty()) << "one check of a document at a time";

    EXPECT_TRUE(Live.Deliver(TLiveCheck::Run(older))) << "due again: edited while it ran";
    EXPECT_TRUE(EditorOf(index).Findings.empty()) << "the unclosed block of the older text is not shown";
    EXPECT_TRUE(Workspace.Document(index).Diagnostics.empty());
    EXPECT_TRUE(View.ErrorLines.empty());

    const TLiveCheckJob newer = OnlyJob();
    EXPECT_EQ(newer.Text, "while (_a) { }");
    EXPECT_GT(newer.Generation, older.Generation);
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(newer)));
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(older))) << "a result delivered twice finds no check waiting";
}

TEST_F(LiveCheckTest, AResultForAClosedDocumentReachesNoOtherDocument) {
    const int first = Add(dtKREL);
    EditorOf(first).TypeText("if (_a) {");
    const TLiveCheckJob job = OnlyJob();
    // The scripted prompt answers No to the question that closing raises, so the document closes.
    Prompt.Answers = {prNo};
    ASSERT_TRUE(Workspace.CloseDocument(first));
    const int second = Add(dtKREL);
    EditorOf(second).TypeText("if (_b) {");
    ASSERT_EQ(second, first) << "the new document takes the closed one's place";

    // The job still refers to index 0, which another document now holds; its findings must not
    // land there.
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(job)));
    EXPECT_TRUE(EditorOf(second).Findings.empty());
    EXPECT_TRUE(Workspace.Document(second).Diagnostics.empty());
    EXPECT_EQ(OnlyJob().Text, "if (_b) {") << "its own check still runs";
}

TEST_F(LiveCheckTest, TheSwitchOffStopsChecksAndDropsTheRunningOne) {
    const int index = Add(dtKREL);
    EditorOf(index).TypeText("if (_a) {");
    const TLiveCheckJob job = OnlyJob();
    // Switching off while a job runs: its result is dropped and further typing neither waits nor
    // queues a check.
    Options.CheckSyntaxWhileTyping = false;
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(job)));
    EXPECT_TRUE(EditorOf(index).Findings.empty());
    EditorOf(index).TypeText("x");
    EXPECT_EQ(Edits, 1);
    EXPECT_TRUE(Live.TakeDueJobs().empty());

    Options.CheckSyntaxWhileTyping = true;
    // Once switched back on, the next keystroke queues the whole text, including what was typed
    // while off.
    EditorOf(index).TypeText("y");
    EXPECT_EQ(OnlyJob().Text, "if (_a) {xy");
}

TEST_F(LiveCheckTest, ScriptsGetTheLabelCheckOtherTextsNoCheck) {
    const int text = Add(dtText);
    EditorOf(text).TypeText("if (_a) {");
    // Plain text documents never ask for the pause.
    EXPECT_EQ(Edits, 0);
    EXPECT_TRUE(Live.TakeDueJobs().empty());

    const int script = Add(dtSQS, TLineList{"#start", "?_a: goto \"Start\"", "goto \"nowhere\""});
    EditorOf(script).SetCaret(3, 100);
    EditorOf(script).TypeText(" ");
    const TLiveCheckJob job = OnlyJob();
    EXPECT_EQ(job.Type, dtSQS);
    // Another document became current while the check ran: its error list stays as it is.
    Workspace.ActivateDocument(text);
    View.ErrorLines = {"untouched"};
    // Findings and diagnostics still go to the script even though it is no longer current.
    EXPECT_FALSE(Live.Deliver(TLiveCheck::Run(job)));
    EXPECT_EQ(EditorOf(script).Findings,
              (std::vector<TLineFinding>{{2, mkWarning, "jump to label \"Start\", which is defined as \"#start\""},
                                         {3, mkWarning, "jump to undefined label \"nowhere\""}}));
    EXPECT_EQ(Workspace.Document(script).Diagnostics.size(), 2u);
    EXPECT_EQ(View.ErrorLines, std::vector<std::string>{"untouched"});
}

TEST(LineFindings, OneEntryPerLineInLineOrderWithTheMostSevereKind) {
    const TKRELErrorMessages diagnostics = {
        {4, mkWarning, -1, "w4"}, {1, mkWarning, -2, "w1"}, {4, mkError, -1, "e4"}, {4, mkWarning, -1, "v4"},
    };
    EXPECT_EQ(LineFindings(diagnostics),
              (std::vector<TLineFinding>{{2, mkWarning, "w1"}, {5, mkError, "w4\ne4\nv4"}}));
    EXPECT_TRUE(LineFindings({}).empty());
}

}  // namespace
