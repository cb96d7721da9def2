#pragma once

#include <string_view>

#include "SearchOptions.h"

class TEditor;

// The search operation on a document's editor, built on the editor
// interface's primitives.
//
// The scope is the selection with ssoSelectedOnly (always searched whole, as
// a search from the caret inside it would start at its edge), otherwise the
// whole text. With ssoEntireScope a search runs through the whole scope;
// otherwise it starts at the caret and leaves the selection behind: forwards
// from the selection's end, backwards from its start. Matches never overlap
// the position a search starts from.
//
// find must not be empty.

// Without ssoReplaceAll: finds one match and selects it (the caret at its
// end), or with ssoReplace replaces it (the caret after the new text).
// With ssoReplaceAll: replaces every match in the scope, forwards or
// backwards, as one undo step with one change notification; a search from
// the caret includes a match that is selected. Matches are found in the text
// as it was, so a replacement that holds the search text is not searched
// again. Afterwards the caret stands after the last text replaced, or, with
// ssoSelectedOnly, the scope is selected again at its new length.
// Returns the number of matches found (1 or 0 for one match).
int SearchReplace(TEditor &editor, std::string_view find, std::string_view replacement, TSynSearchOptions options);

// The number of matches a search with these options would step through one
// after the other; the editor is not changed and its selection stays.
int CountMatches(const TEditor &editor, std::string_view find, TSynSearchOptions options);

// Steps through the matches a search with these options finds one after the
// other and selects the last of them; false (and nothing selected anew) when
// there is none.
bool SelectLastMatch(TEditor &editor, std::string_view find, TSynSearchOptions options);
