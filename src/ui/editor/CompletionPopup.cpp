/*
 * Shows a completion list for one editor at a time. Execute records where the word at the caret
 * starts and on which line, installs the popup as the editor's event filter and connects to caret
 * moves; each caret move runs Refilter, which narrows the list or closes it. FShown holds indices
 * into FNames, while FSelected and FTop are positions in FShown, and the scroll bar mirrors FTop.
 * Close undoes what Execute set up. It runs before the popup binds to another editor and before
 * its names change.
 */
#include "CompletionPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "Completion.h"
#include "QtText.h"
#include "ScintillaEditor.h"

namespace {

constexpr int kBorder = 1;
constexpr int kPadding = 3;

// The start of the word being typed left of the caret.
std::size_t WordStartAt(std::string_view text, std::size_t caret) {
    // Scans back to the start of the caret's line, then asks CompletionWordStart where the word
    // begins in the line's text before the caret. E.g. for "x\nhint fo" with the caret at 9, the
    // line starts at 2, and a result of 5 for "hint fo" gives 7.
    std::size_t lineStart = caret;
    while (lineStart > 0 && text[lineStart - 1] != '\n' && text[lineStart - 1] != '\r')
        --lineStart;
    return lineStart + CompletionWordStart(text.substr(lineStart, caret - lineStart));
}

}  // namespace

// A frameless tool-tip window that is shown without activation and takes no focus, so keyboard
// focus stays in the editor while the popup floats over it.
TCompletionPopup::TCompletionPopup(QWidget *parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SynCompletionProposal1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FScroll = new QScrollBar(Qt::Vertical, this);
    FScroll->setFocusPolicy(Qt::NoFocus);
    connect(FScroll, &QScrollBar::valueChanged, this, [this](int top) {
        FTop = top;
        update();
    });
    // The height is the two borders, the title and ten lines; the scroll bar sits inside the right
    // border, below the title.
    setFixedSize(kWidth, 2 * kBorder + TitleHeight() + kLines * LineHeight());
    FScroll->setGeometry(width() - kBorder - FScroll->sizeHint().width(), kBorder + TitleHeight(),
                         FScroll->sizeHint().width(), kLines * LineHeight());
}

void TCompletionPopup::SetItems(std::vector<std::string> names, std::vector<std::string> titles) {
    // Closing first keeps FShown from holding indices into the replaced names.
    Close();
    FNames = std::move(names);
    FTitles = std::move(titles);
}

int TCompletionPopup::TitleHeight() const {
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).height() + 2 * kPadding;
}

int TCompletionPopup::LineHeight() const { return fontMetrics().height() + 2; }

void TCompletionPopup::Execute(TScintillaEditor &editor) {
    // Any earlier editor's filter and connections are removed first.
    Close();
    FEditor = &editor;
    const std::size_t caret = editor.CaretPosition();
    FWordStart = WordStartAt(editor.Text(), caret);
    FLine = editor.CaretLine();
    // The title starts as a single blank. With FSelected at -1, the first Select in Refilter sees
    // a change and sets the selected name's title.
    FTitle = " ";
    FShown.clear();
    FSelected = -1;
    editor.installEventFilter(this);
    FCaretMoved = connect(&editor, &QsciScintilla::cursorPositionChanged, this, &TCompletionPopup::Refilter);
    // A document closed while the popup is open takes its editor along.
    FEditorGone = connect(&editor, &QObject::destroyed, this, [this] {
        FEditor = nullptr;
        hide();
    });
    // Refilter may close straight away, so nothing shows when no name fits.
    Refilter();
}

void TCompletionPopup::Close() {
    // When the popup is not open it returns at once, so a second call does nothing.
    if (!FEditor)
        return;
    FEditor->removeEventFilter(this);
    disconnect(FCaretMoved);
    disconnect(FEditorGone);
    FEditor = nullptr;
    hide();
}

void TCompletionPopup::Refilter() {
    if (!FEditor)
        return;
    const std::string_view text = FEditor->Text();
    const std::size_t caret = FEditor->CaretPosition();
    // Closes when the caret has changed lines, moved before the word, or the word now starts
    // somewhere else.
    if (FEditor->CaretLine() != FLine || caret < FWordStart || WordStartAt(text, caret) != FWordStart) {
        Close();
        return;
    }
    // The typed part of the word, from its start up to the caret, filters the names.
    FShown = FilterNames(FNames, text.substr(FWordStart, caret - FWordStart));
    if (FShown.empty()) {
        Close();
        return;
    }
    FSelected = -1;
    FTop = 0;
    // Blocks valueChanged, so changing the range cannot write FTop or repaint partway through.
    const QSignalBlocker quiet(FScroll);
    // E.g. 25 names with 10 lines give the range 0 to 15; with 10 names or fewer the range is 0
    // and the bar is hidden.
    FScroll->setRange(0, std::max(0, static_cast<int>(FShown.size()) - kLines));
    FScroll->setPageStep(kLines);
    FScroll->setVisible(static_cast<int>(FShown.size()) > kLines);
    // FSelected was reset to -1, so Select(0) always counts as a change and refreshes the title.
    Select(0);
    Place();
    show();
    raise();
}

void TCompletionPopup::Select(int position) {
    if (FShown.empty())
        return;
    // Positions out of range are clamped, so Page Up and Page Down stop at the ends.
    position = std::clamp(position, 0, static_cast<int>(FShown.size()) - 1);
    const bool changed = position != FSelected;
    FSelected = position;
    // FTop follows the selection into view: with FTop 0, selecting 12 sets FTop to 3, so positions
    // 3 to 12 show.
    if (FSelected < FTop)
        FTop = FSelected;
    else if (FSelected >= FTop + kLines)
        FTop = FSelected - kLines + 1;
    SyncScroll();
    if (changed) {
        const auto index = static_cast<std::size_t>(FShown[static_cast<std::size_t>(FSelected)]);
        // A name with no title at its index shows a single blank.
        FTitle = index < FTitles.size() ? FTitles[index] : std::string(" ");
    }
    update();
}

void TCompletionPopup::SyncScroll() {
    // The bar only reflects FTop here; blocking keeps its valueChanged handler from running.
    const QSignalBlocker quiet(FScroll);
    FScroll->setValue(FTop);
}

void TCompletionPopup::Choose() {
    if (!FEditor || FSelected < 0)
        return;
    TScintillaEditor &editor = *FEditor;
    // The name and the caret are taken before Close, which clears FEditor. Closing before the
    // replacement also disconnects the caret handler, so the edit cannot run Refilter again.
    const std::string name = FNames[static_cast<std::size_t>(FShown[static_cast<std::size_t>(FSelected)])];
    const std::size_t caret = editor.CaretPosition();
    Close();
    editor.ReplaceRange(FWordStart, caret, name + " ");
}

// Under the word being typed, or above it where the screen ends below; never
// past the screen's sides.
void TCompletionPopup::Place() {
    const auto at = static_cast<unsigned long>(FWordStart);
    // These positions are in viewport coordinates and are mapped to global ones below.
    const int x = static_cast<int>(FEditor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at));
    const int y = static_cast<int>(FEditor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, at));
    const int lineHeight = static_cast<int>(
        FEditor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(FLine - 1)));
    const QPoint word = FEditor->viewport()->mapToGlobal(QPoint(x, y));
    const QScreen *screen = QGuiApplication::screenAt(word);
    // Without a screen at that point, the area is the popup's own rectangle at the word, and the
    // clamps pin the popup to the word's top-left corner.
    const QRect area = screen ? screen->availableGeometry() : QRect(word, size());
    QPoint place(word.x(), word.y() + lineHeight);
    // Flips above the word when the popup would run past the bottom of the available area.
    if (place.y() + height() > area.bottom() + 1)
        place.setY(word.y() - height());
    // The upper bound never falls below the left edge, so on an area narrower than the popup it
    // sits at the left.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    place.setY(std::max(place.y(), area.top()));
    move(place);
}

bool TCompletionPopup::eventFilter(QObject *watched, QEvent *event) {
    // Events of other objects pass through untouched.
    if (watched != FEditor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys that HandleKey consumes return true, so the editor never sees them.
        return HandleKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
    // The popup closes when the editor loses focus or hides; the event still reaches the editor.
    case QEvent::Hide:
        Close();
        return false;
    default:
        return false;
    }
}

bool TCompletionPopup::HandleKey(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Up:
        Select(FSelected - 1);
        return true;
    case Qt::Key_Down:
        Select(FSelected + 1);
        return true;
    case Qt::Key_PageUp:
        Select(FSelected - kLines);
        return true;
    case Qt::Key_PageDown:
        Select(FSelected + kLines);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        Choose();
        return true;
    case Qt::Key_Escape:
        Close();
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    // Only a single ASCII character is tested. False is returned whether or not a name was chosen,
    // so the editor still handles the key.
    if (typed.size() == 1 && typed[0].unicode() < 128 && IsEndOfTokenChar(static_cast<char>(typed[0].unicode())))
        Choose();  // the character itself is typed after the name
    return false;
}

void TCompletionPopup::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect title(kBorder, kBorder, width() - 2 * kBorder, TitleHeight());
    painter.fillRect(title, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    QFont bold = font();
    bold.setBold(true);
    int x = title.left() + kPadding;
    // The baseline comes from the bold metrics that size the title strip, while each run is drawn
    // in its own weight.
    const int baseline = title.top() + kPadding + QFontMetrics(bold).ascent();
    for (const TTitleRun &run : TitleRuns(FTitle)) {
        QFont runFont = font();
        runFont.setBold(run.Bold);
        painter.setFont(runFont);
        const QString text = ToQString(run.Text);
        painter.drawText(x, baseline, text);
        x += QFontMetrics(runFont).horizontalAdvance(text);
    }

    painter.setFont(font());
    const int listWidth = width() - 2 * kBorder - (FScroll->isVisible() ? FScroll->width() : 0);
    // Fewer rows are drawn when the list ends before the tenth line.
    const int lines = std::min(kLines, static_cast<int>(FShown.size()) - FTop);
    for (int i = 0; i < lines; ++i) {
        const int position = FTop + i;
        const QRect row(kBorder, title.bottom() + 1 + i * LineHeight(), listWidth, LineHeight());
        const bool selected = position == FSelected;
        if (selected)
            painter.fillRect(row, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const auto index = static_cast<std::size_t>(FShown[static_cast<std::size_t>(position)]);
        painter.drawText(row.adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         ToQString(FNames[index]));
    }
}

int TCompletionPopup::RowAt(const QPoint &at) const {
    // E.g. with border 1, title 20 and line height 16, y 50 gives 29, which is row FTop + 1; a
    // point above the list gives -1.
    const int y = at.y() - kBorder - TitleHeight();
    if (y < 0)
        return -1;
    const int position = FTop + y / LineHeight();
    return position < static_cast<int>(FShown.size()) ? position : -1;
}

void TCompletionPopup::mousePressEvent(QMouseEvent *event) {
    if (const int position = RowAt(event->position().toPoint()); position >= 0)
        Select(position);
}

void TCompletionPopup::mouseDoubleClickEvent(QMouseEvent *event) {
    if (RowAt(event->position().toPoint()) >= 0)
        Choose();
}

void TCompletionPopup::wheelEvent(QWheelEvent *event) {
    // A standard wheel notch of 120 moves three positions; valueChanged then updates FTop and
    // repaints, and the selection stays where it is.
    FScroll->setValue(FScroll->value() - event->angleDelta().y() / 40);
}
