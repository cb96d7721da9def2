#pragma once

#include <QImage>
#include <QString>

class QPainter;

// The product's logo, drawn from the picture beside the program: in colour,
// in grey, and grey filling with colour from the bottom as a task advances
// (the start-up splash and the about box show it so).

// The logo in colour, fitted into size and centred, transparent around its
// outline. Without the picture file it is the product's name on a plain plate.
QImage LoadLogo(const QString &programFolder, QSize size);

// The same picture in grey; its outline (the alpha channel) stays.
QImage GreyLogo(const QImage &colour);

// The first row in colour when percent (0 to 100) of a picture of this height
// is filled from the bottom: the height less height * percent / 100, rounded.
int ColourTop(int height, int percent);

// Paints grey at the origin with the rows from ColourTop down in colour.
void PaintFilledLogo(QPainter &painter, const QImage &colour, const QImage &grey, int percent);
