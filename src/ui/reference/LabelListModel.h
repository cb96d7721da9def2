#pragma once

#include <QAbstractListModel>
#include <string_view>
#include <vector>

#include "ScriptLabels.h"

// TLabelListModel: the labels of the current script as rows of the label
// list ("7:    #loop"). A rescan after a change updates only the rows that
// differ, so a keystroke in a long script does not rebuild the list.
class TLabelListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const std::vector<TSQSLabel> &Labels() const { return FLabels; }
    // Keeps the labels above line index fromLine (from 0) and scans text
    // from there to its end for the rest.
    void Rescan(std::string_view text, int fromLine);
    void Clear();

private:
    std::vector<TSQSLabel> FLabels;
};
