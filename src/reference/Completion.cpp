/*
 * Helpers for name completion: finding the word left of the caret, picking the names that begin
 * with it, and splitting a display string into bold and regular title runs.
 */
#include "Completion.h"

#include "AsciiCase.h"

bool IsEndOfTokenChar(char c) { return c != '\0' && kEndOfTokenChars.find(c) != std::string_view::npos; }

std::size_t CompletionWordStart(std::string_view leftOfCaret) {
    std::size_t start = leftOfCaret.size();
    while (start > 0) {
        const char c = leftOfCaret[start - 1];
        // "foo (bar" stops at the "(" and returns 5, so the word is "bar"; an empty text returns
        // 0.
        if (static_cast<unsigned char>(c) <= 32 || IsEndOfTokenChar(c))
            break;
        --start;
    }
    return start;
}

std::vector<int> FilterNames(const std::vector<std::string> &names, std::string_view word) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (StartsWithNoCase(names[i], word))
            shown.push_back(static_cast<int>(i));
    return shown;
}

std::vector<TTitleRun> TitleRuns(std::string_view display) {
    std::vector<TTitleRun> runs;
    bool bold = true;
    for (const char c : display) {
        if (c == '\x0e' || c == '\x0f') {
            // Character 14, "a", character 15, " x" gives "a" in regular weight and then " x" in
            // bold.
            bold = c == '\x0f';
            continue;
        }
        if (runs.empty() || runs.back().Bold != bold)
            runs.push_back({std::string(), bold});
        runs.back().Text += c;
    }
    return runs;
}
