#pragma once

#include "SynCustomHighlighter.h"

// Token kinds of the mission/config tokeniser.
enum TOFPTokenKind : int {
    okKeyword = 0,
    okWord = 1,
    okEndOfLine = 2,
    okNumber = 3,
    okSpace = 4,
    okString = 5,
    okSymbol = 6,
    okUnknown = 7,
};

enum TTextTyp : uint8_t { ttSQM = 0, ttCPP = 1, ttEXT = 2, ttNone = 3 };

// The tokeniser for mission (".sqm") and config (".cpp", ".ext") files:
// strings, numbers, blanks, symbols and words, with the one keyword "class".
// It has no comments and carries no state between lines.
class TSynOFPSyn : public TSynCustomHighlighter {
public:
    TSynOFPSyn();

    TTextTyp TextTyp = ttNone;

    uint8_t LineState() const override { return kNormalState; }
    void SetLineState(uint8_t) override {}
    bool HasLineStates() const override { return false; }

    TSynHighlighterAttributes *const InvalidAttri;
    TSynHighlighterAttributes *const KeyAttri;
    TSynHighlighterAttributes *const NumberAttri;
    TSynHighlighterAttributes *const SpaceAttri;
    TSynHighlighterAttributes *const StringAttri;
    TSynHighlighterAttributes *const SymbolAttri;

protected:
    void ScanToken() override;
};
