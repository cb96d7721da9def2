/*
 * Builds the "Explorer" options page: a label with the explorer pane's current folder and a tree
 * over the whole file system that lists folders only. Prepare shows the current folder and selects
 * it in the tree. SelectedFolder reads back whatever folder is selected, as a path.
 */
#include "ExplorerPage.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "Icons.h"

TExplorerPage::TExplorerPage(QWidget *parent)
    : QWidget(parent), FCurrent(new QLabel(this)), FModel(new QFileSystemModel(this)), FTree(new QTreeView(this)) {
    // Only folders and drives are listed, without "." and "..", and files are left out.
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FModel->setIconProvider(FileTreeIcons());
    // The whole file system, read as its folders are opened.
    FModel->setRootPath(QStringLiteral("/"));
    FTree->setModel(FModel);
    // Column 0 holds the names; the model's other columns are hidden.
    for (int c = 1; c < FModel->columnCount(); ++c)
        FTree->hideColumn(c);
    FTree->header()->hide();
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Rootpath of internal File-Explorer:"), this));
    column->addWidget(FCurrent);
    column->addWidget(FTree, 1);
}

void TExplorerPage::Prepare(const std::string &currentRoot) {
    const QString root = QString::fromStdString(currentRoot);
    FCurrent->setText(QStringLiteral("Current: ") + root);
    // Applying without touching the tree keeps the pane's folder.
    const QModelIndex index = root.isEmpty() ? QModelIndex() : FModel->index(root);
    // An empty root clears the selection, so SelectedFolder returns "" until the user picks a
    // folder.
    FTree->setCurrentIndex(index);
    if (index.isValid())
        FTree->scrollTo(index);
}

std::string TExplorerPage::SelectedFolder() const {
    const QModelIndex index = FTree->currentIndex();
    // Returns "" when no row is current.
    return index.isValid() ? FModel->filePath(index).toStdString() : std::string();
}

QString TExplorerPage::CurrentText() const { return FCurrent->text(); }
