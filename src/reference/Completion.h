#pragma once

#include <string>
#include <string_view>
#include <vector>

// What code completion of command names needs beside the widget: the word
// being typed, the names that fit it, and the runs of the popup's title.

// Characters that end a token: typing one completes with the selected name.
inline constexpr std::string_view kEndOfTokenChars = "()[].";
bool IsEndOfTokenChar(char c);

// Where the word being typed starts in the text left of the caret: after the
// last character with a code up to 32 or end-of-token character.
std::size_t CompletionWordStart(std::string_view leftOfCaret);

// The indices of the names that begin with word, letters compared without
// regard to case, in list order.
std::vector<int> FilterNames(const std::vector<std::string> &names, std::string_view word);

// A piece of the popup's title in one weight.
struct TTitleRun {
    std::string Text;
    bool Bold;
    bool operator==(const TTitleRun &) const = default;
};
// A command's display string as the title draws it: bold, character 14
// switching to regular weight and character 15 back to bold; the two markers
// are not drawn. So the name is bold and its operands regular.
std::vector<TTitleRun> TitleRuns(std::string_view display);
