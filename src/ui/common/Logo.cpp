/*
 * Paints the logo grey with a bottom band in colour whose height follows a percentage.
 */
#include "Logo.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

int ColourTop(int height, int percent) {
    percent = std::clamp(percent, 0, 100);
    // E.g. height 157 at 50%: 78.5 rounds to 79, so colour starts at row 78.
    return height - static_cast<int>(std::lround(height * percent / 100.0));
}

void PaintFilledLogo(QPainter &painter, const QImage &colour, const QImage &grey, int percent) {
    painter.drawImage(0, 0, grey);
    const int top = ColourTop(colour.height(), percent);
    painter.drawImage(QPoint(0, top), colour, QRect(0, top, colour.width(), colour.height() - top));
}
