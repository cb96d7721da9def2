#include "SynLexer.h"

#include <Qsci/qsciscintilla.h>

#include "QtText.h"
#include "SynCustomHighlighter.h"

namespace {

// A screen further from the styling in order than this is styled on its own
// first (the gap follows in the background): styling this much takes a few
// milliseconds.
constexpr long kGapBytes = 512 << 10;
// The styles are handed to the editor control in pieces of this size.
constexpr std::size_t kStylesPiece = 1u << 20;
// One background slice stops after this long (checked every few lines), so
// that with handing over its styles it stays well within 10 ms.
constexpr qint64 kSliceNs = 4'000'000;
constexpr int kLinesPerClockCheck = 8;
// Background colouring of this much text or more takes longer than a moment
// and shows its progress.
constexpr long kReportBytes = 4 << 20;

// A line this long is restyled only around an edit (see LineEdited): from a
// blank run at least kLookahead before it (searched within kSearchBytes)
// until the tokens meet those of before.
constexpr long kLongLine = 64 << 10;
// How far a token's kind may depend on the text after it: a word is compared
// with the command words against the rest of its line, and command words are
// far shorter than this.
constexpr long kLookahead = 1 << 10;
constexpr long kSearchBytes = 4 << 10;

// A line state as stored per line: the normal state is stored as 0, the
// value of a line never set, so plain lines cost the editor control nothing.
long StoredState(uint8_t state) { return state == TSynCustomHighlighter::kNormalState ? 0 : state; }
uint8_t LoadedState(long stored) {
    return stored == 0 ? TSynCustomHighlighter::kNormalState : static_cast<uint8_t>(stored);
}

}  // namespace

TSynLexer::TSynLexer(TSynCustomHighlighter &highlighter, QObject *parent)
    : QsciLexerCustom(parent), FHighlighter(highlighter), FBaseFont("Courier New", 10),
      FWordCharacters(TSynCustomHighlighter::WordCharacters()) {
    for (TSynHighlighterAttributes *attribute : FHighlighter.Attributes())
        FSubscriptions.push_back(attribute->Subscribe([this] { ApplyAttributes(); }));
    ApplyAttributes();
    FBackground.setInterval(0);
    connect(&FBackground, &QTimer::timeout, this, &TSynLexer::StyleSlice);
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

// Colours and fonts change how styles look, not which style a byte has: the
// editor control repaints by itself.
void TSynLexer::ApplyAttributes() {
    const int count = static_cast<int>(FHighlighter.Attributes().size());
    setDefaultFont(FBaseFont);
    for (int style = 0; style <= count; ++style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setFont(defaultFont(style), style);
    }
}

long TSynLexer::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return editor()->SendScintilla(message, wParam, lParam);
}

void TSynLexer::Restyle() {
    FStyledHigh = 0;
    FDirtyEnd = 0;
    if (!editor())
        return;
    Send(QsciScintilla::SCI_STARTSTYLING, 0);
    editor()->viewport()->update();
}

void TSynLexer::TextEdited(long position, long length, bool inserted) {
    if (editor())
        FEndBeforeEdit = Send(QsciScintilla::SCI_GETENDSTYLED);
    const auto shift = [&](long &mark) {
        if (inserted && mark > position)
            mark += length;
        else if (!inserted && mark > position)
            mark = std::max(position, mark - length);
    };
    shift(FStyledHigh);
    shift(FDirtyEnd);
    FDirtyEnd = std::max(FDirtyEnd, inserted ? position + length : position + 1);
}

bool TSynLexer::SpaceTokenAt(long position, int spaceStyle, long lineStart) const {
    const auto styleAt = [this](long at) {
        return static_cast<int>(Send(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
    };
    return IsBlankChar(static_cast<char>(Send(QsciScintilla::SCI_GETCHARAT, static_cast<unsigned long>(position)))) &&
           styleAt(position) == spaceStyle && (position == lineStart || styleAt(position - 1) != spaceStyle);
}

// A token starting a blank run begins in the normal state, and the tokens
// from there on depend on the text from there on alone. So the line is
// tokenised again from such a token before the edit, until a blank run
// starts where one started before the edit: the tokens after it are as they
// were, and so is the line's end state.
void TSynLexer::LineEdited(long position, long length, bool inserted) {
    if (!editor())
        return;
    const long line = Send(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineStart = Send(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = Send(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long delta = inserted ? length : -length;
    if (lineEnd - lineStart < kLongLine || FEndBeforeEdit < lineEnd - delta)
        return;  // a short line, or one not styled to its end before
    const int spaceStyle = StyleOf(FHighlighter.DefaultStyle(drWhitespace));
    // The line's start will do as well, with the state of the line before.
    long from = std::max(lineStart, position - kLookahead);
    for (const long floor = from - kSearchBytes; from > lineStart && !SpaceTokenAt(from, spaceStyle, lineStart); --from)
        if (from <= floor)
            return;
    const long editEnd = inserted ? position + length : position;
    const long windowEnd = std::min(lineEnd, editEnd + kLookahead + kSearchBytes);
    const std::string_view text(reinterpret_cast<const char *>(Send(QsciScintilla::SCI_GETRANGEPOINTER,
                                                                    static_cast<unsigned long>(from), windowEnd - from)),
                                static_cast<std::size_t>(windowEnd - from));
    if (from == lineStart && line > 0 && FHighlighter.HasLineStates())
        FHighlighter.SetLineState(LoadedState(Send(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1))));
    else
        FHighlighter.ResetLineState();
    FStyles.clear();
    long meets = -1;  // where the tokens meet those of before
    for (FHighlighter.StartLine(text); !FHighlighter.AtLineEnd(); FHighlighter.NextToken()) {
        const long start = from + static_cast<long>(FHighlighter.TokenStart());
        if (start > editEnd && (start + kLookahead <= windowEnd || windowEnd == lineEnd) &&
            FHighlighter.TokenStyle() == FHighlighter.DefaultStyle(drWhitespace) &&
            SpaceTokenAt(start, spaceStyle, lineStart)) {
            meets = start;
            break;
        }
        FStyles.append(FHighlighter.TokenText().size(), KindStyle(FHighlighter.TokenKind()));
    }
    // Restyled to the line's end: done if the line still ends in the same state.
    if (meets < 0 && windowEnd == lineEnd && FHighlighter.AtLineEnd() &&
        (!FHighlighter.HasLineStates() ||
         StoredState(FHighlighter.LineState()) == Send(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line))))
        meets = lineEnd;
    if (meets < 0) {
        FStyles.clear();
        return;  // the edit reaches further: the line is styled as usual
    }
    startStyling(static_cast<int>(from));
    FlushStyles();
    Send(QsciScintilla::SCI_STARTSTYLING, static_cast<unsigned long>(FEndBeforeEdit + delta));
}

bool TSynLexer::BackgroundPending() const {
    return editor() && Send(QsciScintilla::SCI_GETENDSTYLED) < Send(QsciScintilla::SCI_GETLENGTH);
}

void TSynLexer::ResumeBackground() {
    if (FBackground.isActive() || !editor() || !editor()->isVisible() || !BackgroundPending())
        return;
    if (!FReporting)
        FReporting = Send(QsciScintilla::SCI_GETLENGTH) - Send(QsciScintilla::SCI_GETENDSTYLED) >= kReportBytes;
    FBackground.start();
}

void TSynLexer::StyleSlice() {
    if (!editor() || !editor()->isVisible() || !BackgroundPending()) {
        FBackground.stop();  // a hidden editor goes on when it is shown again
        if (!BackgroundPending()) {
            if (FReporting)
                emit ColouringProgress(100);
            FReporting = false;
        }
        return;
    }
    QElapsedTimer slice;
    slice.start();
    const long length = Send(QsciScintilla::SCI_GETLENGTH);
    StyleInOrder(0, length, &slice, kSliceNs);
    if (FReporting && BackgroundPending())
        emit ColouringProgress(static_cast<int>(std::min<long long>(
            99, 100LL * Send(QsciScintilla::SCI_GETENDSTYLED) / std::max(1L, length))));
}

char TSynLexer::KindStyle(int kind) {
    if (kind < 0)
        return static_cast<char>(StyleOf(FHighlighter.TokenStyle()));
    if (static_cast<std::size_t>(kind) >= FKindStyles.size())
        FKindStyles.resize(static_cast<std::size_t>(kind) + 1, -1);
    int &style = FKindStyles[static_cast<std::size_t>(kind)];
    if (style < 0)
        style = StyleOf(FHighlighter.TokenStyle());
    return static_cast<char>(style);
}

void TSynLexer::FlushStyles() {
    if (FStyles.empty())
        return;
    Send(QsciScintilla::SCI_SETSTYLINGEX, FStyles.size(), reinterpret_cast<long>(FStyles.data()));
    FStyles.clear();
}

template <typename TDone> void TSynLexer::StyleLines(long line, long limit, TDone done) {
    const long length = Send(QsciScintilla::SCI_GETLENGTH);
    const auto first = Send(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (first < 0 || first >= length)
        return;
    const bool states = FHighlighter.HasLineStates();
    if (states && line > 0)
        FHighlighter.SetLineState(LoadedState(Send(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1))));
    else
        FHighlighter.ResetLineState();
    // The text from the line on. Asking for this range moves the editor
    // control's gap (which sits at the last edit) only when it lies inside.
    const std::string_view text(
        reinterpret_cast<const char *>(Send(QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(first), length - first)),
        static_cast<std::size_t>(length - first));
    const char textStyle = static_cast<char>(FHighlighter.Attributes().size());
    startStyling(static_cast<int>(first));
    FStyles.clear();
    std::size_t position = 0;  // in text
    while (position < text.size()) {
        // The document's lines end with CR LF (or, in binary data, CR or LF);
        // the tokeniser gets a line without its break.
        std::size_t lineEnd = position;
        while (lineEnd < text.size() && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        std::size_t nextStart = lineEnd;
        if (nextStart < text.size())
            nextStart += text.substr(nextStart, 2) == "\r\n" ? 2 : 1;
        for (FHighlighter.StartLine(text.substr(position, lineEnd - position)); !FHighlighter.AtLineEnd();
             FHighlighter.NextToken())
            FStyles.append(FHighlighter.TokenText().size(), KindStyle(FHighlighter.TokenKind()));
        FStyles.append(nextStart - lineEnd, textStyle);
        position = nextStart;
        if (FStyles.size() >= kStylesPiece)
            FlushStyles();
        bool changed = false;
        if (states) {
            const long stored = StoredState(FHighlighter.LineState());
            changed = Send(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line)) != stored;
            if (changed)
                Send(QsciScintilla::SCI_SETLINESTATE, static_cast<unsigned long>(line), stored);
        }
        const long next = first + static_cast<long>(position);
        if (done(next, changed) || next >= limit)
            break;
        ++line;
    }
    FlushStyles();
}

void TSynLexer::StyleInOrder(long goal, long limit, const QElapsedTimer *clock, qint64 deadlineNs) {
    const long line = Send(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(Send(QsciScintilla::SCI_GETENDSTYLED)));
    bool converged = false;
    int lines = 0;
    StyleLines(line, limit, [&](long next, bool changed) {
        // Lines before FStyledHigh were styled in order before: once the
        // edits are passed and a line ends in the state it had, the lines
        // after it are styled as they would be now.
        const bool styledBefore = next <= FStyledHigh;
        FStyledHigh = std::max(FStyledHigh, next);
        if (next >= FDirtyEnd)
            FDirtyEnd = 0;  // every edit is styled now
        if (next >= goal && FDirtyEnd == 0 && styledBefore && !changed) {
            converged = true;
            return true;
        }
        return clock && ++lines % kLinesPerClockCheck == 0 && clock->nsecsElapsed() >= deadlineNs;
    });
    if (converged) {
        Send(QsciScintilla::SCI_STARTSTYLING, static_cast<unsigned long>(FStyledHigh));
    }
}

void TSynLexer::StyleShown(long first, long to) {
    const long endStyled = Send(QsciScintilla::SCI_GETENDSTYLED);
    long after = 0;
    bool lastChanged = false;
    StyleLines(first, to, [&](long next, bool changed) {
        after = next;
        lastChanged = changed;
        return false;
    });
    // The line after was styled from the state its line before had then.
    if (lastChanged)
        FDirtyEnd = std::max(FDirtyEnd, after + 1);
    Send(QsciScintilla::SCI_STARTSTYLING, static_cast<unsigned long>(endStyled));
}

// Asked for when text from start (a line start, the end of the styling in
// order) to end is about to be shown or used.
void TSynLexer::styleText(int start, int end) {
    if (!editor())
        return;
    const long lineCount = Send(QsciScintilla::SCI_GETLINECOUNT);
    const long firstVisible = Send(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long firstShownLine = Send(QsciScintilla::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible));
    const long lastShownLine = std::min(
        lineCount - 1, Send(QsciScintilla::SCI_DOCLINEFROMVISIBLE,
                            static_cast<unsigned long>(firstVisible + Send(QsciScintilla::SCI_LINESONSCREEN) + 1)));
    const long firstShown = Send(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstShownLine));
    const long afterShown = Send(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastShownLine));
    if (end > firstShown && end <= afterShown + 2 && firstShown - start > kGapBytes) {
        StyleShown(firstShownLine, end);
    } else {
        // In order up to what is asked for, and on while line states change
        // as far as the screen reaches; anything further is background work.
        StyleInOrder(end, std::max<long>(end, afterShown), nullptr, 0);
    }
    ResumeBackground();
}
