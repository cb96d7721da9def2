/*
 * Holds names twice, as the std::string vector FNames and as list items, with equal indexes.
 * SearchFrom connects a search box: typing selects the incremental match, and StepRequested moves
 * the selection by a step. The selected-row queries count a current item only when it is also
 * selected.
 */
#include "NameList.h"

#include "ListSearch.h"
#include "QtText.h"
#include "SearchBox.h"

TNameList::TNameList(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // thousands of names lay out without measuring each
}

// All items are gathered first and added in one call, not one at a time.
void TNameList::SetNames(std::vector<std::string> names) {
    FNames = std::move(names);
    QStringList items;
    items.reserve(static_cast<qsizetype>(FNames.size()));
    for (const std::string &name : FNames)
        items.append(ToQString(name));
    clear();
    addItems(items);
}

void TNameList::SearchFrom(TSearchBox &box) {
    connect(&box, &QLineEdit::textChanged, this, &TNameList::Search);
    connect(&box, &TSearchBox::StepRequested, this, &TNameList::Step);
}

int TNameList::SelectedRow() const {
    const QListWidgetItem *item = currentItem();
    // A current item that is not selected counts as none.
    return item && item->isSelected() ? row(item) : -1;
}

std::optional<std::string> TNameList::SelectedName() const {
    const int selected = SelectedRow();
    // The index is valid for FNames because the items were made from FNames in the same order.
    return selected >= 0 ? std::optional(FNames[static_cast<std::size_t>(selected)]) : std::nullopt;
}

// Letters compare as bytes of the search text in the references' code page.
void TNameList::Search(const QString &text) { setCurrentRow(IncrementalSearch(FNames, FromQString(text))); }

// Moves from the selected row, or from -1 when none is selected, by delta among count() rows.
void TNameList::Step(int delta) { setCurrentRow(MoveSelection(SelectedRow(), delta, count())); }
