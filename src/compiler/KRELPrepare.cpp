// Source preparation of TKRELCompiler: the comment-free work text with its
// line map, and the checks of string literals and braces that run on it.

#include "KRELCompiler.h"

namespace {

// Builds the comment-free work text and its line map together. Line breaks
// inside a source line are written as CR LF, so the only breaks of the work
// text are CR LF pairs.
class TWorkWriter {
public:
    TWorkWriter(std::string &text, TSourceLineMap &map) : FText(text), FMap(map) {}

    // Appends text of source line line; a line break in it ends the work line.
    void Append(std::string_view text, int32_t line) {
        for (;;) {
            const std::size_t brk = FindLineBreak(text, 0, text.size());
            if (brk == text.size()) {
                Put(text, line);
                return;
            }
            Put(text.substr(0, brk), line);
            EndLine(line, line);
            text.remove_prefix(brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1));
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

    // Appends text that holds no line break.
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

private:
    std::string &FText;
    TSourceLineMap &FMap;
    bool FAtLineStart = true;
    int32_t FNextLine = 0;
    int32_t FLastLine = 0;
};

std::string_view CutLineComment(std::string_view line) { return line.substr(0, line.find("//")); }

// Source line i, without a byte-order mark at the start of the text: kept,
// it would stand before the first keyword or comment.
std::string_view SourceLine(const TLineList &source, std::size_t i) {
    const std::string_view line = source[i];
    return i == 0 && line.starts_with(kUtf8ByteOrderMark) ? line.substr(kUtf8ByteOrderMark.size()) : line;
}


}  // namespace

// Line comments go first: each line is cut before its first "//", inside a
// string literal too. Then block comments go with the line breaks inside them,
// joining the text before "/*" and after "*/". The closing "*/" is searched
// only after the "/*". An unclosed "/*" is reported, and the text from it on
// stays as it is.
bool TKRELCompiler::RemoveComments(const TLineList &source) {
    FWork.clear();
    FWork.reserve(source.Text().size());
    FLineMap.Clear();
    TWorkWriter writer(FWork, FLineMap);

    bool inComment = false;
    std::size_t openLine = 0;
    std::size_t openOffset = 0;
    for (std::size_t i = 0; i < source.Count(); ++i) {
        std::string_view line = SourceLine(source, i);
        const auto lineNo = static_cast<int32_t>(i);
        if (FindAny<'/', '\r', '\n'>(line, 0, line.size()) == line.size()) {
            // Most lines: no comment opens, closes or starts here, and no break inside.
            if (!inComment)
                writer.Put(line, lineNo);
            line = {};
        } else {
            line = CutLineComment(line);
        }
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
    for (std::size_t i = openLine; i < source.Count(); ++i) {
        const std::string_view line = CutLineComment(SourceLine(source, i));
        writer.Append(i == openLine ? line.substr(openOffset) : line, static_cast<int32_t>(i));
        writer.EndLine(static_cast<int32_t>(i), static_cast<int32_t>(i) + 1);
    }
    return false;
}

// One pass checks both: every line of the work text must hold an even
// number of double quotes, and the braces outside string literals must
// balance. The string state starts afresh on every line, so one line with an
// odd number of quotes does not turn the braces of every later line into
// string content. The string literal errors come first, then the brace errors.
bool TKRELCompiler::CheckStringsAndBlocks() {
    bool ok = true;
    bool inString = false;
    std::size_t line = 0;
    int64_t depth = 0;
    std::vector<std::size_t> open;     // unmatched "{", innermost last
    std::vector<std::size_t> surplus;  // each "}" that took the depth below zero
    const std::size_t end = FWork.size();
    for (std::size_t i = FindAny<'"', '\n', '{', '}'>(FWork, 0, end); i < end;
         i = FindAny<'"', '\n', '{', '}'>(FWork, i + 1, end)) {
        switch (FWork[i]) {
        case '"':
            inString = !inString;
            break;
        case '\n':  // every break of the work text is CR LF
            if (inString) {
                ReportAtLine(TMessageId::miUnclosedStringLiteral, FLineMap.LineOfStrippedLine(line));
                ok = false;
            }
            inString = false;
            ++line;
            break;
        case '{':
            if (!inString) {
                ++depth;
                open.push_back(i);
            }
            break;
        default:
            if (!inString) {
                if (!open.empty())
                    open.pop_back();
                if (--depth < 0)
                    surplus.push_back(i);
            }
            break;
        }
    }
    for (const std::size_t pos : surplus)
        Report(TMessageId::miUnexpectedBlockEnd, pos);
    if (depth > 0)
        Report(TMessageId::miUnclosedBlock, open.back());
    return ok && surplus.empty() && depth <= 0;
}
