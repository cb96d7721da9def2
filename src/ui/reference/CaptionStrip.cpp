/*
 * Draws the reference caption strip into a cached pixmap. resizeEvent calls Redraw only when the
 * size really differs. Redraw paints the gradient and the rotated caption, paintEvent only copies
 * the pixmap, and FRedraws counts the redraws.
 */
#include "CaptionStrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

int CaptionLeft(int stripWidth, int fontPoints) {
    const int twice = stripWidth - fontPoints;  // 2 R before rounding
    int r = twice / 2;                           // toward zero
    // For W 17: F 9 gives 8/2 = 4 and a start of 15; F 8 gives 4.5, which goes to 4, so 15; F 10
    // gives 3.5, which goes to 4, so 15; F 6 gives 5.5, which goes to 6, so 13.
    if (twice % 2 != 0 && r % 2 != 0)
        r += twice > 0 ? 1 : -1;  // a half goes to the even neighbour
    return stripWidth - r + 2;
}

TCaptionStrip::TCaptionStrip(const QString &caption, const QColor &bottom, QWidget *parent)
    : QWidget(parent), FCaption(caption), FBottom(bottom) {
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QFont TCaptionStrip::CaptionFont() const {
    QFont font = window()->font();
    font.setFamilies({QStringLiteral("Ariel Black")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

void TCaptionStrip::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A resize that ends at the size already drawn skips the repaint work.
    if (event->size() != FPicture.size())
        Redraw();
}

void TCaptionStrip::Redraw() {
    ++FRedraws;
    FPicture = QPixmap(size());
    QPainter painter(&FPicture);
    QLinearGradient gradient(0, 0, 0, height() - 1);
    gradient.setColorAt(0, palette().color(QPalette::Button));
    gradient.setColorAt(1, FBottom);
    painter.fillRect(FPicture.rect(), gradient);

    const QFont font = CaptionFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(FCaption);
    const int windowPoints = QFontInfo(window()->font()).pointSize();
    // Turned a quarter clockwise about the caption's start, the text cell's
    // top edge lies to the right: the text grows downwards and leftwards.
    painter.translate(CaptionLeft(width(), windowPoints), height() - textWidth - 5);
    painter.rotate(90);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Drawing at y = ascent puts the top of the text cell on the rotated origin, so the letters
    // fill the strip to the left of CaptionLeft.
    painter.drawText(0, metrics.ascent(), FCaption);
}

void TCaptionStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPicture);
}
