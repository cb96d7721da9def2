#include "ReferenceText.h"

#include <algorithm>

#include "AsciiCase.h"

namespace {

// Replaces every occurrence of from (lower case) by to, matching without
// regard to case. Only "&" can start a match, so the text is copied in runs
// between ampersands.
std::string ReplaceNoCase(std::string_view s, std::string_view from, char to) {
    std::string result;
    result.reserve(s.size());
    std::size_t i = 0;
    for (std::size_t amp = s.find('&'); amp != std::string_view::npos; amp = s.find('&', i)) {
        result.append(s.substr(i, amp - i));
        bool match = amp + from.size() <= s.size();
        for (std::size_t k = 0; match && k < from.size(); ++k) {
            const char c = s[amp + k];
            match = ToLowerAscii(c) == from[k];
        }
        if (match) {
            result += to;
            i = amp + from.size();
        } else {
            result += '&';
            i = amp + 1;
        }
    }
    result.append(s.substr(i));
    return result;
}

}  // namespace

TFormatCheck CheckRequiredFormat(const TjanXMLNode *top) {
    const TjanXMLAttribute *required = top ? top->AttributeNamed("required") : nullptr;
    if (!required)
        return fcMissing;
    const std::string &value = required->Value;
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fcNotDigits;
    const std::size_t firstDigit = std::min(value.find_first_not_of('0'), value.size());
    const std::string_view digits = std::string_view(value).substr(firstDigit);
    // Compared as text first, so a value too long for any integer is simply too new.
    if (digits.size() > 4 || (digits.size() == 4 && std::stoi(std::string(digits)) > kSupportedReferenceFormat))
        return fcTooNew;
    return fcSupported;
}

std::string DecodeEntities(std::string_view s) { return ReplaceNoCase(ReplaceNoCase(s, "&gt;", '>'), "&lt;", '<'); }

std::string_view ChildText(const TjanXMLNode &node, std::string_view name) {
    const TjanXMLNode *child = node.ChildNamed(name);
    return child ? std::string_view(child->Text) : std::string_view();
}

bool IsNonBlank(const TjanXMLNode &node, std::string_view name) {
    const TjanXMLNode *child = node.ChildNamed(name);
    return child && std::any_of(child->Text.begin(), child->Text.end(),
                                [](char c) { return static_cast<unsigned char>(c) > 32; });
}
