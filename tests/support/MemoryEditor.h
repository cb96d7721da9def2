#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "Editor.h"
#include "EditorOptions.h"

// A plain in-memory editor for tests and benchmarks of the workspace: it keeps
// the lines, the caret, a one-line selection and the states the workspace
// sets, and records what was asked of it. TypeText stands for the user typing.
class TMemoryEditor : public TEditor {
public:
    std::string EditorName;
    TLineList Text;
    int Line = 1;
    int Column = 1;
    int SelectionLength = 0;  // selected bytes from the caret, on the caret line
    TSelectionMode Mode = smNormal;
    TSynCustomHighlighter *Highlighter = nullptr;
    TSynEditOptions Options;
    bool Visible = false;
    bool Focused = false;
    bool AcceptsFocus = true;
    int Repaints = 0;
    std::map<int, std::pair<int, int>> Bookmarks;
    std::vector<TLineList> UndoStack, RedoStack;
    std::string Clipboard;

    void SetName(std::string name) override { EditorName = std::move(name); }
    std::string Name() const override { return EditorName; }
    void SetLines(TLineList lines) override {
        Text = std::move(lines);
        Line = Column = 1;
        SelectionLength = 0;
    }
    TLineList Lines() const override { return Text; }
    TFileResult LoadFile(const std::string &path) override {
        std::string bytes;
        TFileResult read = ReadFileBytes(path, bytes);
        if (read)
            SetLines(TLineList::FromText(bytes));
        return read;
    }

    int CaretLine() const override { return Line; }
    int CaretColumn() const override { return Column; }
    void SetCaret(int line, int column) override {
        Line = std::max(1, line);
        Column = std::max(1, column);
        SelectionLength = 0;
        if (OnStatusChanged)
            OnStatusChanged();
    }
    bool InsertMode() const override { return true; }
    TSelectionMode SelectionMode() const override { return Mode; }
    void SetSelectionMode(TSelectionMode mode) override { Mode = mode; }
    std::string SelectedText() const override {
        return std::string(CurrentLine().substr(std::min(CurrentLine().size(), Offset()), SelectionLength));
    }
    void ReplaceSelection(std::string_view text) override { Edit(text, SelectionLength); }
    std::string WordAtCaret() const override {
        const std::string_view line = CurrentLine();
        std::size_t begin = std::min(Offset(), line.size());
        std::size_t end = begin;
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
        while (begin > 0 && word(line[begin - 1]))
            --begin;
        while (end < line.size() && word(line[end]))
            ++end;
        return std::string(line.substr(begin, end - begin));
    }

    void Undo() override { Swap(UndoStack, RedoStack); }
    void Redo() override { Swap(RedoStack, UndoStack); }
    void Cut() override {
        Copy();
        ReplaceSelection("");
    }
    void Copy() override { Clipboard = SelectedText(); }
    void Paste() override { ReplaceSelection(Clipboard); }
    void SetBookmark(int number, int column, int line) override { Bookmarks[number] = {line, column}; }
    void GotoBookmark(int number) override {
        if (const auto at = Bookmarks.find(number); at != Bookmarks.end())
            SetCaret(at->second.first, at->second.second);
    }

    // Forward, case-insensitive unless ssoMatchCase, one match at a time.
    int Search(std::string_view text, std::string_view replacement, uint32_t options) override {
        const auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        const bool matchCase = options & ssoMatchCase;
        const std::string needle = matchCase ? std::string(text) : lower(std::string(text));
        for (int line = (options & ssoEntireScope) ? 1 : Line; line <= static_cast<int>(Text.Count()); ++line) {
            const std::string hay = matchCase ? std::string(Text[static_cast<std::size_t>(line - 1)])
                                              : lower(std::string(Text[static_cast<std::size_t>(line - 1)]));
            const std::size_t from = line == Line && !(options & ssoEntireScope) ? Offset() : 0;
            if (const std::size_t at = hay.find(needle, from); at != std::string::npos) {
                Line = line;
                Column = static_cast<int>(at) + 1;
                SelectionLength = static_cast<int>(text.size());
                if (options & ssoReplace)
                    ReplaceSelection(replacement);
                return 1;
            }
        }
        return 0;
    }

    void SetHighlighter(TSynCustomHighlighter *highlighter) override { Highlighter = highlighter; }
    void ApplyOptions(const TSynEditOptions &options) override { Options = options; }
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
    bool SetFocus() override { return Focused = AcceptsFocus; }
    bool HasFocus() const override { return Focused; }
    void Repaint() override { ++Repaints; }

    // The user types text at the caret.
    void TypeText(std::string_view text) { Edit(text, 0); }

private:
    std::string_view CurrentLine() const {
        return static_cast<std::size_t>(Line) <= Text.Count() ? Text[static_cast<std::size_t>(Line - 1)]
                                                              : std::string_view();
    }
    std::size_t Offset() const { return static_cast<std::size_t>(Column - 1); }

    void Edit(std::string_view text, int replaced) {
        UndoStack.push_back(Text);
        RedoStack.clear();
        std::vector<std::string> lines = Text.ToVector();
        while (lines.size() < static_cast<std::size_t>(Line))
            lines.emplace_back();
        std::string &line = lines[static_cast<std::size_t>(Line - 1)];
        const std::size_t at = std::min(Offset(), line.size());
        line.replace(at, static_cast<std::size_t>(replaced), text);
        Text.Clear();
        for (const std::string &l : lines)
            Text.Add(l);
        Column = static_cast<int>(at + text.size()) + 1;
        SelectionLength = 0;
        if (OnTextChanged)
            OnTextChanged();
    }
    void Swap(std::vector<TLineList> &from, std::vector<TLineList> &to) {
        if (from.empty())
            return;
        to.push_back(Text);
        Text = std::move(from.back());
        from.pop_back();
        if (OnTextChanged)
            OnTextChanged();
    }
};

class TMemoryEditorFactory : public TEditorFactory {
public:
    std::vector<TMemoryEditor *> Created;
    std::unique_ptr<TEditor> CreateEditor() override {
        auto editor = std::make_unique<TMemoryEditor>();
        Created.push_back(editor.get());
        return editor;
    }
};
