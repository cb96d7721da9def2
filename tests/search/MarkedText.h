#pragma once

#include <string>
#include <string_view>

#include "MemoryEditor.h"

// Texts with the selection written into them: "|" is the caret with nothing
// selected, "[" the anchor and "]" the caret of a selection.
inline void LoadMarked(TMemoryEditor &editor, std::string_view marked) {
    std::string text;
    std::size_t anchor = std::string::npos;
    std::size_t caret = 0;
    for (char c : marked) {
        if (c == '|')
            anchor = caret = text.size();
        else if (c == '[')
            anchor = text.size();
        else if (c == ']')
            caret = text.size();
        else
            text += c;
    }
    editor.SetLines(TLineList::FromText(text));
    editor.SetSelection(anchor == std::string::npos ? caret : anchor, caret);
}

inline std::string Marked(const TEditor &editor) {
    std::string text(editor.Text());
    const std::size_t start = editor.SelectionStart();
    const std::size_t end = editor.SelectionEnd();
    if (start == end)
        return text.insert(start, "|");
    const bool caretAtEnd = editor.CaretPosition() == end;
    text.insert(end, caretAtEnd ? "]" : "[");
    return text.insert(start, caretAtEnd ? "[" : "]");
}
