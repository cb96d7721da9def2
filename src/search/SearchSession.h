#pragma once

#include <string_view>

#include "SearchHistory.h"
#include "SearchOptions.h"

class TEditor;
class TPrompt;

// What one search window keeps while the program runs — its option set, the
// editor it works on and the histories of its drop-down lists — and the
// steps its buttons and commands run. The window passes the texts its boxes
// hold at the moment and the state of its option controls; every step with a
// search text that is not searchable (IsSearchable), or without an editor,
// does nothing at all. Not finding anything is told through the prompt only
// where the step says so.
class TSearchSession {
public:
    explicit TSearchSession(TPrompt &prompt) : FPrompt(prompt) {}

    // nullptr when the window has no editor to work on.
    TEditor *Editor() const { return FEditor; }
    void SetEditor(TEditor *editor) { FEditor = editor; }
    TSynSearchOptions Options() const { return FOptions; }
    const TSearchHistory &FindHistory() const { return FFindHistory; }
    const TSearchHistory &ReplaceHistory() const { return FReplaceHistory; }
    void TakeOptions(const TSearchControls &controls) { FOptions = OptionsFromControls(controls); }
    // False when a step with this search text does nothing at all.
    bool CanRun(std::string_view text) const;

    // The search dialog's "Search": remembers the text, takes the options and
    // searches once; tells when nothing was found.
    void Search(std::string_view text, const TSearchControls &controls);
    // "Count All": the matches in the whole scope, told as a count; the
    // editor's caret and selection stay as they were.
    void CountAll(std::string_view text, const TSearchControls &controls);
    // From the caret with the kept options; when nothing is found there, once
    // more through the whole scope (entire scope then stays in the kept
    // options). Silent; true when a match is selected.
    bool FindNext(std::string_view text);
    // FindNext in the other direction; the kept direction is not changed.
    bool FindBefore(std::string_view text);

    // The replace dialog's "Start": remembers both texts, takes the options and
    // searches once without replacing; true when a match is selected, else
    // tells that nothing was found.
    bool Start(std::string_view text, std::string_view replacement, const TSearchControls &controls);
    // "Replace All": takes the options and replaces every match in the scope
    // as one undo step; tells how many, or that nothing was found. The dialog's
    // button remembers both texts; the replace bar's does not.
    void ReplaceAll(std::string_view text, std::string_view replacement, const TSearchControls &controls,
                    bool remember);
    // The replace bar's "Replace": replaces what is selected, whatever it
    // holds, then FindNext. With nothing selected nothing is inserted.
    void ReplaceSelection(std::string_view text, std::string_view replacement);
    // The replace bar's "Last": steps from the caret through the matches the
    // options reach and selects the last one. Silent.
    void Last(std::string_view text, const TSearchControls &controls);

private:
    void ReportNotFound(std::string_view text);
    void ReportCount(int count, std::string_view what);

    TPrompt &FPrompt;
    TEditor *FEditor = nullptr;
    TSynSearchOptions FOptions = 0;
    TSearchHistory FFindHistory;
    TSearchHistory FReplaceHistory;
};
