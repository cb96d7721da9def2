#pragma once

#include <QLineEdit>

// TSearchBox: the search box of a reference page. A click, and the focus
// given by a command, select all of its text, so what is typed next replaces
// it; Up and Down do not move in the box but ask the page to step through
// its list.
class TSearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TSearchBox(QWidget *parent = nullptr);

signals:
    void StepRequested(int delta);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
