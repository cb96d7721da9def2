#include "SynLexer.h"

#include <Qsci/qsciscintilla.h>

#include "QtText.h"
#include "SynCustomHighlighter.h"

TSynLexer::TSynLexer(TSynCustomHighlighter &highlighter, QObject *parent)
    : QsciLexerCustom(parent), FHighlighter(highlighter), FBaseFont("Courier New", 10),
      FWordCharacters(TSynCustomHighlighter::WordCharacters()) {
    for (TSynHighlighterAttributes *attribute : FHighlighter.Attributes())
        FSubscriptions.push_back(attribute->Subscribe([this] { ApplyAttributes(); }));
    ApplyAttributes();
}

TSynLexer::~TSynLexer() {
    const auto &attributes = FHighlighter.Attributes();
    for (std::size_t i = 0; i < attributes.size() && i < FSubscriptions.size(); ++i)
        attributes[i]->Unsubscribe(FSubscriptions[i]);
}

const TSynHighlighterAttributes *TSynLexer::AttributeOf(int style) const {
    const auto &attributes = FHighlighter.Attributes();
    return style >= 0 && static_cast<std::size_t>(style) < attributes.size() ? attributes[static_cast<std::size_t>(style)]
                                                                             : nullptr;
}

QString TSynLexer::description(int style) const {
    const TSynHighlighterAttributes *attribute = AttributeOf(style);
    return attribute ? ToQString(attribute->Name()) : QString();
}

const char *TSynLexer::wordCharacters() const { return FWordCharacters.c_str(); }

int TSynLexer::StyleOf(const TSynHighlighterAttributes *attribute) const {
    const auto &attributes = FHighlighter.Attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i] == attribute)
            return static_cast<int>(i);
    return static_cast<int>(attributes.size());  // the default style, for text without an attribute
}

// An attribute's colour "none" leaves the editor's own.
QColor TSynLexer::defaultColor(int style) const {
    const TSynHighlighterAttributes *attribute = AttributeOf(style);
    const QColor color = attribute ? ToQColor(attribute->Foreground()) : QColor();
    return color.isValid() ? color : QsciLexerCustom::defaultColor(style);
}

QColor TSynLexer::defaultPaper(int style) const {
    const TSynHighlighterAttributes *attribute = AttributeOf(style);
    const QColor color = attribute ? ToQColor(attribute->Background()) : QColor();
    return color.isValid() ? color : QsciLexerCustom::defaultPaper(style);
}

QFont TSynLexer::defaultFont(int style) const {
    QFont font = FBaseFont;
    if (const TSynHighlighterAttributes *attribute = AttributeOf(style)) {
        const TFontStyles bits = attribute->Style();
        font.setBold(bits & fsBold);
        font.setItalic(bits & fsItalic);
        font.setUnderline(bits & fsUnderline);
        font.setStrikeOut(bits & fsStrikeOut);
    }
    return font;
}

void TSynLexer::SetBaseFont(const QFont &font) {
    FBaseFont = font;
    ApplyAttributes();
}

void TSynLexer::ApplyAttributes() {
    const int count = static_cast<int>(FHighlighter.Attributes().size());
    setDefaultFont(FBaseFont);
    for (int style = 0; style <= count; ++style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setFont(defaultFont(style), style);
    }
    if (QsciScintilla *scintilla = editor())
        scintilla->recolor();
}

// Styles whole lines from the line of start on, past end for as long as the
// line states change.
void TSynLexer::styleText(int start, int end) {
    QsciScintilla *scintilla = editor();
    if (!scintilla)
        return;
    const auto send = [scintilla](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return scintilla->SendScintilla(message, wParam, lParam);
    };
    const auto length = static_cast<std::size_t>(send(QsciScintilla::SCI_GETLENGTH));
    const char textStyle = static_cast<char>(FHighlighter.Attributes().size());
    const bool states = FHighlighter.HasLineStates();
    long line = send(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    if (states && line > 0)
        FHighlighter.SetLineState(static_cast<uint8_t>(send(QsciScintilla::SCI_GETLINESTATE, line - 1)));
    else
        FHighlighter.ResetLineState();
    const auto first = static_cast<std::size_t>(send(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    // The text from the first line on. Asking for this range only moves the
    // editor's gap (which sits at the last edit) out of it, not the whole document.
    const std::string_view text(reinterpret_cast<const char *>(send(QsciScintilla::SCI_GETRANGEPOINTER, first,
                                                                    static_cast<long>(length - first))),
                                length - first);
    std::size_t position = 0;  // in text
    // The styles are collected and handed over in large pieces.
    startStyling(static_cast<int>(first));
    FStyles.clear();
    const auto flush = [&] {
        send(QsciScintilla::SCI_SETSTYLINGEX, FStyles.size(), reinterpret_cast<long>(FStyles.data()));
        FStyles.clear();
    };
    while (position < text.size()) {
        // The document's lines end with CR LF; the tokeniser gets a line without its break.
        std::size_t lineEnd = text.find('\n', position);
        const std::size_t nextStart = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        if (lineEnd > position && text[lineEnd - 1] == '\r')
            --lineEnd;
        for (FHighlighter.StartLine(text.substr(position, lineEnd - position)); !FHighlighter.AtLineEnd();
             FHighlighter.NextToken())
            FStyles.append(FHighlighter.TokenText().size(), static_cast<char>(StyleOf(FHighlighter.TokenStyle())));
        FStyles.append(nextStart - lineEnd, textStyle);
        position = nextStart;
        if (FStyles.size() >= (1u << 20))
            flush();
        if (!states) {
            if (first + position >= static_cast<std::size_t>(end))
                break;
            ++line;
            continue;
        }
        const long oldState = send(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line));
        const long newState = FHighlighter.LineState();
        if (newState != oldState)
            send(QsciScintilla::SCI_SETLINESTATE, static_cast<unsigned long>(line), newState);
        ++line;
        // Past the end asked for, stop once a line ends as it did before, or
        // at a line never styled: its styling will start from this state.
        if (first + position >= static_cast<std::size_t>(end) && (oldState == newState || oldState == 0))
            break;
    }
    flush();
}
