#pragma once

#include <string_view>

#include "Colors.h"

struct TPrintFont;

// Sizes of printed text in device units, as the device that prints measures
// them. Pagination asks only this, so a page count is known without painting.
class TPrintMeasure {
public:
    virtual ~TPrintMeasure() = default;

    // The advance of one byte of document text in the document font with
    // these style bits.
    virtual double CharWidth(TFontStyles style, unsigned char c) = 0;
    // The height of one row of document text.
    virtual double RowHeight() = 0;
    // The height of one line of header or footer text in this font.
    virtual double FontHeight(const TPrintFont &font) = 0;
};
