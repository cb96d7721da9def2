#pragma once

#include <Qsci/qscilexercustom.h>
#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <vector>

class TSynCustomHighlighter;
class TSynHighlighterAttributes;

// Paints a document with one of the tokenisers: restyles from a line start,
// line by line, with the tokeniser's state of the line before kept per line
// (SCI_SETLINESTATE). Style n is the tokeniser's attribute n; a change of an
// attribute repaints without styling again.
//
// What is shown is styled first; the rest of the text is styled in order in
// the background, in slices short enough to keep the editor responsive. The
// editor control's "end of styling" marks how far the text is styled in order
// and valid; beyond it, lines styled earlier keep their styles, and an edit
// restyles only until the line states meet those of before.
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
    // The tokens may have changed everywhere (the command words grew): the
    // whole text is styled again, what is shown first.
    void Restyle();
    // Follows an edit of the text, told before it is made: length bytes
    // inserted or deleted at position.
    void TextEdited(long position, long length, bool inserted);
    // Told right after an edit within one line: when the line is long,
    // restyles only around the edit, before the editor control lays the line
    // out, and keeps the end of styling where it was. Styling a line of
    // megabytes again and laying it out twice per keystroke cost seconds.
    void LineEdited(long position, long length, bool inserted);
    // Goes on colouring in the background (the editor was shown).
    void ResumeBackground();
    // True while text remains to be styled in the background.
    bool BackgroundPending() const;

signals:
    // Of a colouring that runs longer than a moment: the share of the text
    // coloured, 0-99, and 100 once it is done.
    void ColouringProgress(int percent);

private:
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void ApplyAttributes();
    int StyleOf(const TSynHighlighterAttributes *attribute) const;
    // The style of the current token, by its kind (each kind has one style).
    char KindStyle(int kind);
    // The attribute of a style, or nullptr for the style of text without one.
    const TSynHighlighterAttributes *AttributeOf(int style) const;

    // Styles whole lines in order from the end of styling: at least up to
    // goal, then on while the lines' end states differ from before, but never
    // past limit, nor long after the deadline.
    void StyleInOrder(long goal, long limit, const QElapsedTimer *clock, qint64 deadlineNs);
    // Styles the lines from line first to the one holding position to, from
    // the stored state of the line before, and leaves the end of styling
    // where it was: what is shown, far ahead of the styling in order.
    void StyleShown(long first, long to);
    // Styles line after line from line on, up to the byte limit; after each
    // line calls done(start of the next line, whether the line's end state
    // changed) and stops when it returns true.
    template <typename TDone> void StyleLines(long line, long limit, TDone done);
    void FlushStyles();
    // Whether a blank run's Space token starts at position, as the text is styled.
    bool SpaceTokenAt(long position, int spaceStyle, long lineStart) const;
    void StyleSlice();

    TSynCustomHighlighter &FHighlighter;
    QFont FBaseFont;
    std::vector<int> FSubscriptions;
    std::string FWordCharacters;
    std::string FStyles;  // styles collected for the editor control
    std::vector<int> FKindStyles;  // the style of each token kind met so far; -1 for not yet known
    // Every byte before this was styled in order at some time; what lies
    // between the end of styling and here keeps those styles.
    long FStyledHigh = 0;
    // Edits since then lie before this position (0: none): styling in order
    // must pass it before it may stop.
    long FDirtyEnd = 0;
    long FEndBeforeEdit = 0;  // the end of styling before the edit being made
    QTimer FBackground;
    bool FReporting = false;  // the background work is long: its progress is shown
};
