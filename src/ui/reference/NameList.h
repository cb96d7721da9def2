#pragma once

#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

class TSearchBox;

// TNameList: a reference page's list of names, single selection, searched
// from its page's search box: each change of the search text selects the
// first name that begins with it (the first of all for an empty text, none
// when no name fits), and Up and Down in the box step through the list,
// leaving nothing selected past either end.
class TNameList : public QListWidget {
    Q_OBJECT
public:
    explicit TNameList(QWidget *parent = nullptr);

    // Replaces the names.
    void SetNames(std::vector<std::string> names);
    const std::vector<std::string> &Names() const { return FNames; }
    // Lets the box search this list.
    void SearchFrom(TSearchBox &box);
    // The selected row; -1 for none.
    int SelectedRow() const;
    std::optional<std::string> SelectedName() const;

private:
    void Search(const QString &text);
    void Step(int delta);

    std::vector<std::string> FNames;
};
