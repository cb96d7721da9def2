#include "EditorSearch.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "Editor.h"
#include "SearchPattern.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

struct TRange {
    std::size_t Start;
    std::size_t End;
};

// Where a search with these options may find matches. includeSelection lets a
// search from the caret take in the selection instead of leaving it behind.
TRange SearchRange(const TEditor &editor, TSynSearchOptions options, bool includeSelection) {
    const std::size_t size = editor.Text().size();
    const std::size_t selectionStart = std::min(editor.SelectionStart(), size);
    const std::size_t selectionEnd = std::clamp(editor.SelectionEnd(), selectionStart, size);
    if (options & ssoSelectedOnly)
        return {selectionStart, selectionEnd};
    if (options & ssoEntireScope)
        return {0, size};
    if (options & ssoBackwards)
        return {0, includeSelection ? selectionEnd : selectionStart};
    return {includeSelection ? selectionStart : selectionEnd, size};
}

std::size_t FindIn(std::string_view text, const TSearchPattern &pattern, TRange range, bool backwards) {
    return backwards ? pattern.FindBackward(text, range.Start, range.End)
                     : pattern.FindForward(text, range.Start, range.End);
}

// Calls found with each match, one after the other: every next search starts
// where the last match left off, so the range shrinks and the loop ends.
int ForEachMatch(std::string_view text, const TSearchPattern &pattern, TRange range, bool backwards,
                 const std::function<void(std::size_t)> &found) {
    int count = 0;
    for (std::size_t at = FindIn(text, pattern, range, backwards); at != kNone;
         at = FindIn(text, pattern, range, backwards)) {
        ++count;
        found(at);
        if (backwards)
            range.End = at;
        else
            range.Start = at + pattern.Length();
    }
    return count;
}

// Replaces the matches (ascending starts) from the last to the first, so no
// position found in the old text moves before it is used, and sets the caret
// or selection that the replace-all leaves.
void ReplaceMatches(TEditor &editor, const std::vector<std::size_t> &matches, std::size_t length,
                    std::string_view replacement, TSynSearchOptions options, TRange scope) {
    // One undo step, reported to the document as one change.
    editor.BeginUndoGroup();
    for (auto at = matches.rbegin(); at != matches.rend(); ++at)
        editor.ReplaceRange(*at, *at + length, replacement);
    const std::size_t count = matches.size();
    if (options & ssoSelectedOnly) {
        editor.SetSelection(scope.Start, scope.End - count * length + count * replacement.size());
    } else if (options & ssoBackwards) {
        const std::size_t caret = matches.front() + replacement.size();
        editor.SetSelection(caret, caret);
    } else {
        // Every earlier replacement moved the last one by the difference in length.
        const std::size_t caret = matches.back() - (count - 1) * length + count * replacement.size();
        editor.SetSelection(caret, caret);
    }
    editor.EndUndoGroup();
}

}  // namespace

int SearchReplace(TEditor &editor, std::string_view find, std::string_view replacement, TSynSearchOptions options) {
    const TSearchPattern pattern(find, options & ssoMatchCase, options & ssoWholeWord);
    const bool backwards = options & ssoBackwards;
    const std::string_view text = editor.Text();
    if (!(options & ssoReplaceAll)) {
        const std::size_t at = FindIn(text, pattern, SearchRange(editor, options, false), backwards);
        if (at == kNone)
            return 0;
        if (options & ssoReplace)
            editor.ReplaceRange(at, at + pattern.Length(), replacement);
        else
            editor.SetSelection(at, at + pattern.Length());
        return 1;
    }
    const TRange scope = SearchRange(editor, options, true);
    std::vector<std::size_t> matches;
    ForEachMatch(text, pattern, scope, backwards, [&matches](std::size_t at) { matches.push_back(at); });
    if (matches.empty())
        return 0;
    if (backwards)
        std::reverse(matches.begin(), matches.end());
    ReplaceMatches(editor, matches, pattern.Length(), replacement, options, scope);
    return static_cast<int>(matches.size());
}

int CountMatches(const TEditor &editor, std::string_view find, TSynSearchOptions options) {
    const TSearchPattern pattern(find, options & ssoMatchCase, options & ssoWholeWord);
    return ForEachMatch(editor.Text(), pattern, SearchRange(editor, options, false), options & ssoBackwards,
                        [](std::size_t) {});
}

bool SelectLastMatch(TEditor &editor, std::string_view find, TSynSearchOptions options) {
    const TSearchPattern pattern(find, options & ssoMatchCase, options & ssoWholeWord);
    std::size_t last = kNone;
    ForEachMatch(editor.Text(), pattern, SearchRange(editor, options, false), options & ssoBackwards,
                 [&last](std::size_t at) { last = at; });
    if (last == kNone)
        return false;
    editor.SetSelection(last, last + pattern.Length());
    return true;
}
