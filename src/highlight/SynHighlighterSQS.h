#pragma once

#include "CommandWordTable.h"
#include "SynCustomHighlighter.h"

// Token kinds of the script tokeniser.
enum TSQSTokenKind : int {
    tkComment = 0,
    tkDocumentation = 1,
    tkCommandWord = 2,
    tkPlainWord = 3,
    tkKeyword = 4,
    tkEndOfLine = 5,
    tkNumber = 6,
    tkSpace = 7,
    tkString = 8,
    tkSymbol = 9,
    tkUnknown = 10,
    tkLabel = 11,
};

// Line states of the script tokeniser.
inline constexpr uint8_t lsBlockComment = 1;
inline constexpr uint8_t lsDocumentation = 2;

// The tokeniser for KREL sources and SQS scripts. textIsKREL decides only how
// ";" reads: a symbol in KREL, the start of a comment in SQS.
class TSynSQSSyn : public TSynCustomHighlighter {
public:
    // The command words are read from commandWords, which its owner keeps
    // alive and may share between tokenisers.
    explicit TSynSQSSyn(TCommandWordTable &commandWords);

    bool textIsKREL = true;

    TCommandWordTable &CommandWords() const { return FCommandWords; }
    // Adds a command word to the table this tokeniser reads.
    bool AddCommandWord(std::string_view word, const TCommandWordTable::TFailureReport &report = {}) {
        return FCommandWords.Add(word, report);
    }

    uint8_t LineState() const override { return FState; }
    void SetLineState(uint8_t state) override { FState = state; }

    TSynHighlighterAttributes *const CommentAttri;
    TSynHighlighterAttributes *const DocumentAttri;
    TSynHighlighterAttributes *const IdentifierAttri;
    TSynHighlighterAttributes *const InvalidAttri;
    TSynHighlighterAttributes *const KeyAttri;
    TSynHighlighterAttributes *const NumberAttri;
    TSynHighlighterAttributes *const SpaceAttri;
    TSynHighlighterAttributes *const StringAttri;
    TSynHighlighterAttributes *const SymbolAttri;
    TSynHighlighterAttributes *const LabelAttri;

protected:
    void ScanToken() override;

private:
    void ScanCommentContinuation();
    void ScanBlockComment();
    void ScanWord();
    std::size_t ScanSymbol() const;
    std::size_t LineCommentEnd() const;
    // The end of the "*/" searched from pos, or the line end (before any break).
    std::size_t CommentEnd(std::size_t pos, bool &closed) const;

    TCommandWordTable &FCommandWords;
    uint8_t FState = kNormalState;
};
