#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <optional>

#include "PrintMeasure.h"

class QPaintDevice;

// Measures printed text with Qt's font metrics for the device that prints,
// and hands the painter the same fonts, so pages are painted as they were
// laid out.
class TQtPrintMeasure : public TPrintMeasure {
public:
    // textFont: the document's font in points; device: the printer (or PDF
    // writer) at dotsPerInch, which must outlive the measure.
    TQtPrintMeasure(const QFont &textFont, double dotsPerInch, const QPaintDevice &device);

    double CharWidth(TFontStyles style, unsigned char c) override;
    double RowHeight() override { return Metrics(0).lineSpacing(); }
    double FontHeight(const TPrintFont &font) override;

    // The document font with these style bits, in device pixels.
    const QFont &TextFont(TFontStyles style);
    double TextAscent() { return Metrics(0).ascent(); }
    QFontMetricsF MetricsOf(const QFont &font) const { return QFontMetricsF(font, &FDevice); }
    double DotsPerInch() const { return FDotsPerInch; }

private:
    const QFontMetricsF &Metrics(TFontStyles style);

    double FDotsPerInch;
    const QPaintDevice &FDevice;
    std::array<std::optional<QFont>, 16> FFonts;
    std::array<std::optional<QFontMetricsF>, 16> FMetrics;
};
