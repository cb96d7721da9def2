/*
 * Measures printed text against the printing device. It keeps one font and one metrics object for
 * each combination of the four style bits, made on first use from the document font scaled to the
 * device's DPI. Widths, row height and ascent all come from those cached metrics.
 */
#include "QtPrintMeasure.h"

#include "Cp1252.h"
#include "PrintFonts.h"

TQtPrintMeasure::TQtPrintMeasure(const QFont &textFont, double dotsPerInch, const QPaintDevice &device)
    : FDotsPerInch(dotsPerInch), FDevice(device) {
    // Qt reports a point size of -1 for a font set in pixels; 10 points is used then.
    const double points = textFont.pointSizeF() > 0 ? textFont.pointSizeF() : 10;
    FFonts[0] = DeviceFont(textFont.family(), points, dotsPerInch);
}

const QFont &TQtPrintMeasure::TextFont(TFontStyles style) {
    // Masking with fsAll keeps the index inside the 16 cached slots.
    style &= fsAll;
    std::optional<QFont> &font = FFonts[style];
    // Slot 0 is filled by the constructor, and every other style copies it, so all variants share
    // one family and size.
    if (!font) {
        font = *FFonts[0];
        font->setBold(style & fsBold);
        font->setItalic(style & fsItalic);
        font->setUnderline(style & fsUnderline);
        font->setStrikeOut(style & fsStrikeOut);
    }
    return *font;
}

const QFontMetricsF &TQtPrintMeasure::Metrics(TFontStyles style) {
    style &= fsAll;
    std::optional<QFontMetricsF> &metrics = FMetrics[style];
    if (!metrics)
        metrics.emplace(TextFont(style), &FDevice);
    return *metrics;
}

double TQtPrintMeasure::CharWidth(TFontStyles style, unsigned char c) {
    // The byte is read as Cp1252 and turned into Unicode before it is measured.
    return Metrics(style).horizontalAdvance(QChar(static_cast<char16_t>(Cp1252ToUnicode(c))));
}

// Unlike the text fonts, this font and its metrics are built afresh on every call.
double TQtPrintMeasure::FontHeight(const TPrintFont &font) {
    return MetricsOf(DeviceFont(font, FDotsPerInch)).height();
}
