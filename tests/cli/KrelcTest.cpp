// krelc as scripts and editors call it: a real process with files in a temporary folder.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "../TempDir.h"

namespace {

// Holds the exit code, or -1 when the process did not exit normally, and everything written to
// standard output and standard error.
struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs krelc with the given arguments (already quoted for the shell) in dir,
// standard input from stdinFile when given.
TRun Krelc(const TTempDir &dir, const std::string &arguments, const std::string &stdinFile = "/dev/null") {
    // The shell first changes into the test folder, so relative names in the arguments and in
    // krelc's messages refer to that folder. Output is captured in .out and .err there, then read
    // and removed so later checks see only the test's own files.
    const std::string command = "cd '" + dir.Path().string() + "' && '" KRELC_PATH "' " + arguments + " <'" +
                                stdinFile + "' >'" + (dir / ".out") + "' 2>'" + (dir / ".err") + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS extracts the code only
    // after WIFEXITED confirms a normal exit.
    TRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadTestFile(dir / ".out"), ReadTestFile(dir / ".err")};
    std::filesystem::remove(dir / ".out");
    std::filesystem::remove(dir / ".err");
    return run;
}

const std::string kSource = "_a = 1\nif (_a == 1) {\n  hint \"one\"\n}\n";
// This is what kSource compiles to: a test jumping to if1, a jump past to endif1, and the labelled
// body indented by a tab, each line ending in CR LF.
const std::string kBody = "_a = 1\r\n?(_a == 1): goto \"if1\"\r\ngoto \"endif1\"\r\n#if1\r\n\thint \"one\"\r\n#endif1\r\n";

bool EndsWith(const std::string &text, const std::string &tail) { return text.ends_with(tail); }

TEST(Krelc, WritesTheScriptBesideTheSourceCutAtTheFirstDot) {
    TTempDir dir;
    WriteTestFile(dir / "a.b.krel", kSource);
    const TRun run = Krelc(dir, "a.b.krel");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // a.b.krel gives a.sqs because the name is cut at its first dot. EndsWith skips the header
    // lines the output starts with.
    EXPECT_TRUE(EndsWith(ReadTestFile(dir / "a.sqs"), kBody));
}

TEST(Krelc, StandardInputAndOutput) {
    TTempDir dir;
    WriteTestFile(dir / "in", kSource);
    // A lone "-" reads standard input and, without -o, writes the result to standard output.
    const TRun fromStdin = Krelc(dir, "-", dir / "in");
    EXPECT_EQ(fromStdin.Status, 0);
    EXPECT_TRUE(EndsWith(fromStdin.Out, kBody));
    WriteTestFile(dir / "s.krel", kSource);
    // "-o -" sends the result to standard output instead of creating the .sqs file next to the
    // source.
    const TRun toStdout = Krelc(dir, "-o - s.krel");
    EXPECT_EQ(toStdout.Out, fromStdin.Out);
    EXPECT_FALSE(std::filesystem::exists(dir / "s.sqs"));
    EXPECT_EQ(Krelc(dir, "-o named.txt s.krel").Status, 0);
    EXPECT_EQ(ReadTestFile(dir / "named.txt"), fromStdin.Out);
}

TEST(Krelc, CheckWritesNothing) {
    TTempDir dir;
    WriteTestFile(dir / "s.krel", kSource);
    const TRun run = Krelc(dir, "--check s.krel");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out + run.Err, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "s.sqs"));
}

TEST(Krelc, ErrorsInBothFormatsAndNoOutput) {
    TTempDir dir;
    WriteTestFile(dir / "bad.krel", "x\nif () {\n");
    WriteTestFile(dir / "bad.sqs", "previous");
    const TRun gcc = Krelc(dir, "bad.krel");
    EXPECT_EQ(gcc.Status, 1);
    EXPECT_EQ(gcc.Err, "bad.krel:2: error: Unclosed Block\n");
    // A failed compilation leaves an existing output file untouched.
    EXPECT_EQ(ReadTestFile(dir / "bad.sqs"), "previous");
    // Even with an absolute path, the list format names the file by its base name, with a 1-based
    // line in parentheses.
    const TRun list = Krelc(dir, "--diagnostics=list " + (dir / "bad.krel"));
    EXPECT_EQ(list.Status, 1);
    EXPECT_EQ(list.Err, "[ERROR -1] bad.krel(2): Unclosed Block\n");
}

TEST(Krelc, WarningsStillCompile) {
    TTempDir dir;
    WriteTestFile(dir / "w.krel", "while () {x}\n");
    const TRun run = Krelc(dir, "w.krel");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "w.krel:1: warning: Warn: while-construct with zero-length condition\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "w.sqs"));
}

TEST(Krelc, FileErrorsNameTheFileAndTheReason) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "folder.krel");
    WriteTestFile(dir / "ok.krel", kSource);
    struct TCase {
        std::string Arguments;
        std::string Message;
    };
    const TCase cases[] = {
        {"missing.krel", "krelc: cannot read 'missing.krel': No such file or directory\n"},
        {"folder.krel", "krelc: cannot read 'folder.krel': Is a directory\n"},
        {"-o nodir/x.sqs ok.krel", "krelc: cannot write 'nodir/x.sqs': No such file or directory\n"},
    };
    for (const TCase &c : cases) {
        const TRun run = Krelc(dir, c.Arguments);
        // File problems give status 2, which is higher than the status 1 of compile errors.
        EXPECT_EQ(run.Status, 2) << c.Arguments;
        EXPECT_EQ(run.Err, c.Message);
    }
}

TEST(Krelc, NeverOverwritesItsSource) {
    TTempDir dir;
    WriteTestFile(dir / "x.sqs", kSource);
    WriteTestFile(dir / "y.krel", kSource);
    // x.sqs would compile onto itself, and -o ./y.krel names the source under another spelling;
    // both are refused and both files keep their bytes.
    EXPECT_EQ(Krelc(dir, "x.sqs").Status, 2);
    EXPECT_EQ(Krelc(dir, "-o ./y.krel y.krel").Status, 2);
    EXPECT_EQ(ReadTestFile(dir / "x.sqs"), kSource);
    EXPECT_EQ(ReadTestFile(dir / "y.krel"), kSource);
}

TEST(Krelc, GoesOnAfterAFailedSourceAndReportsTheWorstStatus) {
    TTempDir dir;
    WriteTestFile(dir / "bad.krel", "}\n");
    WriteTestFile(dir / "good.krel", kSource);
    // The status is the worst over all files. Bad then good gives 1 and still writes good.sqs;
    // missing then bad gives 2.
    EXPECT_EQ(Krelc(dir, "bad.krel good.krel").Status, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "good.sqs"));
    EXPECT_EQ(Krelc(dir, "missing.krel bad.krel").Status, 2);
}

TEST(Krelc, LintReportsJumpsAndLabelsAndWritesNothing) {
    TTempDir dir;
    WriteTestFile(dir / "s.sqs", "#Start\n? a : goto \"start\"\ngoto \"gone\"\n");
    WriteTestFile(dir / "clean.sqs", "#loop\ngoto \"loop\"\n");
    WriteTestFile(dir / "k.krel", "#top\nif (a) {\n  goto \"tpo\"\n}\nif () {x}\n");
    const std::string sqsFindings = "s.sqs:2: warning: jump to label \"start\", which is defined as \"#Start\"\n"
                                    "s.sqs:3: warning: jump to undefined label \"gone\"\n";
    struct TCase {
        std::string Arguments;
        int Status;
        std::string Err;
    };
    // --werror raises lint findings to status 1 but leaves a clean file at 0. The list format
    // reports each finding as WARN with code -1.
    const TCase cases[] = {
        {"--lint s.sqs clean.sqs", 0, sqsFindings},
        {"--lint --werror clean.sqs", 0, ""},
        {"--lint --werror clean.sqs s.sqs", 1, sqsFindings},
        {"--lint --diagnostics=list clean.sqs s.sqs",
         0, "[WARN -1] s.sqs(2): jump to label \"start\", which is defined as \"#Start\"\n"
            "[WARN -1] s.sqs(3): jump to undefined label \"gone\"\n"},
        // A KREL source is compiled first: its warnings and its jumps on its own lines.
        {"--lint k.krel", 0, "k.krel:3: warning: jump to undefined label \"tpo\"\n"
                             "k.krel:5: warning: Warn: if-construct with zero-length condition\n"},
    };
    for (const TCase &c : cases) {
        const TRun run = Krelc(dir, c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << c.Arguments;
        EXPECT_EQ(run.Err, c.Err) << c.Arguments;
        EXPECT_EQ(run.Out, "");
    }
    // Lint compiles a .krel source only in memory, so no k.sqs appears and s.sqs keeps its bytes.
    EXPECT_FALSE(std::filesystem::exists(dir / "k.sqs"));
    EXPECT_EQ(ReadTestFile(dir / "s.sqs"), "#Start\n? a : goto \"start\"\ngoto \"gone\"\n");
}

TEST(Krelc, LintOfASourceThatDoesNotCompileOrCannotBeRead) {
    TTempDir dir;
    WriteTestFile(dir / "bad.krel", "goto \"x\"\nif (a) {\n");
    WriteTestFile(dir / "in", "goto \"x\"\n");
    const TRun bad = Krelc(dir, "--lint bad.krel");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "bad.krel:2: error: Unclosed Block\n");
    const TRun missing = Krelc(dir, "--lint missing.sqs");
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Err, "krelc: cannot read 'missing.sqs': No such file or directory\n");
    const TRun fromStdin = Krelc(dir, "--lint -", dir / "in");
    EXPECT_EQ(fromStdin.Status, 0);
    // Standard input is named <stdin> in the findings.
    EXPECT_EQ(fromStdin.Err, "<stdin>:1: warning: jump to undefined label \"x\"\n");
}

TEST(Krelc, UsageErrorsAndInformation) {
    TTempDir dir;
    // Each list is wrong in its own way: no file, an unknown option, -o without a name, one -o for
    // two files, an unknown format, standard input twice, -o with --lint, or --werror without
    // --lint.
    for (const char *arguments : {"", "--bogus x.krel", "-o", "-o out.sqs a.krel b.krel", "--diagnostics=xml a.krel",
                                  "- -", "--check - a.krel -", "--lint -o x.sqs a.sqs", "--werror a.krel"}) {
        const TRun run = Krelc(dir, arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_TRUE(run.Err.starts_with("krelc: ")) << run.Err;
    }
    const TRun help = Krelc(dir, "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: krelc [--check] [--diagnostics=gcc|list] [-o OUT] FILE..."));
    const TRun version = Krelc(dir, "--version");
    EXPECT_EQ(version.Out, "krelc (KREL-Edit) 0.9.3\n");
}

}  // namespace
