// The case construct of TKRELCompiler.

#include <algorithm>

#include "KRELCompiler.h"

namespace {

constexpr std::string_view kDefaultArm = "else";

std::string Lower(std::string_view s) {
    std::string result(s);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

}  // namespace

// case ( V ) { 1: {a} 2, 3: {b} else: {c} }
//   ->  ?(V == 1): goto "caseN_1" / ?(V == 2): goto "caseN_2" / ?(V == 3): goto "caseN_2"
//       / goto "case_elseN" / #caseN_1 / a / goto "case_endN" / #caseN_2 / b / goto "case_endN"
//       / #case_elseN / c / #case_endN
// Without a default arm the jump after the values goes to "case_endN" and the
// jump after the last arm becomes the line #case_endN.
bool TKRELCompiler::TranslateCase(std::size_t keyword, std::size_t end, const TPlace &at, std::size_t &after) {
    const int32_t n = LabelCounters[ckCase]++;
    bool ok = true;
    const TCondition variable = ExtractCondition(keyword, end, TMessageId::miCaseVariableNotClosed,
                                                 TMessageId::miCaseOnlyValues, ok);
    if (IsBlank(variable.Text)) {
        Report(TMessageId::miCaseWithoutVariable, keyword);
        ok = false;
    }
    const std::optional<TBlock> block = FindBlock(Work(end), keyword);
    if (!block) {
        Report(TMessageId::miCaseWithoutBlock, keyword);
        return false;
    }
    after = block->Close + 1;

    std::vector<TCaseCondition> conditions;
    ok = ReadCaseArms(*block, conditions) && ok;
    // The default arm is the last value written exactly "else".
    const auto lastDefault = std::find_if(conditions.rbegin(), conditions.rend(),
                                          [](const TCaseCondition &c) { return c.Value == kDefaultArm; });
    const TCaseCondition *defaultArm = lastDefault == conditions.rend() ? nullptr : &*lastDefault;
    if (conditions.empty() || (conditions.size() == 1 && defaultArm)) {
        Report(TMessageId::miCaseWithoutConditions, keyword);
        ok = false;
    }

    const TLabelName prefix("case", n);
    const std::string armPrefix = std::string(std::string_view(prefix)) + "_";
    auto armLabel = [&](std::size_t index) { return TLabelName(armPrefix, static_cast<int64_t>(index) + 1); };
    std::string condition;
    for (const TCaseCondition &value : conditions) {
        if (value.Value == kDefaultArm)
            continue;
        const std::size_t first = value.Group < 0 ? static_cast<std::size_t>(&value - conditions.data())
                                                  : static_cast<std::size_t>(value.Group);
        condition.assign(variable.Text).append(" == ").append(value.Value);
        EmitConditionalJump(at, condition, armLabel(first));
    }
    const TLabelName endLabel("case_end", n);
    EmitJump(at, defaultArm ? TLabelName("case_else", n) : endLabel);
    for (const TCaseCondition &value : conditions) {
        if (value.Group >= 0 || &value == defaultArm)
            continue;
        EmitLabel(at, armLabel(static_cast<std::size_t>(&value - conditions.data())));
        ok = Translate(value.BodyPos, value.BodyPos + value.Body.size()) && ok;
        EmitJump(at, endLabel);
    }
    if (defaultArm) {
        EmitLabel(at, TLabelName("case_else", n));
        ok = Translate(defaultArm->BodyPos, defaultArm->BodyPos + defaultArm->Body.size()) && ok;
    } else {
        // the jump to the end that the last arm would need
        FCompiled.RemoveLast();
        FCompiledLines.pop_back();
    }
    EmitLabel(at, endLabel);
    return ok;
}

// Reads the arms of a case body: "values : { body }", where values is one
// value or a comma list, and the default arm "else : { body }" or
// "else { body }". Line breaks and tabs inside values count as blanks, other
// control characters are left out; quoted text is never structure.
//
// Each character is looked at once: whether the values so far are the word
// "else" is only worked out when they hold exactly four visible characters,
// which a "{" that joins them ends for good.
bool TKRELCompiler::ReadCaseArms(const TBlock &caseBlock, std::vector<TCaseCondition> &conditions) {
    bool ok = true;
    bool inValue = false;
    bool inString = false;
    std::string values;
    std::size_t visible = 0;  // characters of values above code 32
    auto isVisible = [](char c) { return static_cast<unsigned char>(c) > 32; };
    std::size_t i = caseBlock.Open + 1;
    while (i < caseBlock.Close) {
        const char c = FWork[i];
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!inValue) {
            if (!blank) {
                values.assign(1, c);
                visible = isVisible(c) ? 1 : 0;
                inString = c == '"';
                inValue = true;
            }
            ++i;
            continue;
        }
        if (c == '"')
            inString = !inString;
        const bool elseBrace = c == '{' && visible == kDefaultArm.size() && NormalizeSpace(values) == kDefaultArm;
        const bool separator = !inString && (c == ':' || elseBrace);
        if (!separator) {
            if (blank) {
                values += ' ';
            } else if (static_cast<unsigned char>(c) == 0 || static_cast<unsigned char>(c) > 31) {
                values += c;
                visible += isVisible(c) ? 1 : 0;
            }
            ++i;
            continue;
        }
        i = ReadCaseArm(values, i, caseBlock.Close, conditions, ok);
        inValue = false;
    }
    return ok;  // text after the last arm that never reaches a ":" is no arm
}

// Reads one arm whose values end at separator (its ":", or the "{" of
// "else {"); adds its values to conditions and gives the position after the
// arm's block, or stop when the arm has no block.
std::size_t TKRELCompiler::ReadCaseArm(std::string_view values, std::size_t separator, std::size_t stop,
                                       std::vector<TCaseCondition> &conditions, bool &ok) {
    const std::optional<TBlock> block = FindBlock(Work(stop), separator);
    const std::size_t blockStart = block ? block->Open : stop;
    const std::string_view between =
        std::string_view(FWork).substr(separator + 1, blockStart > separator ? blockStart - separator - 1 : 0);

    const std::string text = NormalizeSpace(values);
    std::vector<std::string_view> pieces = SplitOutside(text, ',');
    const bool list = pieces.size() > 1;
    if (list && IsBlank(pieces.back()))
        pieces.pop_back();
    const std::size_t first = conditions.size();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        TCaseCondition condition{NormalizeSpace(pieces[k]), {}, block ? block->Open + 1 : stop, -1};
        if (k == 0 && block)
            condition.Body = block->Body(FWork);
        if (k > 0)
            condition.Group = static_cast<int32_t>(first);
        if (list && Lower(condition.Value) == kDefaultArm) {
            Report(TMessageId::miCaseElseInList, separator);
            ok = false;
        }
        conditions.push_back(std::move(condition));
    }
    if (!IsBlank(between)) {
        // Text between ":" and "{" would be lost; without any "{" so would the arm.
        Report(TMessageId::miCaseCharactersBetween, separator);
        ok = false;
    }
    return block ? block->Close + 1 : stop;
}
