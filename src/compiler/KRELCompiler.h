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
    // error and Compiled() is to be ignored. The compiler keeps its own copy
    // of the source; a caller that needs no more of its list moves it in.
    // A UTF-8 byte-order mark at the start of the source is dropped.
    bool Compile(TLineList source);
    // Appends a diagnostic to Messages().
    void AddMessage(int32_t line, uint8_t kind, std::string text, int32_t code);

    const TLineList &Compiled() const { return FCompiled; }
    const TKRELErrorMessages &Messages() const { return FMessages; }

    // Indentation unit of the lines the translation generates itself.
    std::string TabString = "\t";

private:
    struct TCondition {
        std::string_view Text;  // raw, line breaks kept
        std::size_t End = 0;    // where the search for the block begins
    };
    struct THeadMessages {
        TMessageId BraceInCondition;
        TMessageId ZeroLength;
        TMessageId WithoutBlock;
    };

    // Source line i, without a UTF-8 byte-order mark at the start of the text.
    std::string_view SourceLine(std::size_t i) const;
    bool RemoveComments();
    bool CheckStringLiterals();
    bool CheckBlocks();
    void RemoveBlankLines();

    bool Translate(std::size_t begin, std::size_t end);
    bool TranslateBody(const TBlock &block) { return Translate(block.Open + 1, block.Close); }
    bool TranslateIf(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after);
    bool TranslateWhile(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after);
    bool TranslateFor(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after);
    bool TranslateCase(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after);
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

    // The only three shapes of line the translation generates besides copies.
    static std::string Label(std::string_view prefix, int32_t n);
    void EmitConditionalJump(const std::string &indent, std::string_view condition, std::string_view label);
    void EmitJump(const std::string &indent, std::string_view label);
    void EmitLabel(const std::string &indent, std::string_view label);

    // Adds the diagnostic id for the source line of work text position pos.
    void Report(TMessageId id, std::size_t pos, std::string_view argument = {});
    void ReportAtLine(TMessageId id, int32_t line, std::string_view argument = {});
    // The work text up to end: the bound of every scan inside a range.
    std::string_view Work(std::size_t end) const { return std::string_view(FWork).substr(0, end); }

    TLineList FCompiled;
    TKRELErrorMessages FMessages;
    TLineList SourceCopy;                   // the source of the last compilation
    std::array<int32_t, 4> LabelCounters{};  // next label number per TConstructKind
    int32_t NestingDepth = 0;               // indentation level of the running translation

    std::string FWork;          // comment-free source, every line followed by CR LF
    TSourceLineMap FLineMap;    // work text positions -> source lines
};
