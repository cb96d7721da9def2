#include "Logo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QImage Plate(QSize size) {
    QImage plate(size, QImage::Format_ARGB32_Premultiplied);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3A, 0x5F, 0x2B));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(plate.rect()).adjusted(2, 2, -2, -2), 24, 24);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xF2, 0xC1, 0x4E));
    painter.drawText(plate.rect(), Qt::AlignCenter, QStringLiteral("KREL-Edit"));
    return plate;
}

}  // namespace

QImage LoadLogo(const QString &programFolder, QSize size) {
    QImageReader reader(programFolder + QStringLiteral("/icons/logo.svg"));
    QSize fitted = reader.size().isValid() ? reader.size().scaled(size, Qt::KeepAspectRatio) : size;
    reader.setScaledSize(fitted);
    const QImage picture = reader.read();
    if (picture.isNull())
        return Plate(size);
    QImage logo(size, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return logo;
}

QImage GreyLogo(const QImage &colour) {
    QImage grey = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

int ColourTop(int height, int percent) {
    percent = std::clamp(percent, 0, 100);
    return height - static_cast<int>(std::lround(height * percent / 100.0));
}

void PaintFilledLogo(QPainter &painter, const QImage &colour, const QImage &grey, int percent) {
    painter.drawImage(0, 0, grey);
    const int top = ColourTop(colour.height(), percent);
    painter.drawImage(QPoint(0, top), colour, QRect(0, top, colour.width(), colour.height() - top));
}
