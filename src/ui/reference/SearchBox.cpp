#include "SearchBox.h"

#include <QKeyEvent>

TSearchBox::TSearchBox(QWidget *parent) : QLineEdit(parent) { setText(QStringLiteral(" type in search...")); }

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
