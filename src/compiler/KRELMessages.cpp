/*
 * Keeps one definition (id, kind, code, text) for every diagnostic, stored at the index of its
 * TMessageId, and builds messages from it. MessageDef finds an entry by using the id directly as
 * the array index, which the compile-time check below keeps correct. MessageText fills the "%1"
 * and "%2" placeholders. MakeMessage adds the kind, the code and a line number. ErrorListLine
 * turns a message into one line of the error list, with the line number shown 1-based.
 */
#include "KRELMessages.h"

#include <iterator>

namespace {

// The texts are what users have long seen in the error list, misspellings included.
constexpr TMessageDef kMessages[] = {
    {TMessageId::miCommentNotClosed, mkError, -1, "Comment not closed"},
    {TMessageId::miUnclosedStringLiteral, mkError, -1, "unclosed Stringliteral"},
    {TMessageId::miUnexpectedBlockEnd, mkError, -1, "Unexcepted Blockend"},
    {TMessageId::miUnclosedBlock, mkError, -1, "Unclosed Block"},
    {TMessageId::miIfWithoutCondition, mkError, -1, "if-construct without condition"},
    {TMessageId::miIfZeroLengthCondition, mkWarning, -2, "Warn: if-construct with zero-length condition"},
    {TMessageId::miIfWithoutBlock, mkError, -1, "if-construct without block"},
    {TMessageId::miElseWithoutBlock, mkError, -1, "else without block"},
    {TMessageId::miForWithoutConditions, mkError, -1, "for-construct without conditions"},
    {TMessageId::miForTooFewConditions, mkError, -1, "for-construct has only %1 conditions; need 3"},
    {TMessageId::miForTooManyConditions, mkWarning, -1, "for-construct has to many conditions"},
    {TMessageId::miForWithoutBlock, mkError, -1, "for-construct without block"},
    {TMessageId::miWhileWithoutConditions, mkError, -1, "while-construct without conditions"},
    {TMessageId::miWhileZeroLengthCondition, mkWarning, -2, "Warn: while-construct with zero-length condition"},
    {TMessageId::miWhileWithoutBlock, mkError, -1, "while-construct without block"},
    {TMessageId::miNestedTooDeep, mkError, -1, "Blocks nested too deep"},
    {TMessageId::miCaseOnlyValues, mkError, -1, "Only values are allowed in case-condition"},
    {TMessageId::miCaseVariableNotClosed, mkError, -1, "conditionvariable of case-construct need to be closed"},
    {TMessageId::miCaseWithoutVariable, mkError, -1, "case-construct without conditionvariable"},
    {TMessageId::miCaseCharactersBetween, mkError, -1,
     "Characters between \":\" and \"{\" are not allowed? Maybe you forget \"{}\"?"},
    {TMessageId::miCaseElseInList, mkError, -1,
     "\"else\" can not be combined with multible conditions in a case-statement"},
    {TMessageId::miCaseWithoutConditions, mkError, -1, "case-construct without conditions"},
    {TMessageId::miCaseWithoutBlock, mkError, -1, "case-construct without block"},
    {TMessageId::miJumpToUndefinedLabel, mkWarning, -1, "jump to undefined label \"%1\""},
    {TMessageId::miJumpLabelCaseDiffers, mkWarning, -1, "jump to label \"%1\", which is defined as \"#%2\""},
    {TMessageId::miLabelDefinedTwice, mkWarning, -1, "label \"%1\" is defined twice (first on line %2)"},
};

// Runs at compile time, so an entry placed out of order stops the build instead of making
// MessageDef return the wrong definition.
constexpr bool TableFollowsIds() {
    for (std::size_t i = 0; i < std::size(kMessages); ++i)
        if (kMessages[i].Id != static_cast<TMessageId>(i))
            return false;
    return true;
}
static_assert(TableFollowsIds(), "kMessages must list the ids in declaration order");

}  // namespace

// The id must be one that the table lists, since nothing checks the index.
const TMessageDef &MessageDef(TMessageId id) { return kMessages[static_cast<std::size_t>(id)]; }

std::string MessageText(TMessageId id, std::string_view argument, std::string_view second) {
    const std::string_view text = MessageDef(id).Text;
    std::string result;
    // Only an estimate: the placeholder characters are counted as well, and a longer result simply
    // grows the string.
    result.reserve(text.size() + argument.size() + second.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result.append(text[i + 1] == '1' ? argument : second);
            // Skips the digit so that it is not copied after the substituted text.
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

TKRELErrorMessage MakeMessage(TMessageId id, int32_t line, std::string_view argument, std::string_view second) {
    const TMessageDef &def = MessageDef(id);
    return TKRELErrorMessage{line, def.Kind, def.Code, MessageText(id, argument, second)};
}

std::string_view KindWord(uint8_t kind) {
    static constexpr std::string_view kWords[] = {"FATAL", "ERROR", "WARN", "BUG", "DEBUG"};
    // A kind past the five words gives an empty word instead of reading beyond the array.
    return kind < std::size(kWords) ? kWords[kind] : std::string_view();
}

std::string ErrorListLine(const TKRELErrorMessage &message, std::string_view fileName) {
    std::string line = "[";
    line.append(KindWord(message.Kind));
    line.append(" ").append(std::to_string(message.Code)).append("] ");
    line.append(fileName);
    line.append("(").append(std::to_string(static_cast<int64_t>(message.Line) + 1)).append("): ");
    line.append(message.Text);
    return line;
}
