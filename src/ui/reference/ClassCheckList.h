#pragma once

#include <QListWidget>
#include <string>
#include <vector>

// TClassCheckList: the object classes as a check list, each drawn black on
// white. A click on a class's text ticks or unticks it like a click on its
// box; every release of a mouse button over the list then reports that the
// ticks may have changed.
class TClassCheckList : public QListWidget {
    Q_OBJECT
public:
    // Clicks farther than this from the left edge toggle the selected class.
    static constexpr int kBoxWidth = 14;

    explicit TClassCheckList(QWidget *parent = nullptr);

    // Replaces the classes by these, all ticked.
    void SetClasses(const std::vector<std::string> &classes);
    // The ticked classes, in list order.
    std::vector<std::string> TickedClasses() const;

signals:
    void TicksReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Toggle(QListWidgetItem *item);
};
