#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Colors.h"

// How a run of document text is printed when printing with syntax styles.
struct TPrintStyle {
    TColor Foreground = clNone;  // none: black
    TColor Background = clNone;  // none: the paper
    TFontStyles Style = 0;
};

// What a print job prints: a document's lines (8-bit, without line breaks),
// and the style of every byte when printing with syntax styles.
class TPrintSource {
public:
    virtual ~TPrintSource() = default;

    virtual std::size_t LineCount() const = 0;
    // Valid until the source changes.
    virtual std::string_view Line(std::size_t index) const = 0;
    // Fills styles with one entry per byte of the line: an index into Styles().
    // Lines may be asked in any order.
    virtual void LineStyles(std::size_t index, std::vector<uint8_t> &styles) = 0;
    // Never empty; entry 0 is the style of text without a style of its own.
    virtual const std::vector<TPrintStyle> &Styles() const = 0;
};
