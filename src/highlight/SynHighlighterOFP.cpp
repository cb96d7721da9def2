/*
 * Creates the six style attributes and maps the token kinds and default roles onto them. ScanToken
 * then classifies one token from its first character and hands the end position to SetToken.
 */
#include "SynHighlighterOFP.h"

#include "CommandWordTable.h"

TSynOFPSyn::TSynOFPSyn()
    : InvalidAttri(AddAttribute("Invalid symbol", clBlack, clNone, 0)),
      KeyAttri(AddAttribute("Reserved word", clNone, clNone, fsBold)),
      NumberAttri(AddAttribute("Number", clNone, clNone, 0)),
      SpaceAttri(AddAttribute("Space", clWindow, clNone, 0)),
      StringAttri(AddAttribute("String", clBlue, clNone, 0)),
      SymbolAttri(AddAttribute("Symbol", clNone, clNone, 0)) {
    // Indexed by TOFPTokenKind; no comment or identifier role.
    FKindStyles = {KeyAttri, InvalidAttri, nullptr, NumberAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri};
    FRoleStyles = {nullptr, nullptr, KeyAttri, StringAttri, SpaceAttri};
}

void TSynOFPSyn::ScanToken() {
    // okEndOfLine maps to nullptr, so the end of the line has no style.
    if (AtEnd(FRun)) {
        SetEndOfLine(okEndOfLine);
        return;
    }
    const char c = FLine[FRun];
    // A line break goes to ScanSpace, which takes CR LF as a single token.
    if (c == '\n' || c == '\r' || IsBlankChar(c)) {
        SetToken(okSpace, ScanSpace());
    } else if (c >= '0' && c <= '9') {
        // The digit test comes first, so "1abc" is one number because a-f are number characters,
        // while "1xyz" splits into the number "1x" and the word "yz".
        SetToken(okNumber, ScanNumber());
    } else if (IsIdentChar(c)) {
        // Any word that the rest of the line begins with "class" (any case) is the keyword.
        const bool keyword =
            TextTyp != ttNone && StartsWithNoCase(std::string_view(FLine).substr(FRun), "class");
        // With the default ttNone, no word becomes a keyword.
        SetToken(keyword ? okKeyword : okWord, ScanIdentifier());
    } else if (c == '"') {
        SetToken(okString, ScanString());
    } else if (c == '=') {
        // "==" is one symbol token; any other "=" stands alone.
        SetToken(okSymbol, FRun + (FRun + 1 < FLine.size() && FLine[FRun + 1] == '=' ? 2 : 1));
    } else if (c == '\'' || c == '\\' || c == '`' || static_cast<unsigned char>(c) >= 127) {
        // These characters become one-byte tokens styled InvalidAttri.
        SetToken(okUnknown, FRun + 1);
    } else {
        SetToken(okSymbol, FRun + 1);
    }
}
