/*
 * Keeps the text as one string with CR LF between lines, plus anchor and caret offsets into it.
 * Every edit goes through ReplaceRange, which saves a snapshot of the whole text for undo, puts
 * the caret right after the inserted text and reports the first changed line through
 * OnTextChanged. Undo groups nest: inside one, only the first edit saves a snapshot, and the line
 * reports merge into one call with the smallest line when the outermost group ends. Undo and Redo
 * swap whole snapshots. The public fields hold what was set or asked, for tests to read back.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "Editor.h"
#include "EditorOptions.h"

// A plain in-memory editor for tests and benchmarks of the logic above the
// editor interface: it keeps the text as the editor control does (CR LF
// between lines), a selection, and the states the workspace sets, and
// records what was asked of it. Columns count bytes (tabs are not
// expanded). TypeText stands for the user typing at the caret.
class TMemoryEditor : public TEditor {
public:
    std::string EditorName;
    TSelectionMode Mode = smNormal;
    TSynCustomHighlighter *Highlighter = nullptr;
    TSynEditOptions Options;
    bool Visible = false;
    bool Focused = false;
    bool AcceptsFocus = true;
    int Repaints = 0;
    std::map<int, std::pair<int, int>> Bookmarks;
    std::string Clipboard;
    std::string LoadError;  // when set, loading a file fails with this reason

    void SetName(std::string name) override { EditorName = std::move(name); }
    std::string Name() const override { return EditorName; }
    // One trailing CR LF is removed, so breaks appear only between lines; a load also collapses
    // the selection to the start and empties both undo stacks.
    void SetLines(TLineList lines) override {
        FText = lines.TakeText();
        if (FText.ends_with("\r\n"))
            FText.resize(FText.size() - 2);
        FAnchor = FCaret = 0;
        FUndo.clear();
        FRedo.clear();
    }
    // Every line the editor shows, a last empty one included.
    TLineList Lines() const override { return FText.empty() ? TLineList() : TLineList::FromText(FText + "\r\n"); }
    // With LoadError set, loading fails with that reason and no file is read; a file holding a NUL
    // byte is kept as raw bytes rather than split into lines, and HoldsNul tells the caller so.
    TLoadResult LoadFile(const std::string &path) override {
        if (!LoadError.empty())
            return TLoadResult{{false, LoadError}, false};
        std::string bytes;
        TLoadResult read{ReadFileBytes(path, bytes), false};
        if (!read)
            return read;
        read.HoldsNul = bytes.find('\0') != std::string::npos;
        // SetLines runs for NUL files too, so the selection and undo stacks are reset before the
        // raw bytes replace the text.
        SetLines(read.HoldsNul ? TLineList() : TLineList::FromText(bytes));
        if (read.HoldsNul)
            FText = std::move(bytes);
        return read;
    }

    std::string_view Text() const override { return FText; }
    std::size_t SelectionStart() const override { return std::min(FAnchor, FCaret); }
    std::size_t SelectionEnd() const override { return std::max(FAnchor, FCaret); }
    std::size_t CaretPosition() const override { return FCaret; }
    // Both ends are clamped to the text's length; every call counts as a status change, which is
    // what tests count as moves of the selection.
    void SetSelection(std::size_t anchor, std::size_t caret) override {
        FAnchor = std::min(anchor, FText.size());
        FCaret = std::min(caret, FText.size());
        if (OnStatusChanged)
            OnStatusChanged();
    }
    // start is clamped to the text and end to [start, size], so a reversed range becomes an
    // insertion at start. Outside a group each call saves a snapshot and empties redo; inside one,
    // FGroupSaved lets only the first call do so, so three replacements in one group leave one
    // undo step.
    void ReplaceRange(std::size_t start, std::size_t end, std::string_view text) override {
        start = std::min(start, FText.size());
        end = std::clamp(end, start, FText.size());
        if (FGroupDepth == 0 || !FGroupSaved) {
            FUndo.push_back(FText);
            FRedo.clear();
            FGroupSaved = FGroupDepth > 0;
        }
        FText.replace(start, end - start, text);
        // The selection collapses right after the inserted text, where the search tests expect the
        // caret after a replacement.
        FAnchor = FCaret = start + text.size();
        ++Changes;
        // Inside a group the line report waits; only the smallest changed line is kept for
        // EndUndoGroup.
        if (FGroupDepth > 0)
            FGroupFirstLine = std::min(FGroupFirstLine, LineOf(start));
        else if (OnTextChanged)
            OnTextChanged(LineOf(start));
    }
    // Only the outermost Begin resets the group's state, so nested groups join the outer one.
    void BeginUndoGroup() override {
        if (FGroupDepth++ == 0) {
            FGroupSaved = false;
            FGroupFirstLine = INT_MAX;
        }
    }
    // An End with no open group is ignored; the merged line is reported once, when the depth
    // returns to 0, and only if an edit happened (INT_MAX means none).
    void EndUndoGroup() override {
        if (FGroupDepth == 0 || --FGroupDepth > 0)
            return;
        if (FGroupFirstLine != INT_MAX && OnTextChanged)
            OnTextChanged(FGroupFirstLine);
    }
    int Changes = 0;  // ReplaceRange calls
    std::size_t UndoSteps() const { return FUndo.size(); }

    int CaretLine() const override { return LineOf(FCaret); }
    // Columns start at 1 and count bytes from the start of the caret's line.
    int CaretColumn() const override { return static_cast<int>(FCaret - LineStart(CaretLine())) + 1; }
    void SetCaret(int line, int column) override {
        const std::size_t start = LineStart(std::max(1, line));
        const std::size_t at = std::min(start + static_cast<std::size_t>(std::max(0, column - 1)), LineEnd(start));
        SetSelection(at, at);
    }
    bool InsertMode() const override { return true; }
    TSelectionMode SelectionMode() const override { return Mode; }
    void SetSelectionMode(TSelectionMode mode) override { Mode = mode; }
    void ReplaceSelection(std::string_view text) override { ReplaceRange(SelectionStart(), SelectionEnd(), text); }
    // Scans both ways from the caret over letters, digits, underscores and dollars; between two
    // other characters it returns an empty string.
    std::string WordAtCaret() const override {
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
        std::size_t begin = FCaret;
        std::size_t end = FCaret;
        while (begin > 0 && word(FText[begin - 1]))
            --begin;
        while (end < FText.size() && word(FText[end]))
            ++end;
        return FText.substr(begin, end - begin);
    }

    void Undo() override { Swap(FUndo, FRedo); }
    void Redo() override { Swap(FRedo, FUndo); }
    // Copies before replacing, because ReplaceSelection collapses the selection.
    void Cut() override {
        Copy();
        ReplaceSelection("");
    }
    void Copy() override { Clipboard = FText.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
    void Paste() override { ReplaceSelection(Clipboard); }
    // Stored as {line, column}, the reverse of the argument order; GotoBookmark ignores numbers
    // never set.
    void SetBookmark(int number, int column, int line) override { Bookmarks[number] = {line, column}; }
    void GotoBookmark(int number) override {
        if (const auto at = Bookmarks.find(number); at != Bookmarks.end())
            SetCaret(at->second.first, at->second.second);
    }

    void SetHighlighter(TSynCustomHighlighter *highlighter) override { Highlighter = highlighter; }
    void ApplyOptions(const TSynEditOptions &options) override { Options = options; }
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
    // Focus is taken only when AcceptsFocus allows it, so a test can have an editor refuse focus.
    bool SetFocus() override { return Focused = AcceptsFocus; }
    bool HasFocus() const override { return Focused; }
    void Repaint() override { ++Repaints; }
    void ShowFindings(const std::vector<TLineFinding> &findings) override { Findings = findings; }
    std::vector<TLineFinding> Findings;  // as last shown

    // The user types text at the caret.
    void TypeText(std::string_view text) { ReplaceSelection(text); }

private:
    // The line (from 1) holding position.
    int LineOf(std::size_t position) const {
        const std::string_view before = std::string_view(FText).substr(0, std::min(position, FText.size()));
        int line = 1;
        for (std::size_t at = before.find("\r\n"); at != std::string_view::npos; at = before.find("\r\n", at + 2))
            ++line;
        return line;
    }
    // Walks the breaks to the line's first byte; a line past the last gives the last line's start.
    std::size_t LineStart(int line) const {
        std::size_t at = 0;
        for (int l = 1; l < line; ++l) {
            const std::size_t brk = FText.find("\r\n", at);
            if (brk == std::string::npos)
                return at;
            at = brk + 2;
        }
        return at;
    }
    // find gives npos on the last line, which min turns into the text's size.
    std::size_t LineEnd(std::size_t start) const { return std::min(FText.find("\r\n", start), FText.size()); }
    void Swap(std::vector<std::string> &from, std::vector<std::string> &to) {
        if (from.empty())
            return;
        to.push_back(FText);
        FText = std::move(from.back());
        from.pop_back();
        FAnchor = FCaret = std::min(FCaret, FText.size());
        if (OnTextChanged)
            OnTextChanged(1);
    }

    std::string FText;
    std::size_t FAnchor = 0;
    std::size_t FCaret = 0;
    // Snapshots of the whole text, the latest at the back.
    std::vector<std::string> FUndo, FRedo;
    int FGroupDepth = 0;
    // Whether the open group has already saved its snapshot.
    bool FGroupSaved = false;
    int FGroupFirstLine = INT_MAX;  // of the changes in the open group
};

class TMemoryEditorFactory : public TEditorFactory {
public:
    // Pointers that do not own; they stay valid only while the editors handed out by CreateEditor
    // live.
    std::vector<TMemoryEditor *> Created;
    std::string LoadError;  // given to every editor created
    std::unique_ptr<TEditor> CreateEditor() override {
        auto editor = std::make_unique<TMemoryEditor>();
        editor->LoadError = LoadError;
        Created.push_back(editor.get());
        return editor;
    }
};
