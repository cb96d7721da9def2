#include "SearchBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

TSearchBox::TSearchBox(QWidget *parent) : QLineEdit(parent) { setText(QStringLiteral(" type in search...")); }

// The line edit selects its text itself when tabbed into, not when a
// command such as Ctrl+H puts the focus there.
void TSearchBox::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::OtherFocusReason)
        selectAll();
}

void TSearchBox::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    selectAll();
}

void TSearchBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        emit StepRequested(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
