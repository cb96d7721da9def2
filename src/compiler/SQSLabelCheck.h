#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KRELMessages.h"
#include "LabelTable.h"
#include "LineList.h"

class TKRELCompiler;

// Checks the jumps of an SQS script against its labels.
//
// A label is defined by a line whose first character other than blanks is
// "#": the name follows, blanks after the "#" allowed, up to the next blank.
// A jump is the word goto, in any letter case, followed by a string literal,
// wherever it stands on a line (after "?condition:", after ";", inside
// braces); a jump to an expression (goto _next, goto format [...]) names no
// label that could be checked and is skipped. A line whose first character
// other than blanks is ";" is a comment, and string literals are text, so
// neither holds a jump. Labels are compared without regard to letter case, as
// the game does.
//
// The findings are warnings (TKRELErrorMessage of kind 2) on the line of the
// jump or of the second definition.
class TSQSLabelCheck {
public:
    // Reads the next line of the script; its findings carry line. Line breaks
    // inside text separate script lines that all carry line.
    void AddLine(std::string_view text, int32_t line);
    // In order of their lines: jumps to labels that no line defines, jumps
    // whose label is defined in another letter case, labels defined twice.
    TKRELErrorMessages Findings() const;

private:
    struct TJump {
        std::size_t Offset;  // of the label name in FJumpNames
        std::size_t Size;
        int32_t Line;
    };

    void AddScriptLine(std::string_view text, int32_t line);
    void AddLabel(std::string_view name, int32_t line);
    // Reads the jumps of a line that is neither a label nor a comment.
    void AddJumps(std::string_view text, int32_t line);

    TLabelTable FLabels;
    std::string FJumpNames;  // the label names of all jumps, one after another
    std::vector<TJump> FJumps;
    TKRELErrorMessages FTwice;  // labels defined twice, as found
};

// The findings of a whole SQS script, on 0-based lines of text (split at
// CR LF, CR or LF). A UTF-8 byte-order mark at the start is no text.
TKRELErrorMessages CheckSQSLabels(std::string_view text);
// The findings of the script compiler made by its last successful Compile,
// each on the KREL source line that its output line comes from: a jump of
// the source's own SQS lines on its line, a generated label on the line of
// its construct's keyword.
TKRELErrorMessages CheckCompiledLabels(const TKRELCompiler &compiler);
// Compiles source and gives what a syntax check of it reports in findings:
// the compiler's messages, then, when it compiled, the label findings of its
// output. Returns what Compile returned.
bool CompileAndCheckLabels(TKRELCompiler &compiler, TLineList source, TKRELErrorMessages &findings);
