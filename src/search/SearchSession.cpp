/*
 * Runs the search window's commands on the editor through SearchReplace, CountMatches and
 * SelectLastMatch. The dialog commands first take fresh options from the controls. FindNext,
 * FindBefore and ReplaceSelection reuse the kept FOptions, so they follow the last dialog command.
 * A text goes into the history before the search, so it is remembered even when nothing is found.
 */
#include "SearchSession.h"

#include <string>

#include "Editor.h"
#include "EditorSearch.h"
#include "Prompt.h"

namespace {

// The texts of the information boxes.
constexpr std::string_view kQuote = "'";
constexpr std::string_view kNotFound = " not found.";
constexpr std::string_view kFound = " occurences found.";      // sic: users know this text
constexpr std::string_view kReplaced = " occurences replaced.";  // sic

}  // namespace

bool TSearchSession::CanRun(std::string_view text) const { return FEditor && IsSearchable(text); }

void TSearchSession::ReportNotFound(std::string_view text) {
    // For the text abc this builds "'abc' not found.".
    std::string message(kQuote);
    message += text;
    message += kQuote;
    message += kNotFound;
    FPrompt.MessageBox(message, pkInformation, pbOK);
}

void TSearchSession::ReportCount(int count, std::string_view what) {
    FPrompt.MessageBox(std::to_string(count) + std::string(what), pkInformation, pbOK);
}

void TSearchSession::Search(std::string_view text, const TSearchControls &controls) {
    if (!CanRun(text))
        return;
    FFindHistory.Add(text);
    TakeOptions(controls);
    if (SearchReplace(*FEditor, text, {}, FOptions) == 0)
        ReportNotFound(text);
}

void TSearchSession::CountAll(std::string_view text, const TSearchControls &controls) {
    if (!CanRun(text))
        return;
    FFindHistory.Add(text);
    TakeOptions(controls);
    // Entire scope is added only for this call, so FOptions keeps the scope the controls asked
    // for.
    ReportCount(CountMatches(*FEditor, text, FOptions | ssoEntireScope), kFound);
}

bool TSearchSession::FindNext(std::string_view text) {
    if (!CanRun(text))
        return false;
    // Cleared first, so a wrap left from the last call does not restart every search at the
    // scope's edge.
    FOptions &= ~ssoEntireScope;
    if (SearchReplace(*FEditor, text, {}, FOptions) > 0)
        return true;
    // Wrap around silently: the whole scope from its start (its end when backwards).
    FOptions |= ssoEntireScope;
    return SearchReplace(*FEditor, text, {}, FOptions) > 0;
}

bool TSearchSession::FindBefore(std::string_view text) {
    // Flipping the bit twice restores the kept direction, even when FindNext has set entire scope
    // in between.
    FOptions ^= ssoBackwards;
    const bool found = FindNext(text);
    FOptions ^= ssoBackwards;
    return found;
}

bool TSearchSession::Start(std::string_view text, std::string_view replacement, const TSearchControls &controls) {
    if (!CanRun(text))
        return false;
    FFindHistory.Add(text);
    FReplaceHistory.Add(replacement);
    TakeOptions(controls);
    if (SearchReplace(*FEditor, text, {}, FOptions) > 0)
        return true;
    ReportNotFound(text);
    return false;
}

void TSearchSession::ReplaceAll(std::string_view text, std::string_view replacement, const TSearchControls &controls,
                                bool remember) {
    if (!CanRun(text))
        return;
    if (remember) {
        FFindHistory.Add(text);
        FReplaceHistory.Add(replacement);
    }
    TakeOptions(controls);
    // The replace bits go only into this call. FOptions never holds them, so a later FindNext only
    // selects.
    const int replaced = SearchReplace(*FEditor, text, replacement, FOptions | ssoReplace | ssoReplaceAll);
    if (replaced > 0)
        ReportCount(replaced, kReplaced);
    else
        ReportNotFound(text);
}

void TSearchSession::ReplaceSelection(std::string_view text, std::string_view replacement) {
    if (!FEditor)
        return;
    // An empty selection is no match: replacing it would insert the text again
    // after the last match was replaced.
    if (FEditor->SelectionStart() != FEditor->SelectionEnd())
        FEditor->ReplaceSelection(replacement);
    // FindNext checks the search text itself, so with an unsearchable text the replacement still
    // happens but nothing new is selected.
    FindNext(text);
}

void TSearchSession::Last(std::string_view text, const TSearchControls &controls) {
    if (!CanRun(text))
        return;
    TakeOptions(controls);
    // Entire scope is removed, so the stepping starts at the caret even when the controls ask for
    // the top of the file.
    SelectLastMatch(*FEditor, text, FOptions & ~ssoEntireScope);
}
