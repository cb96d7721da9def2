/*
 * Draws the document tabs itself as styled tab shapes and wraps them into as many rows as the
 * strip's width needs. Layout computes the tab rectangles for a width. Relayout caches them in
 * FRects and fixes the widget's height to the rows, and painting and hit testing read only that
 * cache. FCurrent and FHot are indices into the texts, -1 for none, and are kept in step as tabs
 * are removed.
 */
#include "TabStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

TTabStrip::TTabStrip(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);  // hot tracking
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

int TTabStrip::RowHeight() const { return fontMetrics().height() + 10; }

int TTabStrip::TabWidth(int index) const { return fontMetrics().horizontalAdvance(FTexts[index]) + 24; }

std::vector<QRect> TTabStrip::Layout(int width) const {
    std::vector<QRect> rects;
    int x = 0, y = 0;
    const int height = RowHeight();
    for (int i = 0; i < count(); ++i) {
        // A tab wider than the whole strip is cut to the strip's width, at least 1, so it fills a
        // row of its own.
        const int w = std::min(TabWidth(i), std::max(1, width));
        // The x > 0 test keeps a row from being left empty. With width 300 and tabs 120 wide, the
        // first two sit at x 0 and 120 of row 0, and the third, at x 240, moves to row 1.
        if (x > 0 && x + w > width) {  // no room left in this row: start the next
            x = 0;
            y += height;
        }
        rects.emplace_back(x, y, w, height);
        x += w;
    }
    return rects;
}

int TTabStrip::heightForWidth(int width) const {
    const std::vector<QRect> rects = Layout(width);
    // QRect::bottom is the last pixel row, top + height - 1. So with a row height of 26 and two
    // rows, the last rect's bottom is 51 and the strip needs 52.
    return std::max(1, rects.empty() ? RowHeight() : rects.back().bottom() + 1);
}

QSize TTabStrip::sizeHint() const { return {200, heightForWidth(width() > 0 ? width() : 200)}; }

QSize TTabStrip::minimumSizeHint() const { return {1, heightForWidth(width() > 0 ? width() : 200)}; }

void TTabStrip::Relayout() {
    FRects = Layout(width());
    const int wanted = heightForWidth(width());
    if (wanted != height())
        setFixedHeight(wanted);
    update();
}

int TTabStrip::addTab(const QString &text) {
    FTexts << text;
    Relayout();
    if (FCurrent < 0)
        setCurrentIndex(0);
    return count() - 1;
}

void TTabStrip::removeTab(int index) {
    if (index < 0 || index >= count())
        return;
    FTexts.removeAt(index);
    // Removing a tab shifts the indices, so the hot tab is dropped until the mouse moves again.
    FHot = -1;
    Relayout();
    if (index < FCurrent) {
        --FCurrent;  // the same tab stays current
    } else if (index == FCurrent) {
        // FCurrent is cleared first so that the same index, which now names the next tab, passes
        // the guard in setCurrentIndex and currentChanged is sent. After removing the last tab,
        // the previous one becomes current. With no tabs left, the index stays -1 and no signal is
        // sent.
        FCurrent = -1;
        setCurrentIndex(std::min(index, count() - 1));
    }
}

void TTabStrip::setTabText(int index, const QString &text) {
    if (index < 0 || index >= count())
        return;
    FTexts[index] = text;
    Relayout();
}

void TTabStrip::setCurrentIndex(int index) {
    if (index < -1 || index >= count() || index == FCurrent)
        return;
    FCurrent = index;
    update();
    emit currentChanged(index);
}

int TTabStrip::tabAt(const QPoint &position) const {
    for (std::size_t i = 0; i < FRects.size(); ++i)
        if (FRects[i].contains(position))
            return static_cast<int>(i);
    return -1;
}

QRect TTabStrip::tabRect(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < FRects.size() ? FRects[static_cast<std::size_t>(index)]
                                                                          : QRect();
}

void TTabStrip::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = FRects[static_cast<std::size_t>(i)];
        option.text = FTexts[i];
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        // initFrom copies the widget's own state, including hover anywhere over the strip, so
        // these flags are cleared and then set per tab.
        option.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        if (i == FCurrent)
            option.state |= QStyle::State_Selected;
        if (i == FHot)
            option.state |= QStyle::State_MouseOver;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TTabStrip::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        const int tab = tabAt(event->position().toPoint());
        if (tab >= 0)
            setCurrentIndex(tab);
    }
    QWidget::mousePressEvent(event);
}

void TTabStrip::mouseMoveEvent(QMouseEvent *event) {
    const int hot = tabAt(event->position().toPoint());
    if (hot != FHot) {
        FHot = hot;
        update();
    }
}

void TTabStrip::leaveEvent(QEvent *) {
    FHot = -1;
    update();
}

void TTabStrip::resizeEvent(QResizeEvent *) { Relayout(); }
