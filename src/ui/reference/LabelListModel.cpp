/*
 * Keeps the script's labels in a vector and offers them as a flat list model. Rescan merges a
 * partial scan into the vector and tells views only about the rows that changed, were added or
 * were removed; Clear resets the model when there is something to remove.
 */
#include "LabelListModel.h"

#include "QtText.h"

int TLabelListModel::rowCount(const QModelIndex &parent) const {
    // A flat list: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(FLabels.size());
}

QVariant TLabelListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return ToQString(LabelEntry(FLabels[static_cast<std::size_t>(index.row())]));
}

// Example: 10 labels, 4 above fromLine, and a scan that finds 8. That gives 12 rows, 10 of them
// common. Rows 4–9 are compared with fresh[0..5], then fresh[6..7] are appended as rows 10–11.
void TLabelListModel::Rescan(std::string_view text, int fromLine) {
    std::vector<TSQSLabel> fresh = ScanLabels(text, fromLine);
    const std::size_t kept = LabelsAbove(FLabels, fromLine);
    const std::size_t oldCount = FLabels.size();
    const std::size_t newCount = kept + fresh.size();
    // Rows present before and after are overwritten where they differ.
    const std::size_t common = std::min(oldCount, newCount);
    // firstChanged set to common stands for "nothing changed"; lastChanged is read only when
    // something did.
    std::size_t firstChanged = common;
    std::size_t lastChanged = 0;
    for (std::size_t row = kept; row < common; ++row) {
        TSQSLabel &label = FLabels[row];
        TSQSLabel &replacement = fresh[row - kept];
        if (label == replacement)
            continue;
        label = std::move(replacement);
        firstChanged = std::min(firstChanged, row);
        lastChanged = row;
    }
    if (firstChanged < common)
        emit dataChanged(index(static_cast<int>(firstChanged)), index(static_cast<int>(lastChanged)));
    if (newCount > oldCount) {
        beginInsertRows({}, static_cast<int>(oldCount), static_cast<int>(newCount - 1));
        // common − kept fresh labels were already used to overwrite rows, so only the rest are
        // appended.
        FLabels.insert(FLabels.end(), std::make_move_iterator(fresh.begin() + static_cast<long>(common - kept)),
                       std::make_move_iterator(fresh.end()));
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, static_cast<int>(newCount), static_cast<int>(oldCount - 1));
        FLabels.resize(newCount);
        endRemoveRows();
    }
}

void TLabelListModel::Clear() {
    // Clearing an empty model sends no reset to the views.
    if (FLabels.empty())
        return;
    beginResetModel();
    FLabels.clear();
    endResetModel();
}
