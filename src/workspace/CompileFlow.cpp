/*
 * Compiles the current document and passes its diagnostics to the document and the error list
 * view. CompileFile writes the output beside a saved source, or to a path the user picks, and adds
 * it as an SQS document; CheckSyntax compiles without writing. Each document keeps its own
 * diagnostics, and the activation hook set in the constructor shows the active document's list
 * again. LineColours turns the stored diagnostics and the marked line into editor line colours.
 */
#include "CompileFlow.h"

#include <algorithm>

#include "FileIO.h"
#include "KRELCompiler.h"
#include "OutputFileName.h"
#include "PathText.h"
#include "SQSLabelCheck.h"
#include "Workspace.h"

namespace {

constexpr TColor kMarkedLineColour = RGBColor(255, 255, 192);
constexpr TColor kErrorLineColour = RGBColor(255, 193, 193);

}  // namespace

TCompileFlow::TCompileFlow(TWorkspace &workspace, TPrompt &prompt, TWorkspaceView &view, TKRELCompiler &compiler)
    : FWorkspace(workspace), FPrompt(prompt), FView(view), FCompiler(compiler) {
    // Assigning replaces any earlier handler, and the lambda captures this, so the flow must
    // outlive the workspace's use of it.
    FWorkspace.OnDocumentActivated = [this](int index) {
        ShowErrorList(TKRELErrorMessages(FWorkspace.Document(index).Diagnostics), index);
    };
}

void TCompileFlow::CompileFile() {
    TMemoInfo *document = FWorkspace.Current();
    if (!document)
        return;
    // Taken before compiling so the diagnostics go to the document that was compiled.
    const int index = FWorkspace.CurrentDocument();
    const bool compiled = Compile(*document);
    // The list is shown even for a failed compile, which then stops with nothing written.
    ShowErrorList(FDiagnostics, index);
    if (!compiled)
        return;
    // After a successful compile any diagnostics are warnings: they are reported, and the output
    // is still written.
    if (!FDiagnostics.empty())
        FPrompt.MessageBox("Compiler: Warnings occur while compiling the Source...", pkWarning, pbOK);
    const TLineList output = FCompiler.Compiled();

    std::optional<std::string> target;
    // Answering No leaves target empty, so nothing is written; the compile itself succeeded, so
    // the success message still follows.
    if (FileExists(document->FileName)) {
        target = OutputFileName(document->FileName);
    } else if (FPrompt.MessageBox("The file you want to compile isn't saved yet. Cause of this, the \r\n"
                                  "Programm in unable to automaticly create a filename for the output of \r\n"
                                  "the compiler.\r\n\r\nDo you want to save this output manually?",
                                  pkConfirmation, pbYesNo) == prYes) {
        target = FPrompt.SaveDialog("Save compiled script as...", "Standart SQS (*.sqs)|*.sqs|All Files (*.*)|*.*",
                                    "sqs", FWorkspace.DialogFolder());
    }
    if (target) {
        // A KREL document saved under a ".sqs" name would be overwritten by its own output.
        if (!document->FileName.empty() && SamePath(*target, document->FileName)) {
            FPrompt.MessageBox("The compiled script would be written to " + PathToText(*target) +
                                   ", which is the source itself. Nothing was written; save the source under a "
                                   "\".krel\" name to compile it.",
                               pkWarning, pbOK);
            return;
        }
        // Unsaved edits in the open copy of the output are the user's work too.
        const int open = FWorkspace.FindDocument(*target);
        // Only an open, modified copy triggers the question; declining returns before anything is
        // written, and an unmodified copy is replaced without asking.
        if (open >= 0 && FWorkspace.Document(open).Modified &&
            FPrompt.MessageBox(PathToText(*target) + " has unsaved changes that the compiled script will replace.\r\n\r\n"
                                         "Do you want to replace them?",
                               pkConfirmation, pbYesNo) != prYes)
            return;
        // A failed write is reported and stops the flow before the document is added or success is
        // announced.
        if (const TFileResult written = WriteFileAtomic(*target, output.Text()); !written) {
            FWorkspace.ReportWriteFailure(*target, written.Error);
            return;
        }
        // The open copy of the output is stale now: it is read again below.
        if (open >= 0)
            FWorkspace.Document(open).Stamp = {};
        FWorkspace.AddDocument(FWorkspace.DisplayNameOf(*target), *target, false, true, output, dtSQS);
    }
    FPrompt.MessageBox("File successfully compiled!", pkInformation, pbOK);
}

void TCompileFlow::CheckSyntax() {
    TMemoInfo *document = FWorkspace.Current();
    FDiagnostics.clear();
    // The no-errors message needs both a successful compile and no diagnostics; the list is
    // refreshed in every case, with index -1 when no document is open.
    if (document && Compile(*document) && FDiagnostics.empty())
        FPrompt.MessageBox("Syntax-Check: No Errors found in Source...", pkInformation, pbOK);
    ShowErrorList(FDiagnostics, document ? FWorkspace.CurrentDocument() : -1);
}

bool TCompileFlow::Compile(const TMemoInfo &document) {
    return CompileAndCheckLabels(FCompiler, document.Editor->Lines(), FDiagnostics);
}

// For a valid index the diagnostics become the document's own, and a non-empty set marks its lines
// and repaints the editor so LineColours picks them up; the view is updated either way.
void TCompileFlow::ShowErrorList(const TKRELErrorMessages &diagnostics, int index) {
    std::vector<std::string> lines;
    bool visible = false;
    if (FWorkspace.IsValid(index)) {
        TMemoInfo &document = FWorkspace.Document(index);
        document.Diagnostics = diagnostics;
        visible = !diagnostics.empty();
        lines = ErrorLines(document, diagnostics);
        if (visible) {
            document.ErrorLinesMarked = true;
            document.Editor->Repaint();
        }
    }
    FView.ErrorListChanged(lines, visible);
}

// Unlike ShowErrorList it neither marks lines nor changes visibility; a background document only
// stores its findings, which the activation hook shows later.
void TCompileFlow::ShowLiveFindings(const TKRELErrorMessages &diagnostics, int index) {
    if (!FWorkspace.IsValid(index))
        return;
    TMemoInfo &document = FWorkspace.Document(index);
    document.Diagnostics = diagnostics;
    if (index != FWorkspace.CurrentDocument())
        return;
    FView.ErrorListRefreshed(ErrorLines(document, diagnostics));
}

std::vector<std::string> TCompileFlow::ErrorLines(const TMemoInfo &document, const TKRELErrorMessages &diagnostics) {
    // Only the part after the last '/' is shown: "/src/a.krel" gives "a.krel", and a name with no
    // slash is used whole.
    const std::size_t slash = document.FileName.find_last_of('/');
    const std::string name =
        PathToText(slash == std::string::npos ? document.FileName : document.FileName.substr(slash + 1));
    std::vector<std::string> lines;
    lines.reserve(diagnostics.size());
    for (const TKRELErrorMessage &message : diagnostics)
        lines.push_back(ErrorListLine(message, name));
    return lines;
}

std::vector<std::pair<int, TColor>> LineColours(const TMemoInfo &document) {
    std::vector<std::pair<int, TColor>> colours;
    if (document.ErrorLinesMarked)
        for (const TKRELErrorMessage &message : document.Diagnostics)
            colours.emplace_back(static_cast<int>(message.Line) + 1, kErrorLineColour);
    if (document.MarkedLine > 0 &&
        std::none_of(colours.begin(), colours.end(), [&](const auto &c) { return c.first == document.MarkedLine; }))
        colours.emplace_back(document.MarkedLine, kMarkedLineColour);
    return colours;
}

void TCompileFlow::JumpToDiagnostic(int item) {
    TMemoInfo *document = FWorkspace.Current();
    // An item outside the current document's diagnostics is ignored.
    if (!document || item < 0 || static_cast<std::size_t>(item) >= document->Diagnostics.size())
        return;
    document->Editor->SetFocus();
    // The + 1 matches LineColours, and the caret keeps its column.
    document->Editor->SetCaret(document->Diagnostics[static_cast<std::size_t>(item)].Line + 1,
                               document->Editor->CaretColumn());
}
