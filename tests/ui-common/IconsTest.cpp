// The program's own icons and logo, as compiled into it.

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "Icons.h"

namespace {

// The sizes every picture is checked at, including 16 and 32, which have sized drawings.
const int kSizes[] = {16, 22, 32, 48};

// True when any pixel has nonzero alpha; Render starts from a fully transparent image, so a
// picture that draws nothing leaves this false.
bool HasInk(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Draws file over the whole square on a transparent background in the premultiplied format, the
// format SizedDrawingsAreUsedAtTheirSize converts the icon's pixmap to before comparing.
QImage Render(const QString &file, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QStringList AllPictures() {
    // The walk over :/icons only sees the compiled-in pictures once the resources are present,
    // which calling KrelIcon first ensures; subfolders such as the sized drawings are included.
    KrelIcon("new");  // registers the resources
    QStringList files;
    for (QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    return files;
}

TEST(IconsTest, EveryPictureIsValidSvgAndDrawsSomethingAtEachSize) {
    const QStringList files = AllPictures();
    // More than 60 guards against a walk that finds none or only some, which would let the loop
    // below pass without checking anything.
    ASSERT_GT(files.size(), 60);
    for (const QString &file : files) {
        ASSERT_TRUE(QSvgRenderer(file).isValid()) << file.toStdString();
        for (const int size : kSizes)
            EXPECT_TRUE(HasInk(Render(file, size))) << file.toStdString() << " at " << size;
    }
}

// The names the windows ask for. A renamed or missing file would leave a
// button blank, so every name is looked up as the windows do.
TEST(IconsTest, EveryNameTheWindowsUseResolves) {
    const char *const names[] = {
        "new", "open", "close", "save", "save-as", "save-all", "exit", "undo", "redo", "cut", "copy", "paste",
        "block-select", "compile", "check-syntax", "compile-all", "show-errors", "find", "find-next",
        "find-before", "replace", "print-preview", "print", "printer-setup", "page-layout", "options",
        "command-reference", "object-reference", "label-list", "explorer", "help", "about", "zoom",
        "page-first", "page-previous", "page-next", "page-last", "options-general", "options-editor",
        "options-colors", "options-explorer", "options-print-setup", "options-file-association", "bookmark-0",
        "bookmark-1", "bookmark-2", "bookmark-3", "bookmark-4", "bookmark-5", "bookmark-6", "bookmark-7",
        "bookmark-8", "bookmark-9", "finding-error", "finding-warning", "krel-edit", "krel-edit-krel",
        "krel-edit-sqs", "krel-edit-sqm", "krel-edit-cpp", "krel-edit-ext", "file-text"};
    // Each name goes through KrelIcon as the windows do, and must draw something at every checked
    // size.
    for (const char *name : names) {
        const QIcon icon = KrelIcon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        for (const int size : kSizes)
            EXPECT_TRUE(HasInk(icon.pixmap(size, size).toImage())) << name << " at " << size;
    }
    // Unknown and empty names give a null icon, not some fallback picture.
    EXPECT_TRUE(KrelIcon("no-such-icon").isNull());
    EXPECT_TRUE(KrelIcon("").isNull());
}

// The program and file-type icons come with drawings for 16 and 32 pixels;
// those must be the ones shown at those sizes, not the large one shrunk.
TEST(IconsTest, SizedDrawingsAreUsedAtTheirSize) {
    for (const char *name : {"krel-edit", "krel-edit-sqm", "file-text"}) {
        const QIcon icon = KrelIcon(name);
        for (const int size : {16, 32}) {
            // Sized drawings sit in a folder named by the size, for example
            // :/icons/16/file-text.svg.
            const QString drawing = QStringLiteral(":/icons/%1/%2.svg").arg(size).arg(QLatin1String(name));
            ASSERT_TRUE(QFile::exists(drawing)) << drawing.toStdString();
            // QImage equality also fails on a differing format, so the pixmap is converted to the
            // format Render produces.
            const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(shown, Render(drawing, size)) << name << " at " << size;
        }
    }
    // Every sized drawing belongs to an icon that can be found by its name.
    for (const QString &file : AllPictures()) {
        if (file.startsWith(QLatin1String(":/icons/16/")) || file.startsWith(QLatin1String(":/icons/32/"))) {
            // The last path section is the base name, so :/icons/32/krel-edit.svg needs
            // :/icons/krel-edit.svg to exist.
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/") + file.section(QLatin1Char('/'), -1))) << file.toStdString();
        }
    }
}

TEST(IconsTest, LogoIsShapedAndItsGreyMatchesTheColourPixelForPixel) {
    const QImage colour = KrelLogo(ltColour);
    const QImage grey = KrelLogo(ltGrey);
    // The corners and the centre pixel 232,157 checked below depend on this fixed size of 464 by
    // 314.
    ASSERT_EQ(colour.size(), QSize(464, 314));
    ASSERT_EQ(grey.size(), colour.size());
    // Shaped: the corners are cut away, the middle is solid.
    for (const QPoint corner : {QPoint(0, 0), QPoint(463, 0), QPoint(0, 313), QPoint(463, 313)})
        EXPECT_EQ(qAlpha(colour.pixel(corner)), 0);
    EXPECT_EQ(qAlpha(colour.pixel(232, 157)), 255);
    bool coloured = false;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            // The grey logo must keep each pixel's alpha and have equal red, green and blue, while
            // the colour logo must differ from grey somewhere, else a grey image returned for both
            // would pass.
            const QRgb c = colour.pixel(x, y), g = grey.pixel(x, y);
            ASSERT_EQ(qAlpha(g), qAlpha(c)) << x << "," << y;
            ASSERT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g)) << x << "," << y;
            coloured = coloured || qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
        }
    EXPECT_TRUE(coloured);
}

}  // namespace
