#pragma once

#include <QTreeView>
#include <string>

class QFileSystemModel;

// TExplorerPane: the folder tree of the left pane: folders and the files
// ".txt", ".sqs" and ".krel" under a root folder. Double click or Enter on a
// file chooses it.
class TExplorerPane : public QTreeView {
    Q_OBJECT
public:
    explicit TExplorerPane(QWidget *parent);

    void SetRoot(const std::string &folder);

signals:
    void FileChosen(const std::string &path);

private:
    QFileSystemModel *FModel;
};
