#pragma once

#include <QLineEdit>

// TSearchBox: the search box of a reference page. A click selects all of
// its text; Up and Down do not move in the box but ask the page to step
// through its list.
class TSearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TSearchBox(QWidget *parent = nullptr);

signals:
    void StepRequested(int delta);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
