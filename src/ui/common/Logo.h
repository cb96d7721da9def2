#pragma once

#include <QImage>

class QPainter;

// The logo filling with colour from the bottom as a task advances: the
// start-up splash and the about box show it so.

// The first row in colour when percent (0 to 100) of a picture of this height
// is filled from the bottom: the height less height * percent / 100, rounded.
int ColourTop(int height, int percent);

// Paints grey at the origin with the rows from ColourTop down in colour; both
// pictures have the same size.
void PaintFilledLogo(QPainter &painter, const QImage &colour, const QImage &grey, int percent);
