#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

// The tab strip over the documents: one tab per document, hot-tracking, and
// as many rows as the tabs need when they do not fit in one.
class TTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TTabStrip(QWidget *parent);

    int addTab(const QString &text);
    void removeTab(int index);
    void setTabText(int index, const QString &text);
    QString tabText(int index) const { return FTexts.value(index); }
    int count() const { return static_cast<int>(FTexts.size()); }
    int currentIndex() const { return FCurrent; }
    void setCurrentIndex(int index);
    // The tab under a point of the strip, or -1.
    int tabAt(const QPoint &position) const;
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The place of every tab for a width, rows from the top.
    std::vector<QRect> Layout(int width) const;
    int TabWidth(int index) const;
    int RowHeight() const;
    void Relayout();

    QStringList FTexts;
    std::vector<QRect> FRects;
    int FCurrent = -1;
    int FHot = -1;
};
