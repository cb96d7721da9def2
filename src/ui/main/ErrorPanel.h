#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QListWidget;

// TErrorPanel: the error panel under the editors ("DebugPanel"): the error
// list, and at its left a strip with a small close button over two raised
// bevels. Double click or Enter on an entry chooses that diagnostic.
class TErrorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TErrorPanel(QWidget *parent);

    void SetLines(const std::vector<std::string> &lines);
    QListWidget *List() const { return FList; }

signals:
    void DiagnosticChosen(int item);

private:
    QListWidget *FList;
};
