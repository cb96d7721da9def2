#pragma once

#include <Qsci/qsciscintilla.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Editor.h"
#include "EditorOptions.h"

class TFindingMarks;
class TSynLexer;

// A document's editor: QScintilla in 8-bit mode behind the workspace's
// editor interface. Text moves in and out as bytes, NUL included.
class TScintillaEditor : public QsciScintilla, public TEditor {
    Q_OBJECT
public:
    explicit TScintillaEditor(QWidget *parent = nullptr);
    ~TScintillaEditor() override;

    void SetName(std::string name) override { setObjectName(QString::fromStdString(name)); }
    std::string Name() const override { return objectName().toStdString(); }
    void SetLines(TLineList lines) override;
    TLineList Lines() const override;
    TLoadResult LoadFile(const std::string &path) override;

    std::string_view Text() const override;
    std::size_t SelectionStart() const override;
    std::size_t SelectionEnd() const override;
    std::size_t CaretPosition() const override;
    void SetSelection(std::size_t anchor, std::size_t caret) override;
    void ReplaceRange(std::size_t start, std::size_t end, std::string_view text) override;
    void BeginUndoGroup() override;
    void EndUndoGroup() override;

    int CaretLine() const override;
    int CaretColumn() const override;
    void SetCaret(int line, int column) override;
    bool InsertMode() const override { return !overwriteMode(); }
    TSelectionMode SelectionMode() const override;
    void SetSelectionMode(TSelectionMode mode) override;
    void ReplaceSelection(std::string_view text) override;
    std::string WordAtCaret() const override;

    void Undo() override;
    void Redo() override;
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void SetBookmark(int number, int column, int line) override;
    void GotoBookmark(int number) override;

    void SetHighlighter(TSynCustomHighlighter *highlighter) override;
    void ApplyOptions(const TSynEditOptions &options) override;
    void Show() override { show(); }
    void Hide() override { hide(); }
    bool SetFocus() override;
    bool HasFocus() const override { return hasFocus(); }
    void Repaint() override;
    void ShowFindings(const std::vector<TLineFinding> &findings) override;
    const TFindingMarks &FindingMarks() const { return *FFindings; }

    // The editor gives up its own bindings of these keys, so the window's
    // commands that use them get them even while the editor has the focus.
    void ReleaseKeys(const QList<QKeySequence> &keys);
    // The tokens may have changed everywhere (the command words grew): the
    // text is styled again, what is shown first.
    void Restyle();

    // Ctrl+Space: the window opens code completion where the document is a script.
    std::function<void()> OnCompletionRequest;

signals:
    // Of a colouring that runs longer than a moment in the background: the
    // share of the text coloured, 0-99, and 100 once it is done.
    void ColouringProgress(int percent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void ReportCaret();
    int LineOfPosition(long position) const;  // from 1
    // Until the outermost End, changes are not reported one by one; End
    // reports them once, with the first line they touched.
    void BeginQuietChanges();
    void EndQuietChanges();
    void PassQuietEditToLexer();
    // The bytes of a line (from 0) without its break; valid until the next change.
    std::string_view LineBytes(long line) const;
    void BeginLoading();
    void EndLoading();
    int EolModeOfFirstBreak() const;
    void DrawCodePageGlyphs(const QRegion &region);
    QFont StyleFont(int style) const;
    void RefreshLineColours();
    void FitLineNumberMargin();
    int MarkerForColour(TColor colour);

    std::unique_ptr<TSynLexer> FLexer;
    std::unique_ptr<TFindingMarks> FFindings;
    TSynEditOptions FOptions;
    bool FOptionsApplied = false;
    bool FLoading = false;
    long FReportedCaret = -1;
    int FQuietDepth = 0;
    long FQuietFirstChange = 0;  // the first position changed while quiet
    struct TQuietEdit {
        long Position, Length;
        bool Inserted;
        long LinesBefore;
    };
    std::optional<TQuietEdit> FQuietEdit;  // the last change made while quiet, not yet passed to the lexer
    int FMarginDigits = -1;
    std::map<int, int> FBookmarkColumns;
    std::map<TColor, int> FColourMarkers;  // background colour -> marker number
    std::vector<std::pair<int, int>> FColouredLines;  // line, marker handle
};
