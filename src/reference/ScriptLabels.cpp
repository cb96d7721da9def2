#include "ScriptLabels.h"

#include <algorithm>
#include <cstring>

namespace {

// Finds line breaks and "#" signs in a text moving forwards. Each search
// result is kept until the scan passes it, so a whole text costs one pass
// however its lines end.
class TForwardScan {
public:
    explicit TForwardScan(std::string_view text)
        : FText(text), FLf(Find('\n', 0)), FCr(Find('\r', 0)), FHash(Find('#', 0)) {}

    // The first CR or LF at or after pos; the text's size when there is none.
    std::size_t LineEnd(std::size_t pos) {
        if (FLf < pos)
            FLf = Find('\n', pos);
        if (FCr < pos)
            FCr = Find('\r', pos);
        return std::min(FLf, FCr);
    }
    // The start of the line after the break at pos (CR LF is one break).
    std::size_t NextLine(std::size_t pos) const {
        return pos + (FText[pos] == '\r' && pos + 1 < FText.size() && FText[pos + 1] == '\n' ? 2 : 1);
    }
    bool HashBetween(std::size_t start, std::size_t end) {
        if (FHash < start)
            FHash = Find('#', start);
        return FHash < end;
    }

private:
    std::size_t Find(char c, std::size_t pos) const {
        if (pos >= FText.size())
            return FText.size();
        const void *found = std::memchr(FText.data() + pos, c, FText.size() - pos);
        return found ? static_cast<std::size_t>(static_cast<const char *>(found) - FText.data()) : FText.size();
    }

    std::string_view FText;
    std::size_t FLf, FCr, FHash;
};

}  // namespace

std::string ExtractLabel(std::string_view line) {
    std::string label;
    bool inString = false;
    bool inComment = false;
    bool collecting = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            inString = !inString;
        if (i > 0) {
            const char p = line[i - 1];
            if (p == '/' && c == '/') {
                if (collecting && label.ends_with('/'))
                    label.pop_back();  // the label ends in front of the comment
                break;
            }
            if (p == '/' && c == '*')
                inComment = true;
            if (p == '*' && c == '/')
                inComment = false;
        }
        if (collecting) {
            if (c == ' ')
                break;
            label += c;
        } else if (!inString && !inComment && c == '#') {
            collecting = true;
            label += c;
        }
    }
    return label;
}

std::size_t LabelsAbove(const std::vector<TSQSLabel> &labels, int fromLine) {
    return static_cast<std::size_t>(
        std::partition_point(labels.begin(), labels.end(),
                             [fromLine](const TSQSLabel &label) { return label.Line - 1 < fromLine; }) -
        labels.begin());
}

std::vector<TSQSLabel> ScanLabels(std::string_view text, int fromLine) {
    std::vector<TSQSLabel> labels;
    TForwardScan scan(text);
    std::size_t start = 0;
    for (int line = 0; line < fromLine; ++line) {
        const std::size_t end = scan.LineEnd(start);
        if (end == text.size())
            return labels;  // the text has fewer lines
        start = scan.NextLine(end);
    }
    for (int line = std::max(0, fromLine);; ++line) {
        const std::size_t end = scan.LineEnd(start);
        if (scan.HashBetween(start, end)) {
            std::string label = ExtractLabel(text.substr(start, end - start));
            if (label.size() > 1)
                labels.push_back({line + 1, std::move(label)});
        }
        if (end == text.size())
            return labels;
        start = scan.NextLine(end);
    }
}

std::string LabelEntry(const TSQSLabel &label) {
    std::string entry = std::to_string(label.Line) + ":";
    if (entry.size() < 6)
        entry.resize(6, ' ');
    return entry + label.Text;
}
