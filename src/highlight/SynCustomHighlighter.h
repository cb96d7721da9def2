#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AsciiCase.h"
#include "SynHighlighterAttributes.h"

// Roles for which an editor asks a highlighter for its style.
enum TDefaultStyleRole : int { drComment = 0, drIdentifier = 1, drKeyword = 2, drString = 3, drWhitespace = 4 };

// The line-by-line protocol through which an editor drives a tokeniser:
//   SetLineState(stored state of the previous line) or ResetLineState();
//   StartLine(text); until AtLineEnd(): read the token, NextToken();
//   then store LineState() for the next line.
// A tokeniser is a function of (line, state in) -> tokens, state out: nothing
// but the line state passes from one line to the next. Text is 8-bit and
// positions count bytes; no scan reads outside the line.
class TSynCustomHighlighter {
public:
    virtual ~TSynCustomHighlighter() = default;

    // Takes a copy of the line (without its line break) and scans its first token.
    void StartLine(std::string_view text);
    void NextToken();
    bool AtLineEnd() const { return FAtLineEnd; }
    std::string_view TokenText() const;
    std::size_t TokenStart() const { return FTokenStart; }
    int TokenKind() const { return FTokenKind; }
    // The style of the current token; none (nullptr) at the end of the line.
    TSynHighlighterAttributes *TokenStyle() const { return StyleAt(FKindStyles, FTokenKind); }

    virtual uint8_t LineState() const = 0;
    // False for a tokeniser whose lines never depend on the line before.
    virtual bool HasLineStates() const { return true; }
    virtual void SetLineState(uint8_t state) = 0;
    void ResetLineState() { SetLineState(kNormalState); }

    // The style for one of the TDefaultStyleRole roles; none for the others.
    TSynHighlighterAttributes *DefaultStyle(int role) const { return StyleAt(FRoleStyles, role); }
    // The identifier characters: "$", digits, ASCII letters and "_".
    static std::string_view WordCharacters();
    static std::string_view LanguageName() { return "OFP - KREL / SQS"; }

    // The style attributes in creation order.
    const std::vector<TSynHighlighterAttributes *> &Attributes() const { return FAttributeOrder; }
    TSynHighlighterAttributes *AttributeNamed(std::string_view name) const;

    static constexpr uint8_t kNormalState = 3;

protected:
    // The style of each token kind (nullptr for the end of a line), and of each default role.
    std::vector<TSynHighlighterAttributes *> FKindStyles;
    std::vector<TSynHighlighterAttributes *> FRoleStyles;

    TSynHighlighterAttributes *AddAttribute(std::string name, TColor foreground, TColor background,
                                            TFontStyles style);
    // Scans one token from FRun (FTokenStart == FRun) through SetToken or SetEndOfLine.
    virtual void ScanToken() = 0;
    void SetToken(int kind, std::size_t end);
    void SetEndOfLine(int kind);

    bool AtEnd(std::size_t pos) const { return pos >= FLine.size(); }
    bool IsLineBreak(std::size_t pos) const { return pos < FLine.size() && (FLine[pos] == '\n' || FLine[pos] == '\r'); }
    // Rules both tokenisers share; each returns where the token ends.
    std::size_t ScanSpace() const;  // at LF, CR or a blank character
    std::size_t ScanNumber() const;  // at a digit
    std::size_t ScanString() const;  // at a double quote
    std::size_t ScanIdentifier() const;

    std::string FLine;
    std::size_t FRun = 0;
    std::size_t FTokenStart = 0;

private:
    static TSynHighlighterAttributes *StyleAt(const std::vector<TSynHighlighterAttributes *> &table, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)]
                                                                            : nullptr;
    }

    int FTokenKind = 0;
    bool FAtLineEnd = true;
    std::vector<std::unique_ptr<TSynHighlighterAttributes>> FAttributes;
    std::vector<TSynHighlighterAttributes *> FAttributeOrder;
};

// Character classes of both tokenisers (codes 0 to 255), as bits of one table.
namespace synclass {
inline constexpr uint8_t kIdent = 1;
inline constexpr uint8_t kBlank = 2;  // codes 1-9, 11, 12 and 14-32: not LF, not CR
inline constexpr uint8_t kNumber = 4;

constexpr std::array<uint8_t, 256> MakeTable() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || letter || c == '$' || c == '_')
            t[c] |= kIdent;
        if (c >= 1 && c <= 32 && c != '\n' && c != '\r')
            t[c] |= kBlank;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-' || c == '.' || c == 'L' ||
            c == 'l' || c == 'X' || c == 'x')
            t[c] |= kNumber;
    }
    return t;
}
inline constexpr std::array<uint8_t, 256> kTable = MakeTable();
}  // namespace synclass

inline bool IsIdentChar(char c) { return synclass::kTable[static_cast<unsigned char>(c)] & synclass::kIdent; }
inline bool IsBlankChar(char c) { return synclass::kTable[static_cast<unsigned char>(c)] & synclass::kBlank; }
inline bool IsNumberChar(char c) { return synclass::kTable[static_cast<unsigned char>(c)] & synclass::kNumber; }
