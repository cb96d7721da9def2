#pragma once

#include <Qsci/qscilexercustom.h>
#include <string>
#include <vector>

class TSynCustomHighlighter;
class TSynHighlighterAttributes;

// Paints a document with one of the tokenisers: restyles from a line start,
// line by line, with the tokeniser's state of the line before kept per line
// (SCI_SETLINESTATE). Style n is the tokeniser's attribute n; a change of an
// attribute repaints.
class TSynLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    TSynLexer(TSynCustomHighlighter &highlighter, QObject *parent);
    ~TSynLexer() override;

    const char *language() const override { return "KREL"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    const char *wordCharacters() const override;

    // The editor font; the attributes add bold, italic and so on.
    void SetBaseFont(const QFont &font);

private:
    void ApplyAttributes();
    int StyleOf(const TSynHighlighterAttributes *attribute) const;
    // The attribute of a style, or nullptr for the style of text without one.
    const TSynHighlighterAttributes *AttributeOf(int style) const;

    TSynCustomHighlighter &FHighlighter;
    QFont FBaseFont;
    std::vector<int> FSubscriptions;
    std::string FWordCharacters;
    std::string FStyles;  // the style of every byte being styled
};
