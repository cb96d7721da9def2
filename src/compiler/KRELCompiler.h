#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KRELMessages.h"
#include "KRELText.h"
#include "LineList.h"
#include "SourceLineMap.h"

// The kinds of construct, in the order of TKRELCompiler::LabelCounters.
enum TConstructKind : uint8_t { ckIf, ckFor, ckWhile, ckCase };

// One value of a case construct. The first value of an arm carries the arm's
// body; further values of a comma list point at that first value by Group.
struct TCaseCondition {
    std::string Value;      // the value as written, blanks around it removed
    std::string_view Body;  // the arm's body in the work text (first value only)
    std::size_t BodyPos;    // work text position where the body begins
    int32_t Group;          // -1, or the list index of the arm's first value
};

// Translates KREL (SQS with if/else, while, for and case blocks) into plain SQS.
//
// Compile runs the whole translation: comments are removed, string literals
// and braces are checked, the constructs become conditional jumps, jumps and
// label lines with indented bodies, blank lines go, and two comment lines head
// the output. Problems in the source come back as diagnostics, never as
// exceptions. Not re-entrant: one compilation at a time.
class TKRELCompiler {
public:
    // Compiles the source lines. True: Compiled() is the complete output and
    // Messages() holds only warnings. False: Messages() holds at least one
    // error and Compiled() is to be ignored. A caller that needs no more of
    // its list moves it in; the compiler lets it go once comments are removed.
    // A UTF-8 byte-order mark at the start of the source is dropped.
    bool Compile(TLineList source);
    // Appends a diagnostic to Messages().
    void AddMessage(int32_t line, uint8_t kind, std::string text, int32_t code);

    const TLineList &Compiled() const { return FCompiled; }
    const TKRELErrorMessages &Messages() const { return FMessages; }
    // The 0-based source line that line i of Compiled() comes from: for a
    // copied line the line of its first character, for a generated jump or
    // label the line of its construct's keyword; 0 for the two header lines.
    int32_t SourceLineOfCompiled(std::size_t i) const { return FCompiledLines[i]; }

    // Indentation unit of the lines the translation generates itself.
    std::string TabString = "\t";

private:
    // Where a construct's generated lines go: their indent, and the source
    // line (its keyword's) that they are reported on.
    struct TPlace {
        std::string_view Indent;
        int32_t Line;
    };
    struct TCondition {
        std::string_view Text;  // raw, line breaks kept
        std::size_t End = 0;    // where the search for the block begins
    };
    struct THeadMessages {
        TMessageId BraceInCondition;
        TMessageId ZeroLength;
        TMessageId WithoutBlock;
    };

    // Source preparation (KRELPrepare.cpp).
    bool RemoveComments(const TLineList &source);
    bool CheckStringsAndBlocks();

    bool Translate(std::size_t begin, std::size_t end);
    bool TranslateBody(const TBlock &block) { return Translate(block.Open + 1, block.Close); }
    bool TranslateIf(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after);
    bool TranslateWhile(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after);
    bool TranslateFor(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after);
    bool TranslateCase(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after);
    bool ReadCaseArms(const TBlock &caseBlock, std::vector<TCaseCondition> &conditions);
    std::size_t ReadCaseArm(std::string_view values, std::size_t separator, std::size_t stop,
                            std::vector<TCaseCondition> &conditions, bool &ok);

    struct TKeywordHit {
        std::size_t Pos;
        TConstructKind Kind;
    };
    std::optional<TKeywordHit> FindConstruct(std::size_t begin, std::size_t end) const;
    std::optional<TBlock> ReadConditionAndBlock(std::size_t keyword, std::size_t end, const THeadMessages &messages,
                                                TCondition &condition, bool &ok);
    TCondition ExtractCondition(std::size_t keyword, std::size_t end, TMessageId braceError,
                                std::optional<TMessageId> nestedError, bool &ok);
    TCondition SkipToBrace(std::size_t from, std::size_t end, TMessageId braceError, std::size_t keyword, bool &ok);

    // Output lines: each with the source line it is reported on. Lines made
    // only of blanks are never added, so the output needs no cleaning after.
    void Emit(int32_t line, std::initializer_list<std::string_view> pieces);
    // The work text in [begin, end) line by line: each line trimmed, tabs
    // inside it as blanks, behind level tab characters.
    void EmitPlainLines(std::size_t begin, std::size_t end, std::size_t level);
    // The only three shapes of line the translation generates besides copies.
    void EmitConditionalJump(const TPlace &at, std::string_view condition, std::string_view label);
    void EmitJump(const TPlace &at, std::string_view label);
    void EmitLabel(const TPlace &at, std::string_view label);
    // TabString repeated level times.
    std::string_view Indent(std::size_t level) const;

    // Adds the diagnostic id for the source line of work text position pos.
    void Report(TMessageId id, std::size_t pos, std::string_view argument = {});
    void ReportAtLine(TMessageId id, int32_t line, std::string_view argument = {});
    // The work text up to end: the bound of every scan inside a range.
    std::string_view Work(std::size_t end) const { return std::string_view(FWork).substr(0, end); }

    TLineList FCompiled;
    std::vector<int32_t> FCompiledLines;  // source line of every line of FCompiled
    TKRELErrorMessages FMessages;
    std::array<int32_t, 4> LabelCounters{};  // next label number per TConstructKind
    int32_t NestingDepth = 0;               // indentation level of the running translation

    std::string FWork;                 // comment-free source, every line followed by CR LF
    TSourceLineMap FLineMap{FWork};    // work text positions -> source lines
    TSourceLineMap::TWalker FWalker{FLineMap};  // the translation's lookups, in text order
    std::string FIndentText;           // TabString for every level, made once per compilation
};
