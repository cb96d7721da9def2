#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SynCustomHighlighter.h"

// One line's tokens as "<Kind>text</Kind>…", the end-of-line token left out.
inline std::string TraceLine(TSynCustomHighlighter &h, std::string_view line, const std::vector<const char *> &names) {
    std::string trace;
    for (h.StartLine(line); !h.AtLineEnd(); h.NextToken()) {
        const std::string name = names[static_cast<std::size_t>(h.TokenKind())];
        trace += "<" + name + ">" + std::string(h.TokenText()) + "</" + name + ">";
    }
    return trace;
}

inline const std::vector<const char *> kSQSNames = {"Comment", "Doc",    "Command", "Plain",   "Key",   "End",
                                                    "Number",  "Space",  "String",  "Symbol",  "Unknown", "Label"};
inline const std::vector<const char *> kOFPNames = {"Key", "Word", "End", "Number", "Space", "String", "Symbol", "Unknown"};

struct TToken {
    std::size_t Start;
    std::size_t Length;
    int Kind;
    bool operator==(const TToken &) const = default;
};

// Every token of a line, with a check that they tile it: each starts where the
// last ended, none is empty, and the end-of-line token stands at the end.
inline std::vector<TToken> Tokens(TSynCustomHighlighter &h, std::string_view line, bool &tiles) {
    std::vector<TToken> tokens;
    std::size_t expected = 0;
    tiles = true;
    for (h.StartLine(line); !h.AtLineEnd(); h.NextToken()) {
        if (h.TokenStart() != expected || h.TokenText().empty() || tokens.size() > line.size())
            tiles = false;
        tokens.push_back({h.TokenStart(), h.TokenText().size(), h.TokenKind()});
        expected = h.TokenStart() + h.TokenText().size();
        if (!tiles)
            break;
    }
    if (expected != line.size() || h.TokenStart() != line.size())
        tiles = false;
    return tokens;
}
