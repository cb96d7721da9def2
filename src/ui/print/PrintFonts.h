#pragma once

#include <QColor>
#include <QFont>

#include "PrintSettings.h"

// Fonts of printed pages. Pages are painted in device units of the printer,
// also when the preview scales them down, so a font's size is given in
// pixels of the device's resolution, never in points of the screen.

// Font sizes from layout files are kept between 1 and 500 points: a size of
// two billion must not make the painter allocate glyphs of that size.
QFont DeviceFont(const QString &family, double points, double dotsPerInch);
// A header or footer item's font, with its style bits.
QFont DeviceFont(const TPrintFont &font, double dotsPerInch);

// An item's font as the page setup dialog shows it (in points), and back.
QFont ScreenFont(const TPrintFont &font);
TPrintFont PrintFontOf(const QFont &font, const QColor &color);
