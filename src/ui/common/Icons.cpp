#include "Icons.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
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

// An icon with drawings of its own for small sizes: each size is drawn from
// the drawing meant for it, when it is first painted, and kept in Qt's
// pixmap cache.
class TSizedIconEngine : public QIconEngine {
public:
    TSizedIconEngine(QString scalable, QString small, QString medium)
        : FScalable(std::move(scalable)), FSmall(std::move(small)), FMedium(std::move(medium)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();  // sharp on high-density screens
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::max(size.width(), size.height());
        const QString &file = side <= 16 && !FSmall.isEmpty()    ? FSmall
                              : side <= 32 && !FMedium.isEmpty() ? FMedium
                                                                 : FScalable;
        const QString key = QStringLiteral("krel-icon %1 %2x%3 %4").arg(file).arg(size.width()).arg(size.height()).arg(mode);
        QPixmap shown;
        if (QPixmapCache::find(key, &shown))
            return shown;
        shown = QPixmap::fromImage(Render(file, size));
        if (mode != QIcon::Normal) {  // disabled or selected, as the style shows those
            QStyleOption option;
            option.palette = QApplication::palette();
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        QPixmapCache::insert(key, shown);
        return shown;
    }

    QIconEngine *clone() const override { return new TSizedIconEngine(*this); }

private:
    QString FScalable, FSmall, FMedium;  // empty: no drawing for that size
};

}  // namespace

QIcon KrelIcon(std::string_view name) {
    LoadIcons();
    const QString scalable = ResourcePath(QStringLiteral(":/icons/"), name);
    if (!QFile::exists(scalable))
        return {};
    QString small = ResourcePath(QStringLiteral(":/icons/16/"), name);
    QString medium = ResourcePath(QStringLiteral(":/icons/32/"), name);
    if (!QFile::exists(small))
        small.clear();
    if (!QFile::exists(medium))
        medium.clear();
    if (small.isEmpty() && medium.isEmpty())
        return QIcon(scalable);  // Qt's SVG engine draws it at the size asked
    return QIcon(new TSizedIconEngine(scalable, small, medium));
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

QAbstractFileIconProvider *FileTreeIcons() {
    static QFileIconProvider icons;
    return &icons;
}
