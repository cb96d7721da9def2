#include "SynHighlighterSQS.h"

#include <array>

namespace {

// The keywords at the hash of their letters.
constexpr std::array<std::string_view, 69> MakeKeywords() {
    std::array<std::string_view, 69> table{};
    for (std::string_view word : {"if", "and", "case", "or", "for", "else", "false", "not", "while", "true"}) {
        std::size_t hash = 0;
        for (char c : word)
            hash += static_cast<std::size_t>(c - 95);
        table[hash] = word;
    }
    return table;
}
constexpr auto kKeywords = MakeKeywords();

// Operators of more than one character, longest first so the first match is
// the longest.
constexpr std::string_view kOperators[] = {">>>=", "<<=", ">>=", ">>>", "==", "!=", "<=", ">=", "<<", ">>", "&&",
                                           "&=",   "||",  "|=",  "^=",  "++", "+=", "--", "-=", "*=", "%="};

}  // namespace

TSynSQSSyn::TSynSQSSyn(TCommandWordTable &commandWords)
    : CommentAttri(AddAttribute("Comment", clGreen, clNone, fsItalic)),
      DocumentAttri(AddAttribute("Documentation", clSilver, clNone, fsItalic)),
      IdentifierAttri(AddAttribute("Identifier", clRed, clNone, 0)),
      InvalidAttri(AddAttribute("Invalid symbol", clBlack, clNone, 0)),
      KeyAttri(AddAttribute("Reserved word", clNone, clNone, fsBold)),
      NumberAttri(AddAttribute("Number", clNone, clNone, 0)),
      SpaceAttri(AddAttribute("Space", clWindow, clNone, 0)),
      StringAttri(AddAttribute("String", clBlue, clNone, 0)),
      SymbolAttri(AddAttribute("Symbol", clNone, clNone, 0)),
      LabelAttri(AddAttribute("Label", clNone, clSilver, 0)),
      FCommandWords(commandWords) {
    // Indexed by TSQSTokenKind: plain words, "," and "@" look like ordinary text.
    FKindStyles = {CommentAttri, DocumentAttri, IdentifierAttri, InvalidAttri, KeyAttri,  nullptr,
                   NumberAttri,  SpaceAttri,    StringAttri,     SymbolAttri,  InvalidAttri, LabelAttri};
    FRoleStyles = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
}

void TSynSQSSyn::ScanToken() {
    if (FState == lsBlockComment || FState == lsDocumentation) {
        ScanCommentContinuation();
        return;
    }
    FState = kNormalState;
    if (AtEnd(FRun)) {
        SetEndOfLine(tkEndOfLine);
        return;
    }
    const char c = FLine[FRun];
    const char next = FRun + 1 < FLine.size() ? FLine[FRun + 1] : '\0';
    const bool hasNext = FRun + 1 < FLine.size();
    if (c == '\n' || c == '\r' || IsBlankChar(c)) {
        SetToken(tkSpace, ScanSpace());
    } else if (IsIdentChar(c) && !(c >= '0' && c <= '9')) {
        ScanWord();
    } else if (c >= '0' && c <= '9') {
        SetToken(tkNumber, ScanNumber());
    } else if (c == '"') {
        SetToken(tkString, ScanString());
    } else if (c == '#') {
        std::size_t run = FRun + 1;
        while (run < FLine.size() && !IsBlankChar(FLine[run]))
            ++run;
        SetToken(tkLabel, run);
    } else if (c == ';') {
        if (textIsKREL)
            SetToken(tkSymbol, FRun + 1);
        else
            SetToken(tkComment, LineCommentEnd());
    } else if (c == '/' && hasNext && next == '/') {
        SetToken(tkComment, LineCommentEnd());
    } else if (c == '/' && hasNext && next == '*') {
        ScanBlockComment();
    } else if (c == '/') {
        SetToken(tkSymbol, FRun + (hasNext && next == '=' ? 2 : 1));
    } else if (c == ',' || c == '@') {
        SetToken(tkPlainWord, FRun + 1);
    } else if (c == '\'' || c == '\\' || c == '`' || static_cast<unsigned char>(c) >= 127) {
        SetToken(tkUnknown, FRun + 1);
    } else {
        SetToken(tkSymbol, ScanSymbol());
    }
}

std::size_t TSynSQSSyn::LineCommentEnd() const {
    std::size_t run = FRun;
    while (run < FLine.size() && FLine[run] != '\n' && FLine[run] != '\r')
        ++run;
    return run;
}

std::size_t TSynSQSSyn::CommentEnd(std::size_t pos, bool &closed) const {
    for (; pos < FLine.size() && FLine[pos] != '\n' && FLine[pos] != '\r'; ++pos) {
        if (FLine[pos] == '*' && pos + 1 < FLine.size() && FLine[pos + 1] == '/') {
            closed = true;
            return pos + 2;
        }
    }
    closed = false;
    return pos;
}

// "/*" opens a comment, "/**" a documentation comment; the close is searched
// after the opener, so "/**/" opens a documentation comment that stays open.
void TSynSQSSyn::ScanBlockComment() {
    const bool documentation = FRun + 2 < FLine.size() && FLine[FRun + 2] == '*';
    bool closed = false;
    const std::size_t end = CommentEnd(FRun + (documentation ? 3 : 2), closed);
    FState = closed ? kNormalState : documentation ? lsDocumentation : lsBlockComment;
    SetToken(documentation ? tkDocumentation : tkComment, end);
}

void TSynSQSSyn::ScanCommentContinuation() {
    const int kind = FState == lsDocumentation ? tkDocumentation : tkComment;
    if (AtEnd(FRun)) {
        SetEndOfLine(tkEndOfLine);
    } else if (IsLineBreak(FRun)) {
        SetToken(tkSpace, ScanSpace());
    } else {
        bool closed = false;
        const std::size_t end = CommentEnd(FRun, closed);
        if (closed)
            FState = kNormalState;
        SetToken(kind, end);
    }
}

// A word is the run of identifier characters. Its kind is decided against the
// rest of the line: a keyword or command word of the same hash that the rest
// begins with (without regard to case) makes it one, so "if2" is a keyword and
// an entry holding a blank can match two words' worth of text.
void TSynSQSSyn::ScanWord() {
    std::size_t end = FRun;
    std::size_t hash = 0;
    for (; end < FLine.size() && IsIdentChar(FLine[end]); ++end)
        hash += LetterWeight(FLine[end]);
    const std::string_view rest = std::string_view(FLine).substr(FRun);
    int kind = tkPlainWord;
    if (hash < kKeywords.size() && !kKeywords[hash].empty() && StartsWithNoCase(rest, kKeywords[hash]))
        kind = tkKeyword;
    else if (FCommandWords.Matches(hash, rest))
        kind = tkCommandWord;
    SetToken(kind, end);
}

std::size_t TSynSQSSyn::ScanSymbol() const {
    if (std::string_view("=!<>&|^+-*%").find(FLine[FRun]) == std::string_view::npos)
        return FRun + 1;
    const std::string_view rest = std::string_view(FLine).substr(FRun);
    for (std::string_view op : kOperators)
        if (rest.starts_with(op))
            return FRun + op.size();
    return FRun + 1;
}
