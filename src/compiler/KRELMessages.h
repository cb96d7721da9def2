#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One compiler diagnostic. Line is 0-based in the source as the user sees it
// (comments included); the error list shows and jumps to Line + 1.
struct TKRELErrorMessage {
    int32_t Line = 0;
    uint8_t Kind = 0;  // 0 fatal, 1 error, 2 warning, 3 bug, 4 debug
    int32_t Code = 0;
    std::string Text;

    bool operator==(const TKRELErrorMessage &) const = default;
};

using TKRELErrorMessages = std::vector<TKRELErrorMessage>;

inline constexpr uint8_t mkError = 1;
inline constexpr uint8_t mkWarning = 2;

// Every diagnostic of the compiler and of the SQS label check; the texts live
// in one table (KRELMessages.cpp).
enum class TMessageId : uint8_t {
    miCommentNotClosed,
    miUnclosedStringLiteral,
    miUnexpectedBlockEnd,
    miUnclosedBlock,
    miIfWithoutCondition,
    miIfZeroLengthCondition,
    miIfWithoutBlock,
    miElseWithoutBlock,
    miForWithoutConditions,
    miForTooFewConditions,
    miForTooManyConditions,
    miForWithoutBlock,
    miWhileWithoutConditions,
    miWhileZeroLengthCondition,
    miWhileWithoutBlock,
    miNestedTooDeep,
    miCaseOnlyValues,
    miCaseVariableNotClosed,
    miCaseWithoutVariable,
    miCaseCharactersBetween,
    miCaseElseInList,
    miCaseWithoutConditions,
    miCaseWithoutBlock,
    miJumpToUndefinedLabel,
    miJumpLabelCaseDiffers,
    miLabelDefinedTwice,
};

struct TMessageDef {
    TMessageId Id;
    uint8_t Kind;
    int32_t Code;
    std::string_view Text;  // "%1" and "%2" stand for the arguments of MessageText
};

const TMessageDef &MessageDef(TMessageId id);
// The text of a diagnostic with every "%1" replaced by argument and every
// "%2" by second.
std::string MessageText(TMessageId id, std::string_view argument = {}, std::string_view second = {});
// The diagnostic id on line, with its kind, code and text.
TKRELErrorMessage MakeMessage(TMessageId id, int32_t line, std::string_view argument = {},
                              std::string_view second = {});

// The word for a kind in the error list: FATAL, ERROR, WARN, BUG, DEBUG.
std::string_view KindWord(uint8_t kind);
// One line of the error list: "[ERROR -1] test.krel(12): Unclosed Block".
// fileName is shown as given (the editor passes it without its folder).
std::string ErrorListLine(const TKRELErrorMessage &message, std::string_view fileName);
