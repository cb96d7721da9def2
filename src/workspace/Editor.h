#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Colors.h"
#include "FileIO.h"
#include "LineList.h"

class TSynCustomHighlighter;
struct TSynEditOptions;

enum TSelectionMode { smNormal, smColumn };

// What the check while typing found on one line of a document.
struct TLineFinding {
    int Line = 0;      // from 1
    uint8_t Kind = 0;  // the most severe of the line's diagnostics: 1 error, 2 warning
    std::string Text;  // the line's messages, one a line

    bool operator==(const TLineFinding &) const = default;
};

// The outcome of loading a file into an editor.
struct TLoadResult : TFileResult {
    // The file holds NUL bytes: it is binary data, taken in byte for byte
    // (its own line breaks included), so that Text() gives the file back.
    bool HoldsNul = false;
};

// What the workspace, the references, the search and printing need of one
// document's text editor. The program implements it over the editor control;
// tests use a plain in-memory one. Text is 8-bit; lines and columns count
// from 1. The primitives below work on the text as the editor holds it:
// bytes, the lines separated by CR LF and no break after the last line,
// positions counted in bytes from 0.
class TEditor {
public:
    virtual ~TEditor() = default;

    virtual void SetName(std::string name) = 0;
    virtual std::string Name() const = 0;

    // Replaces the whole text; this is loading, not a change by the user, so
    // no text-changed notification follows.
    virtual void SetLines(TLineList lines) = 0;
    virtual TLineList Lines() const = 0;
    // Replaces the whole text by the file's (CR LF, LF or CR breaks), like
    // SetLines; a large file need not be held twice on the way. A file that
    // holds NUL bytes keeps every byte as it is.
    virtual TLoadResult LoadFile(const std::string &path) = 0;

    // The whole text; valid until the next change.
    virtual std::string_view Text() const = 0;
    // The selection as positions, Start <= End; empty when nothing is selected.
    virtual std::size_t SelectionStart() const = 0;
    virtual std::size_t SelectionEnd() const = 0;
    // The caret's position: the end of the selection the user moves.
    virtual std::size_t CaretPosition() const = 0;
    // Selects from anchor to caret (equal for no selection) and scrolls the caret into view.
    virtual void SetSelection(std::size_t anchor, std::size_t caret) = 0;
    // Replaces the bytes from start to end by text, as a change by the user;
    // one undoable step unless inside an undo group. The caret then stands
    // after the new text, with nothing selected.
    virtual void ReplaceRange(std::size_t start, std::size_t end, std::string_view text) = 0;
    // Changes between Begin and End undo as one step, and are reported once,
    // at the outermost End, with the first line they touched.
    virtual void BeginUndoGroup() = 0;
    virtual void EndUndoGroup() = 0;

    virtual int CaretLine() const = 0;
    virtual int CaretColumn() const = 0;
    virtual void SetCaret(int line, int column) = 0;
    virtual bool InsertMode() const = 0;
    virtual TSelectionMode SelectionMode() const = 0;
    virtual void SetSelectionMode(TSelectionMode mode) = 0;
    // Replaces the selection (or inserts at the caret) as one undoable step.
    virtual void ReplaceSelection(std::string_view text) = 0;
    // The identifier around the caret.
    virtual std::string WordAtCaret() const = 0;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    // Bookmarks 0 to 9.
    virtual void SetBookmark(int number, int column, int line) = 0;
    virtual void GotoBookmark(int number) = 0;

    // The highlighter is owned by the document; nullptr for none.
    virtual void SetHighlighter(TSynCustomHighlighter *highlighter) = 0;
    virtual void ApplyOptions(const TSynEditOptions &options) = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // False when the editor cannot take the keyboard focus now.
    virtual bool SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void Repaint() = 0;
    // Marks the lines of findings (a squiggle under the text, a glyph in the
    // gutter, the text on hover), replacing the marks shown before; an empty
    // list removes them. The marks move with the lines as the text is edited.
    virtual void ShowFindings(const std::vector<TLineFinding> &findings) = 0;

    // Notifications, set by the workspace.
    // A change by the user, with the first line (from 1) it touched.
    std::function<void(int firstLine)> OnTextChanged;
    std::function<void()> OnStatusChanged;  // caret moved, insert mode toggled
    // Asked at every repaint: the lines (from 1) with a background colour of their own.
    std::function<std::vector<std::pair<int, TColor>>()> OnLineColours;
    std::function<void(const std::string &word)> OnContextHelp;
};

// Creates the editor of a new document.
class TEditorFactory {
public:
    virtual ~TEditorFactory() = default;
    virtual std::unique_ptr<TEditor> CreateEditor() = 0;
};
