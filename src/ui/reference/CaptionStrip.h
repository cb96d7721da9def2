#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// TCaptionStrip: the 17-pixel strip at a reference page's right edge: a
// vertical gradient from the button-face colour to the page's own colour,
// with the page's caption in white, reading from top to bottom and ending
// five pixels above the bottom edge. The picture is drawn again only when
// the strip's size changes.
class TCaptionStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 17;

    TCaptionStrip(const QString &caption, const QColor &bottom, QWidget *parent = nullptr);

    // The caption's font: "Ariel Black", 9 points, the window font's style
    // made bold; a bold sans face stands in when that face is missing.
    QFont CaptionFont() const;
    int Redraws() const { return FRedraws; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Redraw();

    QString FCaption;
    QColor FBottom;
    QPixmap FPicture;
    int FRedraws = 0;
};

// Where the caption starts across the strip: W − R + 2, where R is
// (W − F) / 2 rounded to the nearest whole number, halves to the even one;
// W is the strip's width and F the window font's size in points.
int CaptionLeft(int stripWidth, int fontPoints);
