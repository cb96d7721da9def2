/*
 * Implements the class check list. Items are not user-checkable, so the view never changes a tick
 * by itself. The release and key handlers toggle ticks through Toggle and emit TicksReleased, and
 * TickedClasses reads the ticks back in list order. A delegate draws every row black on white
 * whether or not it is selected.
 */
#include "ClassCheckList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "QtText.h"

namespace {

// Every class black on white, selected or not; only the focus frame shows
// where the keyboard is.
class TBlackOnWhite : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QStyleOptionViewItem plain(option);
        // Clearing the selected state on a copy drops the highlight; the focus state is kept, so
        // the focus frame is still drawn.
        plain.state &= ~QStyle::State_Selected;
        plain.palette.setColor(QPalette::Text, Qt::black);
        plain.palette.setColor(QPalette::Base, Qt::white);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

}  // namespace

TClassCheckList::TClassCheckList(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TBlackOnWhite(this));
    // The list's own palette is made white too, so the space below the last row matches the rows.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void TClassCheckList::SetClasses(const std::vector<std::string> &classes) {
    clear();
    for (const std::string &name : classes) {
        auto *item = new QListWidgetItem(ToQString(name), this);
        // Ticks change here, not in the view: a click toggles exactly once
        // wherever it lands on the item.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Every class starts ticked, and replacing the list discards any earlier ticks.
        item->setCheckState(Qt::Checked);
    }
}

std::vector<std::string> TClassCheckList::TickedClasses() const {
    std::vector<std::string> ticked;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            ticked.push_back(FromQString(item(i)->text()));
    return ticked;
}

void TClassCheckList::Toggle(QListWidgetItem *item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TClassCheckList::mouseReleaseEvent(QMouseEvent *event) {
    // The base handler runs first; by then the press has already made the clicked item current.
    QListWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // The point is mapped out of the viewport, so kBoxWidth counts from the list's outer left
    // edge, frame included.
    const int fromLeft = viewport()->mapTo(this, at).x();
    // Right of the box, a release of any button toggles the current item if it is selected. Within
    // the box only the left button toggles, and only when there is an item under the pointer.
    if (fromLeft > kBoxWidth) {
        if (QListWidgetItem *selected = currentItem(); selected && selected->isSelected())
            Toggle(selected);
    } else if (event->button() == Qt::LeftButton) {
        if (QListWidgetItem *box = itemAt(at))
            Toggle(box);  // the check box itself
    }
    // Sent after every release, even when no tick changed.
    emit TicksReleased();
}

// Space ticks like a click; the names follow at once.
void TClassCheckList::keyPressEvent(QKeyEvent *event) {
    // Only a bare Space toggles; Space with a modifier goes to the list as usual.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (QListWidgetItem *selected = currentItem()) {
            Toggle(selected);
            emit TicksReleased();
        }
        // A Space with no current item is swallowed and sends no signal.
        return;
    }
    QListWidget::keyPressEvent(event);
}
