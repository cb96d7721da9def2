// krelc: compiles KREL sources to SQS scripts from the command line.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "FileIO.h"
#include "KRELCompiler.h"
#include "OutputFileName.h"
#include "Product.h"
#include "SQSLabelCheck.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: krelc [--check] [--diagnostics=gcc|list] [-o OUT] FILE...\n"
    "       krelc --lint [--werror] [--diagnostics=gcc|list] FILE...\n"
    "Compiles KREL sources to SQS scripts, or checks the jumps of scripts.\n"
    "\n"
    "Each FILE is compiled to a script beside it: its folder, its file name up to\n"
    "the first \".\", then \".sqs\". \"-\" as FILE reads standard input.\n"
    "\n"
    "  -o OUT                   write the script to OUT (one FILE only); \"-\" is\n"
    "                           standard output\n"
    "  --check                  compile and report, write nothing\n"
    "  --lint                   report every goto \"label\" whose #label line is\n"
    "                           missing or written in another letter case, and\n"
    "                           labels defined twice; a FILE ending in .krel is\n"
    "                           compiled first and reported on its own lines;\n"
    "                           writes nothing\n"
    "  --werror                 with --lint: a warning makes the exit status 1\n"
    "  --diagnostics=gcc|list   gcc: FILE:LINE: error: TEXT (the default)\n"
    "                           list: [ERROR -1] FILE(LINE): TEXT\n"
    "  --help                   show this help\n"
    "  --version                show the version\n"
    "\n"
    "Exit status: 0 when every source compiled (warnings allowed), 1 when a source\n"
    "had errors (nothing is written for it), 2 for a usage or file error.\n"
    "With --lint: 0, or 1 with --werror when there were warnings; 1 when a KREL\n"
    "source does not compile; 2 for a usage or file error.\n";

// The values are ordered by severity because main keeps the largest status over all sources: a
// file error (2) outranks source errors (1).
enum TExit { exOk = 0, exSourceErrors = 1, exFileError = 2 };

// ListFormat false means the gcc format. HasOutput records that -o was given, and Output holds its
// value; if -o is repeated, the last one wins.
struct TOptions {
    bool Check = false;
    bool Lint = false;
    bool Werror = false;
    bool ListFormat = false;
    bool HasOutput = false;
    std::string Output;
    std::vector<std::string> Sources;
};

void Complain(const std::string &text) { std::fprintf(stderr, "krelc: %s\n", text.c_str()); }

// A usage error exits with the same status 2 as a file error, as the help text states.
int UsageError(const std::string &text) {
    Complain(text);
    std::fputs("Try 'krelc --help' for more information.\n", stderr);
    return exFileError;
}

// A short write or a failed flush, such as on a closed pipe, counts as failure, so the caller does
// not report success for output that never arrived.
bool WriteToStdout(std::string_view data) {
    return std::fwrite(data.data(), 1, data.size(), stdout) == data.size() && std::fflush(stdout) == 0;
}

void PrintDiagnostics(const TKRELErrorMessages &messages, const std::string &shownName, bool listFormat) {
    for (const TKRELErrorMessage &message : messages) {
        std::string line;
        if (listFormat) {
            line = ErrorListLine(message, std::filesystem::path(shownName).filename().string());
        } else {
            line = shownName + ":" + std::to_string(static_cast<int64_t>(message.Line) + 1) + ": " +
                   (message.Kind == mkWarning ? "warning: " : "error: ") + message.Text;
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string ShownName(const std::string &source) { return source == "-" ? "<stdin>" : source; }

// Reads source ("-": standard input) into text; says why when it cannot.
bool ReadSource(const std::string &source, std::string &text) {
    const TFileResult read = source == "-" ? ReadAllFromDescriptor(STDIN_FILENO, text) : ReadFileBytes(source, text);
    if (!read)
        Complain("cannot read '" + ShownName(source) + "': " + read.Error);
    return static_cast<bool>(read);
}

// Compiles the text, letting it go: the line list holds it then, and a large
// script needs no second copy.
bool CompileText(TKRELCompiler &compiler, std::string &text) {
    // Swapping with an empty string releases the buffer, which clear() need not do. The caller's
    // text is empty after this returns.
    TLineList lines = TLineList::FromText(text);
    std::string().swap(text);
    return compiler.Compile(std::move(lines));
}

int LintOne(TKRELCompiler &compiler, const std::string &source, const TOptions &options) {
    std::string text;
    if (!ReadSource(source, text))
        return exFileError;
    TKRELErrorMessages findings;
    // Standard input has no name to end in .krel, so "-" is always linted as an SQS script.
    if (source != "-" && source.ends_with(".krel")) {
        const bool ok = CompileText(compiler, text);
        findings = compiler.Messages();
        if (ok) {
            const TKRELErrorMessages labels = CheckCompiledLabels(compiler);
            findings.insert(findings.end(), labels.begin(), labels.end());
            // The stable sort orders by line only, so on the same line the compiler's own messages
            // stay ahead of the label findings.
            std::stable_sort(findings.begin(), findings.end(),
                             [](const TKRELErrorMessage &a, const TKRELErrorMessage &b) { return a.Line < b.Line; });
        }
        PrintDiagnostics(findings, ShownName(source), options.ListFormat);
        // A KREL source that does not compile gives status 1 whether or not --werror is set; the
        // label check is skipped, because it needs a compiled output.
        if (!ok)
            return exSourceErrors;
    } else {
        findings = CheckSQSLabels(text);
        PrintDiagnostics(findings, ShownName(source), options.ListFormat);
    }
    // Any finding counts toward --werror, including the compiler's warnings in the .krel path.
    return options.Werror && !findings.empty() ? exSourceErrors : exOk;
}

int CompileOne(TKRELCompiler &compiler, const std::string &source, const TOptions &options) {
    const bool fromStdin = source == "-";
    const std::string shownName = ShownName(source);
    std::string text;
    if (!ReadSource(source, text))
        return exFileError;
    const bool ok = CompileText(compiler, text);
    PrintDiagnostics(compiler.Messages(), shownName, options.ListFormat);
    // When the source has errors, nothing is written and an existing output file is left alone.
    if (!ok)
        return exSourceErrors;
    if (options.Check)
        return exOk;

    // An explicit -o comes first, and standard input goes to standard output. Otherwise the name
    // is made from the source.
    const std::string output = options.HasOutput ? options.Output : fromStdin ? "-" : OutputFileName(source);
    if (output == "-") {
        if (!WriteToStdout(compiler.Compiled().Text())) {
            Complain("cannot write to standard output");
            return exFileError;
        }
        return exOk;
    }
    // When -o names the source itself, or the derived name equals it, writing would replace the
    // source with its own compiled script.
    if (!fromStdin && SamePath(source, output)) {
        Complain("'" + output + "' is the source itself; the compiled script would overwrite it");
        return exFileError;
    }
    const TFileResult written = WriteFileAtomic(output, compiler.Compiled().Text());
    if (!written) {
        Complain("cannot write '" + output + "': " + written.Error);
        return exFileError;
    }
    return exOk;
}

}  // namespace

int main(int argc, char **argv) {
#if defined(__GLIBC__)
    // A large script's buffers are made and let go several times over (read,
    // split, work text, growing output). Served from the heap, the freed ones
    // stay with the process and add up to the size of the script again;
    // mapped one by one, each goes back to the system when it is let go.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    TOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is a source, not an option. After "--", every argument is a source, even one
        // that starts with "-".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            options.Sources.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::fputs(kUsage.data(), stdout);
            return exOk;
        } else if (arg == "--version") {
            std::printf("krelc (%s) %s\n", ProductName.data(), ProductVersion.data());
            return exOk;
        } else if (arg == "--check") {
            options.Check = true;
        } else if (arg == "--lint") {
            options.Lint = true;
        } else if (arg == "--werror") {
            options.Werror = true;
        } else if (arg == "--diagnostics=gcc" || arg == "--diagnostics=list") {
            // A later --diagnostics overrides an earlier one.
            options.ListFormat = arg == "--diagnostics=list";
        } else if (arg == "-o") {
            if (i + 1 >= argc)
                return UsageError("option '-o' needs a file name");
            options.HasOutput = true;
            options.Output = argv[++i];
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    // The combinations are checked only after the whole command line is parsed, so the order of
    // the options does not affect these errors.
    if (options.Sources.empty())
        return UsageError("no source file given");
    if (options.HasOutput && options.Sources.size() > 1)
        return UsageError("'-o' takes one source file only");
    if (std::count(options.Sources.begin(), options.Sources.end(), "-") > 1)
        return UsageError("'-' (standard input) can be read only once");
    if (options.Lint && options.HasOutput)
        return UsageError("'--lint' writes nothing; '-o' does not go with it");
    if (options.Werror && !options.Lint)
        return UsageError("'--werror' goes with '--lint' only");

    // One compiler serves every source in turn.
    TKRELCompiler compiler;
    int status = exOk;
    for (const std::string &source : options.Sources)
        status = std::max(status, (options.Lint ? LintOne : CompileOne)(compiler, source, options));
    return status;
}
