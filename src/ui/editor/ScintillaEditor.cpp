#include "ScintillaEditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "EditorAccessibility.h"
#include "FindingMarks.h"
#include "Cp1252.h"
#include "Icons.h"
#include "QtText.h"
#include "SynLexer.h"

namespace {

constexpr int kFirstColourMarker = 10;  // markers 0-9 are the bookmarks
constexpr int kLastColourMarker = TFindingMarks::kErrorMarker - 1;

// Only text changes are reported: styling a large file sets a style and a
// line state per line, and each would otherwise become a notification.
using B = QsciScintillaBase;
constexpr unsigned long kChangeEvents = B::SC_MOD_INSERTTEXT | B::SC_MOD_DELETETEXT | B::SC_PERFORMED_USER |
                                        B::SC_PERFORMED_UNDO | B::SC_PERFORMED_REDO | B::SC_MOD_BEFOREINSERT |
                                        B::SC_MOD_BEFOREDELETE;
// While quiet, only where each change starts: for every insertion or
// deletion it reports, the control's accessibility layer counts the
// characters from the start of the text, which made a replace-all of many
// matches in a large file take minutes.
constexpr unsigned long kQuietEvents = B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE;
// Files are read in pieces of this size (what loading holds besides the editor's text).
constexpr std::size_t kLoadPiece = 1u << 20;

// Bookmark n's glyph in the gutter: a ribbon with its number, drawn once for
// all editors.
const QImage &BookmarkGlyph(int number) {
    static const std::array<QImage, 10> glyphs = [] {
        std::array<QImage, 10> images;
        for (int n = 0; n < 10; ++n)
            images[n] = KrelIcon("bookmark-" + std::to_string(n)).pixmap(16, 16).toImage();
        return images;
    }();
    return glyphs[number];
}

// The column (from 0, tabs filling up to the next multiple of tabWidth) at
// which the next word of line starts, seen from column from: the rest of a
// word under from is passed over, then the blanks. -1 when no word follows.
int NextWordColumn(std::string_view line, int from, int tabWidth) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    int column = 0;
    std::size_t i = 0;
    const auto width = [&] { return line[i] == '\t' ? tabWidth - column % tabWidth : 1; };
    const auto step = [&] {
        column += width();
        ++i;
    };
    // Up to the character that covers column from (a tab covers several).
    while (i < line.size() && column + width() <= from)
        step();
    while (i < line.size() && !blank(line[i]))
        step();
    while (i < line.size() && blank(line[i]))
        step();
    return i < line.size() ? column : -1;
}

// A piece of a text file with every lone CR or LF made CR LF: the piece itself
// when it holds none (files with CR LF breaks are copied no further), else a
// copy in scratch. crBefore: the piece before ended with a CR, so an LF first
// in this piece completes its pair. A CR last in the piece is left for the
// next piece to pair.
std::string_view CrLfBreaks(std::string_view piece, bool crBefore, std::string &scratch) {
    std::size_t copied = 0;  // piece[0, copied) is in scratch
    bool changed = false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '\r' && c != '\n')
            continue;
        const bool lone = c == '\r' ? i + 1 < piece.size() && piece[i + 1] != '\n'
                                    : (i > 0 ? piece[i - 1] != '\r' : !crBefore);
        if (!lone)
            continue;
        if (!changed)
            scratch.clear();
        changed = true;
        scratch.append(piece.substr(copied, i - copied));
        scratch += "\r\n";
        copied = i + 1;
    }
    if (!changed)
        return piece;
    scratch.append(piece.substr(copied));
    return scratch;
}

}  // namespace

TScintillaEditor::TScintillaEditor(QWidget *parent) : QsciScintilla(parent) {
    InstallEditorAccessibility();
    setUtf8(false);
    setEolMode(EolWindows);
    setMarginType(0, NumberMargin);
    setMarginsForegroundColor(QColor(80, 80, 80));
    setMarginWidth(1, 16);
    setMarginSensitivity(1, false);
    for (int n = 0; n <= 9; ++n)
        markerDefine(BookmarkGlyph(n), n);
    setMarginMarkerMask(1, 0x3FF);
    Send(SCI_SETMODEVENTMASK, kChangeEvents);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
                if (FLexer && (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) {
                    PassQuietEditToLexer();  // the change before this one is made by now
                    FLexer->TextEdited(position, length, type & SC_MOD_BEFOREINSERT);
                    if (FQuietDepth > 0)
                        FQuietEdit = TQuietEdit{position, length, (type & SC_MOD_BEFOREINSERT) != 0,
                                                Send(SCI_GETLINECOUNT)};
                }
                if (FLexer && linesAdded == 0 && (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
                    FLexer->LineEdited(position, length, type & SC_MOD_INSERTTEXT);
                if (linesAdded != 0)
                    FitLineNumberMargin();
                if (FLoading)
                    return;
                if (FQuietDepth > 0)
                    FQuietFirstChange = std::min(FQuietFirstChange, static_cast<long>(position));
                else if (OnTextChanged && (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
                    OnTextChanged(LineOfPosition(position));
            });
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this] { ReportCaret(); });
    FFindings = std::make_unique<TFindingMarks>(*this);
}

TScintillaEditor::~TScintillaEditor() { setLexer(nullptr); }

long TScintillaEditor::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return SendScintilla(message, wParam, lParam);
}

// The editor holds the lines with CR LF between them; the last line has no
// break of its own, so a trailing empty line stays visible and comes back.
void TScintillaEditor::SetLines(TLineList lines) {
    const std::string all = lines.TakeText();
    std::string_view text = all;
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    BeginLoading();
    Send(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.data()));
    EndLoading();
}

// Loading is no change by the user: it is neither reported nor undone
// (collecting it would hold a second copy of the text). Nor is each piece
// notified: the control's accessibility layer would count the characters
// from the start of the text for every one, which made loading a large file
// quadratic.
void TScintillaEditor::BeginLoading() {
    FFindings->Clear();  // they belong to the text replaced
    FLoading = true;
    Send(SCI_SETMODEVENTMASK, 0);
    Send(SCI_SETUNDOCOLLECTION, 0);
    Send(SCI_CLEARALL);
    Send(SCI_SETEOLMODE, SC_EOL_CRLF);
}

void TScintillaEditor::EndLoading() {
    Send(SCI_SETUNDOCOLLECTION, 1);
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSAVEPOINT);
    Send(SCI_GOTOPOS, 0);
    Send(SCI_SETMODEVENTMASK, kChangeEvents);
    FitLineNumberMargin();
    if (FLexer)
        FLexer->Restyle();  // all of the text is new
    FLoading = false;
}

// Reads the file in pieces straight into the editor, so a large file is never
// held twice. Text gets CR LF breaks, and its last break goes (the editor holds
// none after the last line); a file with NUL bytes goes in byte for byte.
TLoadResult TScintillaEditor::LoadFile(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {{false, std::strerror(errno)}, false};
    BeginLoading();
    // Room for the whole text at once, rather than growing with every piece.
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown)
        Send(SCI_ALLOCATE, static_cast<unsigned long>(size + 1));
    const auto append = [this](std::string_view bytes) {
        Send(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), reinterpret_cast<long>(bytes.data()));
    };
    std::vector<char> piece(kLoadPiece);
    std::string converted;
    bool crLast = false;  // the piece before ended with a CR, which the next one may pair
    TLoadResult result;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file);
        if (got == 0) {
            if (std::ferror(file))
                result = {{false, std::strerror(errno)}, result.HoldsNul};
            break;
        }
        const std::string_view bytes(piece.data(), got);
        if (!result.HoldsNul && bytes.find('\0') != std::string_view::npos) {
            // Binary data: from the start again, every byte as it is.
            result.HoldsNul = true;
            Send(SCI_CLEARALL);
            std::rewind(file);
            continue;
        }
        if (result.HoldsNul) {
            append(bytes);
            continue;
        }
        if (crLast && bytes.front() != '\n')
            append("\n");
        append(CrLfBreaks(bytes, crLast, converted));
        crLast = bytes.back() == '\r';
    }
    std::fclose(file);
    if (!result) {
        Send(SCI_CLEARALL);
    } else if (result.HoldsNul) {
        Send(SCI_SETEOLMODE, static_cast<unsigned long>(EolModeOfFirstBreak()));
    } else {
        if (crLast)
            append("\n");
        const long length = Send(SCI_GETLENGTH);
        if (length >= 2 && Send(SCI_GETCHARAT, static_cast<unsigned long>(length - 1)) == '\n')
            Send(SCI_DELETERANGE, static_cast<unsigned long>(length - 2), 2);
    }
    EndLoading();
    return result;
}

// The line break of the first line decides what Enter inserts in binary data.
int TScintillaEditor::EolModeOfFirstBreak() const {
    const long end = Send(SCI_GETLINEENDPOSITION, 0);
    if (end >= Send(SCI_GETLENGTH))
        return SC_EOL_CRLF;
    if (Send(SCI_GETCHARAT, static_cast<unsigned long>(end)) == '\n')
        return SC_EOL_LF;
    return Send(SCI_GETCHARAT, static_cast<unsigned long>(end + 1)) == '\n' ? SC_EOL_CRLF : SC_EOL_CR;
}

TLineList TScintillaEditor::Lines() const {
    const auto length = static_cast<std::size_t>(Send(SCI_GETLENGTH));
    if (length == 0)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(Send(SCI_GETCHARACTERPOINTER));
    std::string text(bytes, length);
    text += "\r\n";
    TLineList lines = TLineList::FromText(text);
    if (FOptions.TrimTrailingSpaces)
        lines.TrimTrailingBlanks();
    return lines;
}

std::string_view TScintillaEditor::Text() const {
    const auto length = static_cast<std::size_t>(Send(SCI_GETLENGTH));
    if (length == 0)
        return {};
    return {reinterpret_cast<const char *>(Send(SCI_GETCHARACTERPOINTER)), length};
}

std::size_t TScintillaEditor::SelectionStart() const { return static_cast<std::size_t>(Send(SCI_GETSELECTIONSTART)); }

std::size_t TScintillaEditor::SelectionEnd() const { return static_cast<std::size_t>(Send(SCI_GETSELECTIONEND)); }

std::size_t TScintillaEditor::CaretPosition() const { return static_cast<std::size_t>(Send(SCI_GETCURRENTPOS)); }

void TScintillaEditor::SetSelection(std::size_t anchor, std::size_t caret) {
    Send(SCI_SETSEL, static_cast<unsigned long>(anchor), static_cast<long>(caret));
}

void TScintillaEditor::ReplaceRange(std::size_t start, std::size_t end, std::string_view text) {
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(end));
    Send(SCI_REPLACETARGET, text.size(), reinterpret_cast<long>(text.data()));
    Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(start + text.size()));
    Send(SCI_ENDUNDOACTION);
}

int TScintillaEditor::LineOfPosition(long position) const {
    return static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))) + 1;
}

void TScintillaEditor::BeginQuietChanges() {
    if (FQuietDepth++ == 0) {
        FQuietFirstChange = LONG_MAX;
        Send(SCI_SETMODEVENTMASK, kQuietEvents);
    }
}

void TScintillaEditor::EndQuietChanges() {
    if (FQuietDepth == 0 || --FQuietDepth > 0)
        return;
    PassQuietEditToLexer();
    Send(SCI_SETMODEVENTMASK, kChangeEvents);
    FitLineNumberMargin();  // lines added while quiet were not reported
    if (FQuietFirstChange != LONG_MAX && OnTextChanged)
        OnTextChanged(LineOfPosition(FQuietFirstChange));
}

// What the lexer is told after a change it was not shown: an edit within
// one line restyles only around itself.
void TScintillaEditor::PassQuietEditToLexer() {
    if (FQuietEdit && FLexer && Send(SCI_GETLINECOUNT) == FQuietEdit->LinesBefore)
        FLexer->LineEdited(FQuietEdit->Position, FQuietEdit->Length, FQuietEdit->Inserted);
    FQuietEdit.reset();
}

void TScintillaEditor::BeginUndoGroup() {
    BeginQuietChanges();
    Send(SCI_BEGINUNDOACTION);
}

void TScintillaEditor::EndUndoGroup() {
    Send(SCI_ENDUNDOACTION);
    EndQuietChanges();
}

// Undoing a group takes back all its changes at once: they are reported once too.
void TScintillaEditor::Undo() {
    BeginQuietChanges();
    undo();
    EndQuietChanges();
}

void TScintillaEditor::Redo() {
    BeginQuietChanges();
    redo();
    EndQuietChanges();
}

int TScintillaEditor::CaretLine() const {
    return LineOfPosition(Send(SCI_GETCURRENTPOS));
}

int TScintillaEditor::CaretColumn() const {
    return static_cast<int>(Send(SCI_GETCOLUMN, static_cast<unsigned long>(Send(SCI_GETCURRENTPOS)))) + 1;
}

void TScintillaEditor::SetCaret(int line, int column) {
    const long position = Send(SCI_FINDCOLUMN, static_cast<unsigned long>(std::max(0, line - 1)), std::max(0, column - 1));
    Send(SCI_GOTOPOS, static_cast<unsigned long>(position));
    ReportCaret();  // now, not at the next paint: what the caller does next may depend on it
}

// The editor control reports a caret move when it next updates its view;
// a move reported already is not reported twice.
void TScintillaEditor::ReportCaret() {
    const long position = Send(SCI_GETCURRENTPOS);
    if (FLoading || position == FReportedCaret)
        return;
    FReportedCaret = position;
    if (OnStatusChanged)
        OnStatusChanged();
}

TSelectionMode TScintillaEditor::SelectionMode() const {
    return Send(SCI_GETSELECTIONMODE) == SC_SEL_RECTANGLE ? smColumn : smNormal;
}

void TScintillaEditor::SetSelectionMode(TSelectionMode mode) {
    Send(SCI_SETSELECTIONMODE, mode == smColumn ? SC_SEL_RECTANGLE : SC_SEL_STREAM);
}

void TScintillaEditor::ReplaceSelection(std::string_view text) {
    const std::string bytes(text);
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_REPLACESEL, 0, reinterpret_cast<long>(bytes.c_str()));
    Send(SCI_ENDUNDOACTION);
}

std::string TScintillaEditor::WordAtCaret() const {
    const long position = Send(SCI_GETCURRENTPOS);
    const long start = Send(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(position), 1);
    const long end = Send(SCI_WORDENDPOSITION, static_cast<unsigned long>(position), 1);
    const auto *bytes = reinterpret_cast<const char *>(Send(SCI_GETCHARACTERPOINTER));
    return std::string(bytes + start, static_cast<std::size_t>(end - start));
}

void TScintillaEditor::SetBookmark(int number, int column, int line) {
    if (number < 0 || number > 9)
        return;
    markerDeleteAll(number);
    markerAdd(line - 1, number);
    FBookmarkColumns[number] = column;
}

void TScintillaEditor::GotoBookmark(int number) {
    if (number < 0 || number > 9)
        return;
    const int line = markerFindNext(0, 1 << number);
    if (line >= 0)
        SetCaret(line + 1, FBookmarkColumns.count(number) ? FBookmarkColumns[number] : 1);
}

void TScintillaEditor::SetHighlighter(TSynCustomHighlighter *highlighter) {
    setLexer(nullptr);
    FLexer.reset();
    if (!highlighter)
        return;
    FLexer = std::make_unique<TSynLexer>(*highlighter, this);
    FLexer->SetBaseFont(QFont(QString::fromStdString(FOptions.FontName), FOptions.FontSize));
    connect(FLexer.get(), &TSynLexer::ColouringProgress, this, &TScintillaEditor::ColouringProgress);
    setLexer(FLexer.get());
}

void TScintillaEditor::Restyle() {
    if (FLexer)
        FLexer->Restyle();
}

void TScintillaEditor::showEvent(QShowEvent *event) {
    QsciScintilla::showEvent(event);
    if (FLexer)
        FLexer->ResumeBackground();
}

// Options that did not change change nothing: opening a document applies the
// options to every open editor.
void TScintillaEditor::ApplyOptions(const TSynEditOptions &options) {
    if (FOptionsApplied && options == FOptions)
        return;
    FOptionsApplied = true;
    FOptions = options;
    if (!options.CheckSyntaxWhileTyping)
        FFindings->Clear();
    setIndentationsUseTabs(!options.TabsToSpaces);
    setAutoIndent(options.AutoIndent);
    viewport()->setAcceptDrops(options.DragDropEditing);
    Send(SCI_SETENDATLASTLINE, options.ScrollPastEof ? 0 : 1);
    Send(SCI_SETVIRTUALSPACEOPTIONS, options.ScrollPastEol ? SCVS_USERACCESSIBLE : SCVS_NONE);
    setMarginLineNumbers(0, options.ShowLineNumbers);
    Send(SCI_SETHSCROLLBAR, options.ShowScrollBars ? 1 : 0);
    setVerticalScrollBarPolicy(options.ShowScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QFont font(QString::fromStdString(options.FontName), options.FontSize);
    setFont(font);
    setMarginsFont(font);
    if (FLexer)
        FLexer->SetBaseFont(font);
    FMarginDigits = -1;  // the font may have changed
    FitLineNumberMargin();
}

// The line number margin holds the largest line number and a digit to spare, at least six digits' width.
void TScintillaEditor::FitLineNumberMargin() {
    int digits = 0;
    if (FOptions.ShowLineNumbers)
        for (int count = std::max(lines(), 99999); count > 0; count /= 10)
            ++digits;
    if (digits == FMarginDigits)
        return;
    FMarginDigits = digits;
    setMarginWidth(0, digits ? QString(digits + 1, QLatin1Char('0')) : QString());
}

bool TScintillaEditor::SetFocus() {
    setFocus();
    return hasFocus();
}

void TScintillaEditor::Repaint() {
    RefreshLineColours();
    update();
}

void TScintillaEditor::ShowFindings(const std::vector<TLineFinding> &findings) { FFindings->Show(findings); }

int TScintillaEditor::MarkerForColour(TColor colour) {
    if (const auto known = FColourMarkers.find(colour); known != FColourMarkers.end())
        return known->second;
    const int marker = kFirstColourMarker + static_cast<int>(FColourMarkers.size());
    if (marker > kLastColourMarker)
        return -1;
    markerDefine(QsciScintilla::Background, marker);
    setMarkerBackgroundColor(ToQColor(colour), marker);
    FColourMarkers[colour] = marker;
    return marker;
}

// Every line with a background of its own gets a marker of that colour,
// wherever the view stands.
void TScintillaEditor::RefreshLineColours() {
    for (const auto &[line, handle] : FColouredLines)
        markerDeleteHandle(handle);
    FColouredLines.clear();
    if (!OnLineColours)
        return;
    for (const auto &[line, colour] : OnLineColours())
        if (const int marker = MarkerForColour(colour); marker >= 0 && line >= 1 && line <= lines())
            FColouredLines.emplace_back(line - 1, markerAdd(line - 1, marker));
}

void TScintillaEditor::ReleaseKeys(const QList<QKeySequence> &keys) {
    for (const QKeySequence &sequence : keys) {
        if (sequence.isEmpty())
            continue;
        const int key = sequence[0].toCombined();
        for (QsciCommand *command : standardCommands()->commands()) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}

void TScintillaEditor::paintEvent(QPaintEvent *event) {
    QsciScintilla::paintEvent(event);
    DrawCodePageGlyphs(event->region());
}

// The editor control draws 8-bit text as Latin-1, where bytes 0x80-0x9F are
// invisible control characters; it leaves their cells blank. Their
// Windows-1252 characters (the euro sign, quotation marks, dashes, ...) are
// drawn into those cells, in the style's font and colour.
void TScintillaEditor::DrawCodePageGlyphs(const QRegion &region) {
    int textLeft = static_cast<int>(Send(SCI_GETMARGINLEFT));
    for (long margin = 0, margins = Send(SCI_GETMARGINS); margin < margins; ++margin)
        textLeft += static_cast<int>(Send(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin)));
    const int right = viewport()->width() - static_cast<int>(Send(SCI_GETMARGINRIGHT));
    const QRegion clip = region.intersected(QRect(textLeft, 0, right - textLeft, viewport()->height()));
    if (clip.isEmpty())
        return;
    std::optional<QPainter> painter;
    const long firstVisible = Send(SCI_GETFIRSTVISIBLELINE);
    const long firstLine = Send(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible));
    const long lastLine = std::min(
        Send(SCI_GETLINECOUNT) - 1,
        Send(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible + Send(SCI_LINESONSCREEN) + 1)));
    const long selectionStart = Send(SCI_GETSELECTIONSTART);
    const long selectionEnd = Send(SCI_GETSELECTIONEND);
    for (long line = firstLine; line <= lastLine; ++line) {
        const long lineStart = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long lineEnd = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (lineEnd <= lineStart)
            continue;
        // Only the part of the line in view: a line may be megabytes long.
        const int y = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, lineStart));
        const long from = std::max(lineStart, Send(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(textLeft), y) - 1);
        const long to = std::min(lineEnd, Send(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(right), y) + 1);
        if (to <= from)
            continue;
        const auto *bytes = reinterpret_cast<const unsigned char *>(
            Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
        for (long at = from; at < to; ++at) {
            const unsigned char byte = bytes[at - from];
            const char32_t character = Cp1252ToUnicode(byte);
            if (byte < 0x80 || byte > 0x9F || character == byte)
                continue;  // drawn by the control, or undefined in the code page
            if (!painter) {
                painter.emplace(viewport());
                painter->setClipRegion(clip);
            }
            const int style = static_cast<int>(Send(SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
            const QFont font = StyleFont(style);
            const bool selected = at >= selectionStart && at < selectionEnd;
            painter->setFont(font);
            painter->setPen(selected ? palette().color(QPalette::HighlightedText)
                                     : ToQColor(static_cast<TColor>(Send(SCI_STYLEGETFORE, static_cast<unsigned long>(style)))));
            const int x = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, at));
            const int top = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, at));
            const int baseline = top + textHeight(static_cast<int>(line)) - QFontMetrics(font).descent() - 1;
            painter->drawText(QPoint(x, baseline), QString(QChar(static_cast<char16_t>(character))));
        }
    }
}

QFont TScintillaEditor::StyleFont(int style) const {
    char face[128] = {};
    Send(SCI_STYLEGETFONT, static_cast<unsigned long>(style), reinterpret_cast<long>(face));
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(static_cast<double>(Send(SCI_STYLEGETSIZEFRACTIONAL, static_cast<unsigned long>(style))) /
                       static_cast<int>(SC_FONT_SIZE_MULTIPLIER));
    font.setBold(Send(SCI_STYLEGETBOLD, static_cast<unsigned long>(style)) != 0);
    font.setItalic(Send(SCI_STYLEGETITALIC, static_cast<unsigned long>(style)) != 0);
    return font;
}

// Ctrl+Space asks for completion and Ctrl+F1 for help on the word at the
// caret. Tab with smart tabs moves to where the next word of the line above
// starts, seen from the caret's column; tabs count as the columns they fill
// on both lines.
void TScintillaEditor::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Space) {
        if (OnCompletionRequest)
            OnCompletionRequest();
        return;
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_F1) {
        if (OnContextHelp)
            OnContextHelp(WordAtCaret());
        return;
    }
    if (FOptions.SmartTabs && event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        const long caret = Send(SCI_GETCURRENTPOS);
        const long line = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
        const int column = static_cast<int>(Send(SCI_GETCOLUMN, static_cast<unsigned long>(caret)));
        if (line > 0) {
            const int target = NextWordColumn(LineBytes(line - 1), column, static_cast<int>(Send(SCI_GETTABWIDTH)));
            if (target > column) {
                ReplaceSelection(std::string(static_cast<std::size_t>(target - column), ' '));
                return;
            }
        }
    }
    // The control's accessibility layer counts the characters from the start
    // of the text for every change it is told of: near the end of a large
    // file that was most of a keystroke's time. Unless an assistive tool
    // listens, a keystroke's changes are reported once, quietly.
    const bool quiet = !AssistiveToolListens();
    if (quiet)
        BeginQuietChanges();
    QsciScintilla::keyPressEvent(event);
    if (quiet)
        EndQuietChanges();
    // Insert toggles overwrite without moving the caret, which the editor does not report.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && OnStatusChanged)
        OnStatusChanged();
}

std::string_view TScintillaEditor::LineBytes(long line) const {
    const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (end <= start)
        return {};
    return {reinterpret_cast<const char *>(Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)),
            static_cast<std::size_t>(end - start)};
}
