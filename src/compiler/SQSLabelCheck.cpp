/*
 * Reads an SQS script line by line, sorts each line into blank, comment, label or code, and checks
 * the jumps against the labels. Labels go into FLabels at once, and second definitions are
 * recorded in FTwice. Jump names are appended to one buffer with their offset, size and line. Only
 * Findings resolves the jumps, after every line has been read, so a jump may name a label defined
 * further down.
 */
#include "SQSLabelCheck.h"

#include <algorithm>

#include "KRELCompiler.h"
#include "KRELText.h"

namespace {

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

// The word goto, in any letter case, at position i of text.
bool IsGotoAt(std::string_view text, std::size_t i) {
    if (i + 4 > text.size() || (i > 0 && IsWordChar(text[i - 1])))
        return false;
    if (i + 4 < text.size() && IsWordChar(text[i + 4]))
        return false;
    for (std::size_t k = 0; k < 4; ++k)
        if ((text[i + k] | 0x20) != "goto"[k])
            return false;
    return true;
}

// Reads the string literal whose opening quote is at position quote: its
// text is appended to value (a doubled quote inside stands for one), and the
// result is the position after the closing quote, or npos when the line ends
// first.
std::size_t ReadLiteral(std::string_view text, std::size_t quote, std::string &value) {
    std::size_t from = quote + 1;
    for (;;) {
        const std::size_t close = text.find('"', from);
        if (close == std::string_view::npos)
            return std::string_view::npos;
        value.append(text.substr(from, close - from));
        // A doubled quote stands for one quote: the literal "a""b" gives a"b, and the search goes
        // on after the pair.
        if (close + 1 < text.size() && text[close + 1] == '"') {
            value += '"';
            from = close + 2;
            continue;
        }
        return close + 1;
    }
}

std::size_t AfterBreak(std::string_view text, std::size_t brk) {
    return brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1);
}

}  // namespace

void TSQSLabelCheck::AddLine(std::string_view text, int32_t line) {
    std::size_t begin = 0;
    for (;;) {
        const std::size_t brk = FindAny<'\r', '\n'>(text, begin, text.size());
        AddScriptLine(text.substr(begin, brk - begin), line);
        if (brk == text.size())
            return;
        begin = AfterBreak(text, brk);
    }
}

void TSQSLabelCheck::AddScriptLine(std::string_view text, int32_t line) {
    std::size_t i = 0;
    while (i < text.size() && IsBlankByte(text[i]))
        ++i;
    // Blank lines and lines whose first non-blank is ";" hold neither a label nor a jump.
    if (i == text.size() || text[i] == ';')
        return;
    if (text[i] != '#') {
        AddJumps(text.substr(i), line);
        return;
    }
    ++i;
    while (i < text.size() && IsBlankByte(text[i]))
        ++i;
    std::size_t end = i;
    while (end < text.size() && !IsBlankByte(text[end]))
        ++end;
    // A "#" followed only by blanks defines nothing.
    if (end > i)
        AddLabel(text.substr(i, end - i), line);
}

void TSQSLabelCheck::AddLabel(std::string_view name, int32_t line) {
    if (const std::optional<TLabelTable::TEntry> first = FLabels.Add(name, line))
        FTwice.push_back(MakeMessage(TMessageId::miLabelDefinedTwice, line, name,
                                     std::to_string(static_cast<int64_t>(first->Line) + 1)));
}

void TSQSLabelCheck::AddJumps(std::string_view text, int32_t line) {
    std::size_t i = FindAny<'"', 'g', 'G'>(text, 0, text.size());
    while (i < text.size()) {
        if (text[i] == '"') {  // text, however it reads
            const std::size_t mark = FJumpNames.size();
            i = ReadLiteral(text, i, FJumpNames);
            // The literal is read only to find where it ends, and its text is then dropped from
            // FJumpNames. An unclosed literal ends the line.
            FJumpNames.resize(mark);
            if (i == std::string_view::npos)
                return;
        } else if (IsGotoAt(text, i)) {
            std::size_t target = i + 4;
            while (target < text.size() && (text[target] == ' ' || text[target] == '\t'))
                ++target;
            // When no literal follows, the scan resumes at the target expression, which is not
            // recorded.
            i = target;
            if (target < text.size() && text[target] == '"') {
                const std::size_t mark = FJumpNames.size();
                i = ReadLiteral(text, target, FJumpNames);
                if (i == std::string_view::npos) {
                    FJumpNames.resize(mark);
                    return;
                }
                FJumps.push_back({mark, FJumpNames.size() - mark, line});
            }
        } else {
            ++i;
        }
        i = FindAny<'"', 'g', 'G'>(text, i, text.size());
    }
}

TKRELErrorMessages TSQSLabelCheck::Findings() const {
    TKRELErrorMessages found = FTwice;
    for (const TJump &jump : FJumps) {
        const std::string_view name = std::string_view(FJumpNames).substr(jump.Offset, jump.Size);
        const std::optional<TLabelTable::TEntry> label = FLabels.Find(name);
        if (!label)
            found.push_back(MakeMessage(TMessageId::miJumpToUndefinedLabel, jump.Line, name));
        else if (label->Spelling != name)
            found.push_back(MakeMessage(TMessageId::miJumpLabelCaseDiffers, jump.Line, name, label->Spelling));
    }
    // The stable sort keeps labels defined twice ahead of jumps on the same line, and keeps jumps
    // in the order they were read.
    std::stable_sort(found.begin(), found.end(),
                     [](const TKRELErrorMessage &a, const TKRELErrorMessage &b) { return a.Line < b.Line; });
    return found;
}

TKRELErrorMessages CheckSQSLabels(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    TSQSLabelCheck check;
    int32_t line = 0;
    std::size_t begin = 0;
    // A break at the very end of the text opens no further empty line.
    while (begin < text.size()) {
        const std::size_t brk = FindAny<'\r', '\n'>(text, begin, text.size());
        check.AddLine(text.substr(begin, brk - begin), line++);
        if (brk == text.size())
            break;
        begin = AfterBreak(text, brk);
    }
    return check.Findings();
}

TKRELErrorMessages CheckCompiledLabels(const TKRELCompiler &compiler) {
    TSQSLabelCheck check;
    const TLineList &lines = compiler.Compiled();
    for (std::size_t i = 0; i < lines.Count(); ++i)
        check.AddLine(lines[i], compiler.SourceLineOfCompiled(i));
    return check.Findings();
}

bool CompileAndCheckLabels(TKRELCompiler &compiler, TLineList source, TKRELErrorMessages &findings) {
    const bool compiled = compiler.Compile(std::move(source));
    // findings is replaced by the compiler's messages, and whatever it held before is lost.
    findings = compiler.Messages();
    // A jump to a label that does not exist stops the script in the game: warn about it now.
    if (compiled)
        for (TKRELErrorMessage &finding : CheckCompiledLabels(compiler))
            findings.push_back(std::move(finding));
    return compiled;
}
