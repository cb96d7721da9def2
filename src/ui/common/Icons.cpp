#include "Icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The pictures live in a static library: its resources are registered on
// first use, or the linker would drop them. (Outside any namespace, as the
// registration function is a global one.)
static void LoadIcons() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)loaded;
}

namespace {

QString ResourcePath(const QString &folder, std::string_view name) {
    return folder + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(".svg");
}

QImage Render(const QString &file, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

QIcon KrelIcon(std::string_view name) {
    LoadIcons();
    const QString scalable = ResourcePath(QStringLiteral(":/icons/"), name);
    if (!QFile::exists(scalable))
        return {};
    const QString small = ResourcePath(QStringLiteral(":/icons/16/"), name);
    const QString medium = ResourcePath(QStringLiteral(":/icons/32/"), name);
    if (!QFile::exists(small) && !QFile::exists(medium))
        return QIcon(scalable);  // drawn when painted, at the size asked
    // A drawing made for a size beats the scalable one shrunk to it; Qt picks
    // the nearest of these sizes and scales only between them.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString &file = size == 16 && QFile::exists(small)    ? small
                              : size == 32 && QFile::exists(medium) ? medium
                                                                    : scalable;
        icon.addPixmap(QPixmap::fromImage(Render(file, QSize(size, size))));
    }
    return icon;
}

QImage KrelLogo(TLogoTint tint) {
    LoadIcons();
    const QString file = QStringLiteral(":/icons/logo.svg");
    QImage image = Render(file, QSvgRenderer(file).defaultSize());
    if (tint == ltGrey) {
        // Premultiplied grey of premultiplied colour keeps the alpha valid.
        for (int y = 0; y < image.height(); ++y) {
            auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(pixel[x]);
                pixel[x] = qRgba(grey, grey, grey, qAlpha(pixel[x]));
            }
        }
    }
    return image;
}
