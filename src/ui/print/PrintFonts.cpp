/*
 * Converts between the fonts of layout files (TPrintFont) and Qt fonts. Device fonts are sized in
 * pixels of the printer's resolution, while screen fonts for the page setup dialog are sized in
 * points. PrintFontOf turns a dialog font and colour back into a layout font. Every size read from
 * a layout passes through SaneSize first.
 */
#include "PrintFonts.h"

#include <algorithm>
#include <cmath>

#include "QtText.h"

namespace {

// A non-finite size becomes 10, and any size is then held between 1 and 500: 2e9 gives 500, NaN
// gives 10 and 0.5 gives 1.
double SaneSize(double points) { return std::clamp(std::isfinite(points) ? points : 10.0, 1.0, 500.0); }

void ApplyStyle(QFont &font, TFontStyles style) {
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
}

}  // namespace

QFont DeviceFont(const QString &family, double points, double dotsPerInch) {
    QFont font(family);
    // Uses points × dpi / 72, so 10 pt at 1200 dpi gives 166.67, which rounds to 167 pixels. The
    // max keeps at least 1 pixel when a low dpi would round to 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(SaneSize(points) * dotsPerInch / 72))));
    return font;
}

QFont DeviceFont(const TPrintFont &font, double dotsPerInch) {
    QFont device = DeviceFont(ToQString(font.Name), font.Size, dotsPerInch);
    ApplyStyle(device, font.Style);
    return device;
}

QFont ScreenFont(const TPrintFont &font) {
    QFont screen(ToQString(font.Name));
    screen.setPointSizeF(SaneSize(font.Size));
    ApplyStyle(screen, font.Style);
    return screen;
}

TPrintFont PrintFontOf(const QFont &font, const QColor &color) {
    TPrintFont print;
    print.Name = FromQString(font.family());
    // A font set in pixels has no point size (it reports 0 or less) and is taken as 10. A
    // fractional size rounds, so 10.6 becomes 11.
    print.Size = static_cast<int32_t>(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 10));
    // The height the layout file keeps beside the size: pixels at 96 dots per inch, negative.
    print.Height = -static_cast<int32_t>(std::lround(print.Size * 96.0 / 72));
    print.Style = static_cast<TFontStyles>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                           (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
    // Only red, green and blue are kept; the alpha channel is dropped.
    print.Color = RGBColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                           static_cast<uint8_t>(color.blue()));
    return print;
}
