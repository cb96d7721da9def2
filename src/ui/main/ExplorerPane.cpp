/*
 * Shows a folder tree that lists only text, SQS and KREL files under the root that SetRoot sets,
 * and emits FileChosen for an activated entry whose path FileExists accepts.
 */
#include "ExplorerPane.h"

#include <QFileSystemModel>
#include <QHeaderView>

#include "FileIO.h"
#include "Icons.h"

TExplorerPane::TExplorerPane(QWidget *parent) : QTreeView(parent), FModel(new QFileSystemModel(this)) {
    FModel->setNameFilters({QStringLiteral("*.txt"), QStringLiteral("*.sqs"), QStringLiteral("*.krel"),
                            QStringLiteral("*.TXT"), QStringLiteral("*.SQS"), QStringLiteral("*.KREL")});
    // Files that fail the filters are left out, not shown greyed.
    FModel->setNameFilterDisables(false);
    FModel->setIconProvider(FileTreeIcons());
    setModel(FModel);
    // Column 0, the name, is the only one left.
    for (int c = 1; c < FModel->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    connect(this, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const std::string path = FModel->filePath(index).toStdString();
        if (FileExists(path))
            emit FileChosen(path);
    });
}

void TExplorerPane::SetRoot(const std::string &folder) {
    const QString root = QString::fromStdString(folder);
    FModel->setRootPath(root);
    setRootIndex(FModel->index(root));
}
