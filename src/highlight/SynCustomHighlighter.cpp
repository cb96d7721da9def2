#include "SynCustomHighlighter.h"

void TSynCustomHighlighter::StartLine(std::string_view text) {
    FLine.assign(text);
    FRun = 0;
    NextToken();
}

void TSynCustomHighlighter::NextToken() {
    FTokenStart = FRun;
    ScanToken();
}

std::string_view TSynCustomHighlighter::TokenText() const {
    return std::string_view(FLine).substr(FTokenStart, FRun - FTokenStart);
}

std::string_view TSynCustomHighlighter::WordCharacters() {
    return "$0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

TSynHighlighterAttributes *TSynCustomHighlighter::AttributeNamed(std::string_view name) const {
    for (TSynHighlighterAttributes *attribute : FAttributeOrder)
        if (attribute->Name() == name)
            return attribute;
    return nullptr;
}

TSynHighlighterAttributes *TSynCustomHighlighter::AddAttribute(std::string name, TColor foreground, TColor background,
                                                               TFontStyles style) {
    FAttributes.push_back(std::make_unique<TSynHighlighterAttributes>(std::move(name), foreground, background, style));
    FAttributeOrder.push_back(FAttributes.back().get());
    return FAttributeOrder.back();
}

void TSynCustomHighlighter::SetToken(int kind, std::size_t end) {
    FTokenKind = kind;
    FRun = end;
    FAtLineEnd = false;
}

void TSynCustomHighlighter::SetEndOfLine(int kind) {
    FTokenKind = kind;
    FAtLineEnd = true;
}

std::size_t TSynCustomHighlighter::ScanSpace() const {
    std::size_t run = FRun;
    if (FLine[run] == '\n')
        return run + 1;
    if (FLine[run] == '\r')
        return run + (run + 1 < FLine.size() && FLine[run + 1] == '\n' ? 2 : 1);
    while (run < FLine.size() && IsBlankChar(FLine[run]))
        ++run;
    return run;
}

// The digit, then every number character, but not a "." that another "."
// follows (so "1..5" is a number, two dots and a number).
std::size_t TSynCustomHighlighter::ScanNumber() const {
    std::size_t run = FRun + 1;
    while (run < FLine.size() && IsNumberChar(FLine[run])) {
        if (FLine[run] == '.' && run + 1 < FLine.size() && FLine[run + 1] == '.')
            break;
        ++run;
    }
    return run;
}

// A string ends at the next quote or at the line end; \" does not end it. A
// quote that opens two more (""") skips them. A doubled quote inside a string
// ends it, and the next string token begins there.
std::size_t TSynCustomHighlighter::ScanString() const {
    const std::size_t size = FLine.size();
    std::size_t run = FRun;
    if (run + 2 < size && FLine[run + 1] == '"' && FLine[run + 2] == '"')
        run += 2;
    while (run < size && FLine[run] != '\n' && FLine[run] != '\r') {
        if (FLine[run] == '\\' && run + 1 < size && FLine[run + 1] == '"')
            ++run;
        ++run;
        if (run < size && FLine[run] == '"')
            break;
    }
    return run < size ? run + 1 : run;
}

std::size_t TSynCustomHighlighter::ScanIdentifier() const {
    std::size_t run = FRun;
    while (run < FLine.size() && IsIdentChar(FLine[run]))
        ++run;
    return run;
}
