#include "KRELCompiler.h"

#include "Product.h"

namespace {

// Deeper nesting is refused with a diagnostic rather than risking the stack.
constexpr int32_t kMaxNesting = 256;

struct TKeyword {
    std::string_view Word;
    TConstructKind Kind;
};
constexpr TKeyword kKeywords[] = {{"if", ckIf}, {"for", ckFor}, {"while", ckWhile}, {"case", ckCase}};

// The keywords begin with different letters, so the first one decides.
const TKeyword *KeywordStartingWith(char c) {
    for (const TKeyword &keyword : kKeywords)
        if (keyword.Word[0] == c)
            return &keyword;
    return nullptr;
}

// Plain lines are indented with tab characters whatever TabString holds.
const std::string kTabs(static_cast<std::size_t>(kMaxNesting) + 1, '\t');

// Raises a counter for the lifetime of a scope, so every way out undoes it.
class TDepthGuard {
public:
    explicit TDepthGuard(int32_t &depth) : FDepth(depth) { ++FDepth; }
    ~TDepthGuard() { --FDepth; }
    TDepthGuard(const TDepthGuard &) = delete;
    TDepthGuard &operator=(const TDepthGuard &) = delete;

private:
    int32_t &FDepth;
};

}  // namespace

bool TKRELCompiler::Compile(TLineList source) {
    FMessages.clear();
    FCompiled.Clear();
    FCompiledLines.clear();
    FIndentText = RepeatString(TabString, static_cast<std::size_t>(kMaxNesting) + 1);
    Emit(0, {";compiled with KREL-Compiler ", ProductVersion});
    Emit(0, {";visit ", ProductHomePage, " for more"});
    LabelCounters.fill(1);
    NestingDepth = 0;

    // Every check runs, so one compilation reports problems of every kind.
    // The source is needed only for the work text: a large one goes at once.
    const bool commentsOk = RemoveComments(source);
    source.TakeText();  // assigning an empty list would keep the text's buffer
    const bool checksOk = CheckStringsAndBlocks();
    bool ok = commentsOk && checksOk;
    if (ok) {
        FWalker = TSourceLineMap::TWalker(FLineMap);
        // Most sources give fewer than two output lines per line; room that
        // stays unused is never touched, so it costs no memory.
        FCompiledLines.reserve(2 * FLineMap.LineCount() + 2);
        if (!Translate(0, FWork.size())) {
            FCompiled.Clear();
            FCompiledLines.clear();
            ok = false;
        }
    }
    return ok;
}

void TKRELCompiler::AddMessage(int32_t line, uint8_t kind, std::string text, int32_t code) {
    FMessages.push_back(TKRELErrorMessage{line, kind, code, std::move(text)});
}

void TKRELCompiler::Report(TMessageId id, std::size_t pos, std::string_view argument) {
    ReportAtLine(id, FLineMap.LineOfPosition(pos), argument);
}

void TKRELCompiler::ReportAtLine(TMessageId id, int32_t line, std::string_view argument) {
    FMessages.push_back(MakeMessage(id, line, argument));
}

// Translates the work text in [begin, end): the text before each construct is
// copied line by line, the construct becomes jumps and labels, and the text
// after it is handled by the next turn of the loop at the same level.
bool TKRELCompiler::Translate(std::size_t begin, std::size_t end) {
    bool ok = true;
    while (!IsBlank(std::string_view(FWork).substr(begin, end - begin))) {
        const std::string_view indent = Indent(static_cast<std::size_t>(NestingDepth));
        const TDepthGuard level(NestingDepth);
        const auto plainLevel = static_cast<std::size_t>(NestingDepth - 1);
        const std::optional<TKeywordHit> hit = FindConstruct(begin, end);
        if (!hit) {
            EmitPlainLines(begin, end, plainLevel);
            break;
        }
        EmitPlainLines(begin, hit->Pos, plainLevel);

        std::size_t after = end;
        const TPlace at{indent, FWalker.LineOfPosition(hit->Pos)};
        if (NestingDepth > kMaxNesting) {
            ReportAtLine(TMessageId::miNestedTooDeep, at.Line);
            ok = false;
        } else {
            switch (hit->Kind) {
            case ckIf:
                ok = TranslateIf(hit->Pos, end, at, after) && ok;
                break;
            case ckWhile:
                ok = TranslateWhile(hit->Pos, end, at, after) && ok;
                break;
            case ckFor:
                ok = TranslateFor(hit->Pos, end, at, after) && ok;
                break;
            case ckCase:
                ok = TranslateCase(hit->Pos, end, at, after) && ok;
                break;
            }
        }
        begin = after;
    }
    return ok;
}

// The earliest construct keyword: lower case, outside string literals, at the
// start of a word (so "_dif" and "#endif" hold none) and followed by a
// delimiter. Occurrences that do not count are passed over.
std::optional<TKRELCompiler::TKeywordHit> TKRELCompiler::FindConstruct(std::size_t begin, std::size_t end) const {
    bool inString = false;
    // Quotes and the first letters of the keywords are all that matter here.
    for (std::size_t i = FindAny<'"', 'i', 'f', 'w', 'c'>(FWork, begin, end); i < end;
         i = FindAny<'"', 'i', 'f', 'w', 'c'>(FWork, i + 1, end)) {
        const char c = FWork[i];
        if (c == '"') {
            inString = !inString;
            continue;
        }
        const TKeyword *keyword = KeywordStartingWith(c);
        if (inString || (i > 0 && IsWordChar(FWork[i - 1])))
            continue;
        const std::size_t after = i + keyword->Word.size();
        if (after < end && FWork.compare(i, keyword->Word.size(), keyword->Word) == 0 && IsKeywordEnd(FWork[after]))
            return TKeywordHit{i, keyword->Kind};
    }
    return std::nullopt;
}

// The condition is the raw text between the first "(" after the keyword and
// its matching ")"; parentheses inside string literals do not count. A "{"
// before the condition closes is reported as braceError and ends it; so is a
// nested "(" when nestedError is given (a case variable takes no parentheses).
// A ")" before any "(" takes the depth below zero, so the condition can no
// longer close: the scan goes on to the "{" and reports braceError there
// rather than dropping the ")" unseen.
TKRELCompiler::TCondition TKRELCompiler::ExtractCondition(std::size_t keyword, std::size_t end, TMessageId braceError,
                                                          std::optional<TMessageId> nestedError, bool &ok) {
    std::size_t open = std::string_view::npos;
    std::size_t depth = 0;
    bool inString = false;
    auto taken = [&](std::size_t stop) {
        return open == std::string_view::npos ? std::string_view() : Work(stop).substr(open + 1);
    };
    auto fail = [&](TMessageId id, std::size_t at) {
        Report(id, keyword);
        ok = false;
        return TCondition{taken(at), at};
    };
    for (std::size_t i = keyword; i < end; ++i) {
        const char c = FWork[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '(') {
            if (depth++ == 0)
                open = i;
            else if (nestedError)
                return fail(*nestedError, i);
        } else if (c == ')') {
            if (depth == 0)
                return SkipToBrace(i + 1, end, braceError, keyword, ok);
            if (--depth == 0)
                return {taken(i), i + 1};
        } else if (c == '{') {
            return fail(braceError, i);
        }
    }
    return {taken(end), end};
}

// The rest of a condition that can no longer close: nothing is taken, and the
// first "{" outside string literals is reported as braceError.
TKRELCompiler::TCondition TKRELCompiler::SkipToBrace(std::size_t from, std::size_t end, TMessageId braceError,
                                                     std::size_t keyword, bool &ok) {
    bool inString = false;
    for (std::size_t i = from; i < end; ++i) {
        const char c = FWork[i];
        if (c == '"') {
            inString = !inString;
        } else if (c == '{' && !inString) {
            Report(braceError, keyword);
            ok = false;
            return {{}, i};
        }
    }
    return {{}, end};
}

// The head that if and while share: the condition, a warning when it is
// empty, and the block after it, reported when there is none.
std::optional<TBlock> TKRELCompiler::ReadConditionAndBlock(std::size_t keyword, std::size_t end,
                                                           const THeadMessages &messages, TCondition &condition,
                                                           bool &ok) {
    condition = ExtractCondition(keyword, end, messages.BraceInCondition, std::nullopt, ok);
    if (IsBlank(condition.Text))
        Report(messages.ZeroLength, keyword);
    std::optional<TBlock> block = FindBlock(Work(end), condition.End);
    if (!block)
        Report(messages.WithoutBlock, keyword);
    return block;
}

// if ( C ) { body }  ->  ?(C): goto "ifN" / goto "endifN" / #ifN / body / #endifN
// if ( C ) { body } else { other }
//                    ->  ?(C): goto "ifN" / goto "elseN" / #ifN / body / goto "endifN" / #elseN / other / #endifN
bool TKRELCompiler::TranslateIf(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after) {
    const int32_t n = LabelCounters[ckIf]++;
    bool ok = true;
    TCondition condition;
    const std::optional<TBlock> block =
        ReadConditionAndBlock(keyword, end, {TMessageId::miIfWithoutCondition, TMessageId::miIfZeroLengthCondition,
                                             TMessageId::miIfWithoutBlock},
                              condition, ok);
    if (!block)
        return false;
    const std::size_t elseWord = FindElse(Work(end), block->Close + 1);
    const bool hasElse = elseWord != std::string_view::npos;

    EmitConditionalJump(at, condition.Text, TLabelName("if", n));
    EmitJump(at, TLabelName(hasElse ? "else" : "endif", n));
    EmitLabel(at, TLabelName("if", n));
    ok = TranslateBody(*block) && ok;
    after = block->Close + 1;
    if (hasElse) {
        EmitJump(at, TLabelName("endif", n));
        EmitLabel(at, TLabelName("else", n));
        // Only blanks and line breaks may stand between "else" and its "{"
        // ("else if" is no else part); "else {}" is a valid, empty one.
        std::size_t brace = elseWord + 4;
        while (brace < end && static_cast<unsigned char>(FWork[brace]) <= 32)
            ++brace;
        const std::optional<TBlock> elseBlock =
            brace < end && FWork[brace] == '{' ? FindBlock(Work(end), brace) : std::nullopt;
        if (!elseBlock) {
            Report(TMessageId::miElseWithoutBlock, elseWord);
            after = end;  // nothing more of this construct, nor of the text after it
            return false;
        }
        ok = TranslateBody(*elseBlock) && ok;
        after = elseBlock->Close + 1;
    }
    EmitLabel(at, TLabelName("endif", n));
    return ok;
}

// while ( C ) { body }  ->  ?(C): goto "whileN" / goto "endWhileN" / #whileN / body
//                           / ?(C): goto "whileN" / #endWhileN
bool TKRELCompiler::TranslateWhile(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after) {
    const int32_t n = LabelCounters[ckWhile]++;
    bool ok = true;
    TCondition condition;
    const std::optional<TBlock> block = ReadConditionAndBlock(
        keyword, end,
        {TMessageId::miWhileWithoutConditions, TMessageId::miWhileZeroLengthCondition, TMessageId::miWhileWithoutBlock},
        condition, ok);
    if (!block)
        return false;
    EmitConditionalJump(at, condition.Text, TLabelName("while", n));
    EmitJump(at, TLabelName("endWhile", n));
    EmitLabel(at, TLabelName("while", n));
    ok = TranslateBody(*block) && ok;
    EmitConditionalJump(at, condition.Text, TLabelName("while", n));
    EmitLabel(at, TLabelName("endWhile", n));
    after = block->Close + 1;
    return ok;
}

// for ( S1 ; S2 ; S3 ) { body }  ->  S1 / ?(S2): goto "forN" / goto "endForN" / #forN / body
//                                    / S3 / ?(S2): goto "forN" / #endForN
// The parts are raw: a blank after ";" stays at the start of S2 and S3.
bool TKRELCompiler::TranslateFor(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after) {
    const int32_t n = LabelCounters[ckFor]++;
    bool ok = true;
    const TCondition condition = ExtractCondition(keyword, end, TMessageId::miForWithoutConditions, std::nullopt, ok);
    const std::vector<std::string_view> parts = SplitOutside(condition.Text, ';');
    if (parts.size() < 3) {
        Report(TMessageId::miForTooFewConditions, keyword, std::to_string(parts.size()));
        return false;
    }
    const std::optional<TBlock> block = FindBlock(Work(end), condition.End);
    if (!block) {
        Report(TMessageId::miForWithoutBlock, keyword);
        ok = false;
    } else {
        if (!IsBlank(parts[0]))
            Emit(at.Line, {at.Indent, parts[0]});
        EmitConditionalJump(at, parts[1], TLabelName("for", n));
        EmitJump(at, TLabelName("endFor", n));
        EmitLabel(at, TLabelName("for", n));
        ok = TranslateBody(*block) && ok;
        if (!IsBlank(parts[2]))
            Emit(at.Line, {at.Indent, parts[2]});
        EmitConditionalJump(at, parts[1], TLabelName("for", n));
        EmitLabel(at, TLabelName("endFor", n));
        after = block->Close + 1;
    }
    if (parts.size() > 3)
        Report(TMessageId::miForTooManyConditions, keyword);
    return ok;
}

void TKRELCompiler::Emit(int32_t line, std::initializer_list<std::string_view> pieces) {
    FCompiled.AddParts(pieces);
    FCompiledLines.push_back(line);
}

void TKRELCompiler::EmitPlainLines(std::size_t begin, std::size_t end, std::size_t level) {
    const std::string_view tabs = std::string_view(kTabs).substr(0, level);
    std::string spaced;
    while (begin < end) {
        const std::size_t brk = FindLineBreak(FWork, begin, end);
        std::string_view line = Trim(std::string_view(FWork).substr(begin, brk - begin));
        if (!line.empty()) {
            const int32_t source = FWalker.LineOfPosition(static_cast<std::size_t>(line.data() - FWork.data()));
            if (line.find('\t') != std::string_view::npos) {
                spaced = NormalizeSpace(line);
                line = spaced;
            }
            Emit(source, {tabs, line});
        }
        begin = brk + (brk + 1 < end && FWork[brk] == '\r' && FWork[brk + 1] == '\n' ? 2 : 1);
    }
}

void TKRELCompiler::EmitConditionalJump(const TPlace &at, std::string_view condition, std::string_view label) {
    Emit(at.Line, {at.Indent, "?(", condition, "): goto \"", label, "\""});
}

void TKRELCompiler::EmitJump(const TPlace &at, std::string_view label) {
    Emit(at.Line, {at.Indent, "goto \"", label, "\""});
}

void TKRELCompiler::EmitLabel(const TPlace &at, std::string_view label) { Emit(at.Line, {at.Indent, "#", label}); }

std::string_view TKRELCompiler::Indent(std::size_t level) const {
    return std::string_view(FIndentText).substr(0, level * TabString.size());
}
