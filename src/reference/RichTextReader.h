#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Colors.h"

// TRichText: the styled runs of a reference description, read from the small
// rich-text (RTF) subset that the description builders write.

// How a run of text looks.
struct TRichStyle {
    std::string FontName;          // from the font table; empty for a font it does not name
    int HalfPoints = 24;           // size in half points (\fs)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::optional<TColor> Colour;  // from the colour table; none: the view's own text colour
    bool operator==(const TRichStyle &) const = default;
};

// Text in one style: Windows-1252 bytes, "\t" for a tab and "\n" for a line
// break inside the paragraph.
struct TRichRun {
    std::string Text;
    TRichStyle Style;
};

struct TRichParagraph {
    std::vector<TRichRun> Runs;  // neighbours always differ in style
};

struct TRichText {
    std::vector<TRichParagraph> Paragraphs;  // at least one; \par starts the next
    int DefaultTabTwips = 720;               // distance of the default tab stops (\deftab)
    // Every control word or symbol the reader does not know, as written
    // ("\foo", "\'zz"), in order of appearance. Each was skipped.
    std::vector<std::string> Unknown;
};

// Reads groups, the font and colour tables, bold, italic, underline, font,
// size and colour, paragraphs, line breaks and tabs, "\'hh" bytes and the
// escaped "\{", "\}" and "\\". Groups marked "\*" are skipped whole.
// Anything else is skipped and listed in Unknown. Never fails: unbalanced
// braces and truncated input give what was read so far.
TRichText ReadRichText(std::string_view rtf);

// The text of all runs, paragraphs separated by "\n": what a reader sees.
std::string PlainTextOf(const TRichText &text);
