#pragma once

#include <QWidget>
#include <string>

class QFileSystemModel;
class QLabel;
class QTreeView;

// TExplorerPage: the "Explorer" page of the options dialog: the folder the
// explorer pane shows, and a tree of every folder to choose another.
class TExplorerPage : public QWidget {
    Q_OBJECT
public:
    explicit TExplorerPage(QWidget *parent = nullptr);

    // At every showing: shows the pane's folder and selects it in the tree.
    void Prepare(const std::string &currentRoot);
    // The folder selected in the tree; "" for none.
    std::string SelectedFolder() const;

    QTreeView *Tree() const { return FTree; }
    QString CurrentText() const;

private:
    QLabel *FCurrent;
    QFileSystemModel *FModel;
    QTreeView *FTree;
};
