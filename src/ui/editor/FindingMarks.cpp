/*
 * Shows diagnostics in a QsciScintilla editor. Each finding underlines its line's text with an
 * error or warning squiggle and puts a glyph in the bookmarks' margin. Hovering a marked line
 * shows its findings' texts as a tool tip. FMarks pairs each marker handle with its text, and the
 * handles let TextOn find a mark's current line after edits have moved it. Show clears the
 * previous set first.
 */
#include "FindingMarks.h"

#include <Qsci/qsciscintilla.h>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include "Icons.h"
#include "KRELMessages.h"
#include "QtText.h"

namespace {

constexpr int kGlyphMargin = 1;  // the bookmarks' margin

}  // namespace

TFindingMarks::TFindingMarks(QsciScintilla &editor)
    : FEditor(editor), FErrorIndicator(editor.indicatorDefine(QsciScintilla::SquigglePixmapIndicator)),
      FWarningIndicator(editor.indicatorDefine(QsciScintilla::SquigglePixmapIndicator)) {
    editor.setIndicatorForegroundColor(QColor(0xdc, 0x42, 0x36), FErrorIndicator);
    editor.setIndicatorForegroundColor(QColor(0xd9, 0x8a, 0x10), FWarningIndicator);
    // Behind the text, so underscores and the descents of braces stay readable.
    editor.setIndicatorDrawUnder(true, FErrorIndicator);
    editor.setIndicatorDrawUnder(true, FWarningIndicator);
    editor.markerDefine(KrelIcon("finding-error").pixmap(16, 16).toImage(), kErrorMarker);
    editor.markerDefine(KrelIcon("finding-warning").pixmap(16, 16).toImage(), kWarningMarker);
    // OR-ing into the existing mask keeps the markers the margin already shows.
    editor.setMarginMarkerMask(kGlyphMargin,
                               editor.marginMarkerMask(kGlyphMargin) | (1 << kErrorMarker) | (1 << kWarningMarker));
    // The viewport receives the tool-tip events, not the editor widget.
    editor.viewport()->installEventFilter(this);
}

long TFindingMarks::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return FEditor.SendScintilla(message, wParam, lParam);
}

// Kinds up to mkError use the error squiggle; all others use the warning one.
int TFindingMarks::Indicator(uint8_t kind) const { return kind <= mkError ? FErrorIndicator : FWarningIndicator; }

void TFindingMarks::Show(const std::vector<TLineFinding> &findings) {
    Clear();
    const int lines = FEditor.lines();
    for (const TLineFinding &finding : findings) {
        // Findings outside 1 to lines are skipped; lines are 1-based here and 0-based for the
        // editor.
        if (finding.Line < 1 || finding.Line > lines)
            continue;
        const auto line = static_cast<unsigned long>(finding.Line - 1);
        // Under the line's text, its indentation left out.
        const long start = Send(QsciScintillaBase::SCI_GETLINEINDENTPOSITION, line);
        const long end = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        // A blank or indentation-only line gets no squiggle but still gets its glyph.
        if (end > start) {
            Send(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(Indicator(finding.Kind)));
            Send(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
        }
        const int marker = finding.Kind <= mkError ? kErrorMarker : kWarningMarker;
        // The handle is stored rather than the line number, since the marker moves with its line
        // as text is edited.
        FMarks.push_back({FEditor.markerAdd(static_cast<int>(line), marker), ToQString(finding.Text)});
    }
}

void TFindingMarks::Clear() {
    // Every squiggle belongs to a glyph; without glyphs there is nothing to clear,
    // which spares the pass over a large document's lines.
    if (FMarks.empty())
        return;
    // Both indicators are cleared over the whole document.
    const long length = Send(QsciScintillaBase::SCI_GETLENGTH);
    for (const int indicator : {FErrorIndicator, FWarningIndicator}) {
        Send(QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        Send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    }
    FEditor.markerDeleteAll(kErrorMarker);
    FEditor.markerDeleteAll(kWarningMarker);
    FMarks.clear();
}

QString TFindingMarks::TextOn(int line) const {
    QStringList texts;
    for (const TMark &mark : FMarks)
        if (Send(QsciScintillaBase::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(mark.Handle)) == line - 1)
            texts << mark.Text;
    return texts.join(QLatin1Char('\n'));
}

int TFindingMarks::LineAt(const QPoint &point) const {
    // Every row is taken to be as tall as the first line.
    const long height = Send(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
    if (height <= 0 || point.y() < 0)
        return 0;
    const long visible = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + point.y() / height;
    const long line = Send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
    // A point below the last line gives 0, meaning no line.
    if (line >= Send(QsciScintillaBase::SCI_GETLINECOUNT))
        return 0;
    long margins = 0;
    for (long m = 0, count = Send(QsciScintillaBase::SCI_GETMARGINS); m < count; ++m)
        margins += Send(QsciScintillaBase::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(m));
    // Right of the gutter only the text itself counts, not the room after a line's end.
    if (point.x() >= margins && Send(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                     static_cast<unsigned long>(point.x()), point.y()) < 0)
        return 0;
    return static_cast<int>(line) + 1;
}

bool TFindingMarks::eventFilter(QObject *watched, QEvent *event) {
    // With no marks, the filter passes tool-tip events on to the editor.
    if (watched != FEditor.viewport() || event->type() != QEvent::ToolTip || FMarks.empty())
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    const int line = LineAt(help->pos());
    const QString text = line > 0 ? TextOn(line) : QString();
    // A tool-tip event on a line without findings is consumed and any open tip is hidden, so no
    // old text lingers.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Escaped, on one line each (blanks that do not break), and gone as soon as the pointer leaves the line.
    const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const int top = static_cast<int>(Send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, start));
    const int height = static_cast<int>(Send(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line - 1)));
    // The rectangle is the line's strip across the viewport, in viewport coordinates; Qt hides the
    // tip once the pointer leaves it.
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpacePre), FEditor.viewport(),
                       QRect(0, top, FEditor.viewport()->width(), height));
    return true;
}
