#include "KRELCompiler.h"

#include <cstring>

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

// Builds the comment-free work text and its line map together. Line breaks
// inside a source line are written as CR LF, so the only breaks of the work
// text are CR LF pairs.
class TWorkWriter {
public:
    TWorkWriter(std::string &text, TSourceLineMap &map) : FText(text), FMap(map) {}

    void Append(std::string_view text, int32_t line) {
        for (;;) {
            const std::size_t cr = FindByte(text, '\r');
            const std::size_t lf = FindByte(text, '\n');
            const std::size_t brk = cr < lf ? cr : lf;
            if (brk == std::string_view::npos) {
                Put(text, line);
                return;
            }
            Put(text.substr(0, brk), line);
            EndLine(line, line);
            text.remove_prefix(brk + (brk == cr && lf == cr + 1 ? 2 : 1));
        }
    }

    // Ends the current work line with a break that belongs to source line
    // line; the next work line begins on source line next (after a comment
    // that opens it, its first character may come from a later line).
    void EndLine(int32_t line, int32_t next) {
        Put("\r\n", line);
        FAtLineStart = true;
        FNextLine = next;
    }

private:
    static std::size_t FindByte(std::string_view text, char c) {
        const void *hit = text.empty() ? nullptr : std::memchr(text.data(), c, text.size());
        return hit ? static_cast<std::size_t>(static_cast<const char *>(hit) - text.data()) : std::string_view::npos;
    }

    void Put(std::string_view piece, int32_t line) {
        if (piece.empty())
            return;
        if (FAtLineStart) {
            FMap.StartLine(FText.size(), FNextLine);
            FAtLineStart = false;
            FLastLine = FNextLine;
        }
        if (line != FLastLine)
            FMap.Join(FText.size(), line);
        FLastLine = line;
        FText.append(piece);
    }

    std::string &FText;
    TSourceLineMap &FMap;
    bool FAtLineStart = true;
    int32_t FNextLine = 0;
    int32_t FLastLine = 0;
};

std::string_view CutLineComment(std::string_view line) { return line.substr(0, line.find("//")); }

// Editors on Windows start UTF-8 files with these bytes; they are no text of
// the script, and kept they would stand before the first keyword or comment.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool TKRELCompiler::Compile(TLineList source) {
    FMessages.clear();
    FCompiled.Clear();
    FCompiled.Add(";compiled with KREL-Compiler " + std::string(ProductVersion));
    FCompiled.AddParts({";visit ", ProductHomePage, " for more"});
    SourceCopy = std::move(source);
    LabelCounters.fill(1);
    NestingDepth = 0;

    // All three checks run, so one compilation reports problems of every kind.
    const bool commentsOk = RemoveComments();
    const bool stringsOk = CheckStringLiterals();
    const bool blocksOk = CheckBlocks();
    bool ok = commentsOk && stringsOk && blocksOk;
    if (ok && !Translate(0, FWork.size())) {
        FCompiled.Clear();
        ok = false;
    }
    if (ok)
        RemoveBlankLines();

    return ok;
}

void TKRELCompiler::AddMessage(int32_t line, uint8_t kind, std::string text, int32_t code) {
    FMessages.push_back(TKRELErrorMessage{line, kind, code, std::move(text)});
}

void TKRELCompiler::Report(TMessageId id, std::size_t pos, std::string_view argument) {
    ReportAtLine(id, FLineMap.LineOfPosition(pos), argument);
}

void TKRELCompiler::ReportAtLine(TMessageId id, int32_t line, std::string_view argument) {
    const TMessageDef &def = MessageDef(id);
    AddMessage(line, def.Kind, MessageText(id, argument), def.Code);
}

// Line comments go first: each line is cut before its first "//", inside a
// string literal too. Then block comments go with the line breaks inside them,
// joining the text before "/*" and after "*/". The closing "*/" is searched
// only after the "/*". An unclosed "/*" is reported, and the text from it on
// stays as it is.
bool TKRELCompiler::RemoveComments() {
    FWork.clear();
    FWork.reserve(SourceCopy.Text().size());
    FLineMap.Clear();
    FLineMap.Reserve(SourceCopy.Count());
    TWorkWriter writer(FWork, FLineMap);

    bool inComment = false;
    std::size_t openLine = 0;
    std::size_t openOffset = 0;
    for (std::size_t i = 0; i < SourceCopy.Count(); ++i) {
        const std::string_view line = CutLineComment(SourceLine(i));
        const auto lineNo = static_cast<int32_t>(i);
        std::size_t j = 0;
        while (j < line.size()) {
            if (inComment) {
                const std::size_t close = line.find("*/", j);
                if (close == std::string_view::npos)
                    break;
                inComment = false;
                j = close + 2;
            } else {
                const std::size_t open = line.find("/*", j);
                writer.Append(line.substr(j, open == std::string_view::npos ? std::string_view::npos : open - j),
                              lineNo);
                if (open == std::string_view::npos)
                    break;
                inComment = true;
                openLine = i;
                openOffset = open;
                j = open + 2;
            }
        }
        if (!inComment)
            writer.EndLine(lineNo, lineNo + 1);
    }
    if (!inComment)
        return true;

    ReportAtLine(TMessageId::miCommentNotClosed, static_cast<int32_t>(openLine));
    for (std::size_t i = openLine; i < SourceCopy.Count(); ++i) {
        const std::string_view line = CutLineComment(SourceLine(i));
        writer.Append(i == openLine ? line.substr(openOffset) : line, static_cast<int32_t>(i));
        writer.EndLine(static_cast<int32_t>(i), static_cast<int32_t>(i) + 1);
    }
    return false;
}

std::string_view TKRELCompiler::SourceLine(std::size_t i) const {
    const std::string_view line = SourceCopy[i];
    return i == 0 && line.starts_with(kUtf8ByteOrderMark) ? line.substr(kUtf8ByteOrderMark.size()) : line;
}

bool TKRELCompiler::CheckStringLiterals() {
    bool ok = true;
    bool odd = false;
    std::size_t line = 0;
    for (const char c : FWork) {
        if (c == '"') {
            odd = !odd;
        } else if (c == '\n') {  // every break of the work text is CR LF
            if (odd) {
                ReportAtLine(TMessageId::miUnclosedStringLiteral, FLineMap.LineOfStrippedLine(line));
                ok = false;
            }
            odd = false;
            ++line;
        }
    }
    return ok;
}

// Braces inside string literals do not count. The string state starts afresh
// on every line, so one line with an odd number of quotes (reported above)
// does not turn the braces of every later line into string content.
bool TKRELCompiler::CheckBlocks() {
    bool ok = true;
    bool inString = false;
    int64_t depth = 0;
    std::vector<std::size_t> open;  // unmatched "{", innermost last
    for (std::size_t i = 0; i < FWork.size(); ++i) {
        const char c = FWork[i];
        if (c != '"' && c != '\n' && c != '{' && c != '}')
            continue;
        if (c == '"') {
            inString = !inString;
        } else if (c == '\n') {
            inString = false;
        } else if (inString) {
            continue;
        } else if (c == '{') {
            ++depth;
            open.push_back(i);
        } else if (c == '}') {
            if (!open.empty())
                open.pop_back();
            if (--depth < 0) {
                Report(TMessageId::miUnexpectedBlockEnd, i);
                ok = false;
            }
        }
    }
    if (depth > 0) {
        Report(TMessageId::miUnclosedBlock, open.back());
        ok = false;
    }
    return ok;
}

void TKRELCompiler::RemoveBlankLines() {
    FCompiled.RemoveUnless([](std::string_view line) { return !IsBlank(line); });
}

// Translates the work text in [begin, end): the text before each construct is
// copied line by line, the construct becomes jumps and labels, and the text
// after it is handled by the next turn of the loop at the same level.
bool TKRELCompiler::Translate(std::size_t begin, std::size_t end) {
    bool ok = true;
    while (!IsBlank(std::string_view(FWork).substr(begin, end - begin))) {
        const std::string indent = RepeatString(TabString, static_cast<std::size_t>(NestingDepth));
        const TDepthGuard level(NestingDepth);
        const auto plainLevel = static_cast<std::size_t>(NestingDepth - 1);
        const std::optional<TKeywordHit> hit = FindConstruct(begin, end);
        if (!hit) {
            IndentLines(std::string_view(FWork).substr(begin, end - begin), plainLevel, FCompiled);
            break;
        }
        IndentLines(std::string_view(FWork).substr(begin, hit->Pos - begin), plainLevel, FCompiled);

        std::size_t after = end;
        if (NestingDepth > kMaxNesting) {
            Report(TMessageId::miNestedTooDeep, hit->Pos);
            ok = false;
        } else {
            switch (hit->Kind) {
            case ckIf:
                ok = TranslateIf(hit->Pos, end, indent, after) && ok;
                break;
            case ckWhile:
                ok = TranslateWhile(hit->Pos, end, indent, after) && ok;
                break;
            case ckFor:
                ok = TranslateFor(hit->Pos, end, indent, after) && ok;
                break;
            case ckCase:
                ok = TranslateCase(hit->Pos, end, indent, after) && ok;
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
    for (std::size_t i = begin; i < end; ++i) {
        const char c = FWork[i];
        if (c == '"') {
            inString = !inString;
            continue;
        }
        const TKeyword *keyword = KeywordStartingWith(c);
        if (inString || !keyword || (i > 0 && IsWordChar(FWork[i - 1])))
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
bool TKRELCompiler::TranslateIf(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after) {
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

    EmitConditionalJump(indent, condition.Text, Label("if", n));
    EmitJump(indent, Label(hasElse ? "else" : "endif", n));
    EmitLabel(indent, Label("if", n));
    ok = TranslateBody(*block) && ok;
    after = block->Close + 1;
    if (hasElse) {
        EmitJump(indent, Label("endif", n));
        EmitLabel(indent, Label("else", n));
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
    EmitLabel(indent, Label("endif", n));
    return ok;
}

// while ( C ) { body }  ->  ?(C): goto "whileN" / goto "endWhileN" / #whileN / body
//                           / ?(C): goto "whileN" / #endWhileN
bool TKRELCompiler::TranslateWhile(std::size_t keyword, std::size_t end, const std::string &indent,
                                   std::size_t &after) {
    const int32_t n = LabelCounters[ckWhile]++;
    bool ok = true;
    TCondition condition;
    const std::optional<TBlock> block = ReadConditionAndBlock(
        keyword, end,
        {TMessageId::miWhileWithoutConditions, TMessageId::miWhileZeroLengthCondition, TMessageId::miWhileWithoutBlock},
        condition, ok);
    if (!block)
        return false;
    EmitConditionalJump(indent, condition.Text, Label("while", n));
    EmitJump(indent, Label("endWhile", n));
    EmitLabel(indent, Label("while", n));
    ok = TranslateBody(*block) && ok;
    EmitConditionalJump(indent, condition.Text, Label("while", n));
    EmitLabel(indent, Label("endWhile", n));
    after = block->Close + 1;
    return ok;
}

// for ( S1 ; S2 ; S3 ) { body }  ->  S1 / ?(S2): goto "forN" / goto "endForN" / #forN / body
//                                    / S3 / ?(S2): goto "forN" / #endForN
// The parts are raw: a blank after ";" stays at the start of S2 and S3.
bool TKRELCompiler::TranslateFor(std::size_t keyword, std::size_t end, const std::string &indent, std::size_t &after) {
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
        FCompiled.AddParts({indent, parts[0]});
        EmitConditionalJump(indent, parts[1], Label("for", n));
        EmitJump(indent, Label("endFor", n));
        EmitLabel(indent, Label("for", n));
        ok = TranslateBody(*block) && ok;
        FCompiled.AddParts({indent, parts[2]});
        EmitConditionalJump(indent, parts[1], Label("for", n));
        EmitLabel(indent, Label("endFor", n));
        after = block->Close + 1;
    }
    if (parts.size() > 3)
        Report(TMessageId::miForTooManyConditions, keyword);
    return ok;
}

std::string TKRELCompiler::Label(std::string_view prefix, int32_t n) {
    std::string label(prefix);
    label.append(std::to_string(n));
    return label;
}

void TKRELCompiler::EmitConditionalJump(const std::string &indent, std::string_view condition, std::string_view label) {
    FCompiled.AddParts({indent, "?(", condition, "): goto \"", label, "\""});
}

void TKRELCompiler::EmitJump(const std::string &indent, std::string_view label) {
    FCompiled.AddParts({indent, "goto \"", label, "\""});
}

void TKRELCompiler::EmitLabel(const std::string &indent, std::string_view label) {
    FCompiled.AddParts({indent, "#", label});
}
