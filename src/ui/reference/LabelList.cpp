#include "LabelList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "LabelListModel.h"

namespace {

class TFixedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TLabelList::kRowHeight};
    }
};

}  // namespace

TLabelList::TLabelList(QWidget *parent) : QListView(parent), FModel(new TLabelListModel(this)) {
    setObjectName(QStringLiteral("ListBox1"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    setItemDelegate(new TFixedRows(this));
    setUniformItemSizes(true);  // thousands of rows lay out without measuring each
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(FModel);
}

int TLabelList::SelectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void TLabelList::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit JumpRequested();
        return;
    }
    // The list puts its focus frame on the first label without selecting it;
    // the first Up or Down selects that label instead of stepping past it.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && SelectedRow() < 0 &&
        currentIndex().isValid()) {
        setCurrentIndex(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void TLabelList::mouseReleaseEvent(QMouseEvent *event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit JumpRequested();
}
