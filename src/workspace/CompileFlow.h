#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Colors.h"
#include "KRELMessages.h"

class TKRELCompiler;
class TPrompt;
class TWorkspace;
class TWorkspaceView;
struct TMemoInfo;

// TCompileFlow: compiling the current document of a workspace, checking its
// syntax, the error list of the current document and the jump from a listed
// diagnostic to its line. Each document keeps the diagnostics of its last
// compile or check; switching documents shows the new one's list.
class TCompileFlow {
public:
    TCompileFlow(TWorkspace &workspace, TPrompt &prompt, TWorkspaceView &view, TKRELCompiler &compiler);

    // Compiles the current document and writes its script beside it, opened in a background tab.
    void CompileFile();
    // Compiles the current document and only reports.
    void CheckSyntax();
    // Stores diagnostics with document index (when valid) and shows them in the error list.
    void ShowErrorList(const TKRELErrorMessages &diagnostics, int index);
    // Stores what a check while typing found with document index; the error
    // list shows it when that document is current, without being shown or
    // hidden, and the document's lines are not painted.
    void ShowLiveFindings(const TKRELErrorMessages &diagnostics, int index);
    // Moves the caret to the line of the current document's diagnostic item.
    void JumpToDiagnostic(int item);

private:
    // Compiles the document into FDiagnostics: the compiler's and the label check's findings.
    bool Compile(const TMemoInfo &document);
    // The error list's lines for diagnostics of document.
    static std::vector<std::string> ErrorLines(const TMemoInfo &document, const TKRELErrorMessages &diagnostics);

    TWorkspace &FWorkspace;
    TPrompt &FPrompt;
    TWorkspaceView &FView;
    TKRELCompiler &FCompiler;
    TKRELErrorMessages FDiagnostics;
};

// The lines (from 1) of a document with a background of their own: light
// yellow for the line marked from the label list, light red for every line
// with a diagnostic while the document's diagnostics are marked (red wins).
std::vector<std::pair<int, TColor>> LineColours(const TMemoInfo &document);
