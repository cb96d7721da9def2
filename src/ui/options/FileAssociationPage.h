#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class TFileType;
struct TAssociationList;

// TFileAssociationPage: the "File Association" page of the options dialog:
// the five file types KREL-Edit can open, ticked when the desktop opens them
// with KREL-Edit, the icon of the one clicked, and "Select all" / "Select
// none". The ticks are read again the first time the page shows after each
// showing of the dialog; every click marks the associations as changed, for
// the dialog to apply.
class TFileAssociationPage : public QWidget {
    Q_OBJECT
public:
    // fileType and list outlive the page.
    TFileAssociationPage(TFileType &fileType, TAssociationList &list, QWidget *parent = nullptr);

    // At every showing of the dialog: the ticks are read again when the page next shows.
    void Prepare() { FRefresh = true; }
    // The page shows: the ticks are read from the associations when due.
    void Shown();
    // The ticks into the association list, before the dialog applies it.
    void TakeTicks();

    QListWidget *Entries() const { return FEntries; }
    QLabel *IconBox() const { return FIconBox; }
    QPushButton *SelectAll() const { return FSelectAll; }
    QPushButton *SelectNone() const { return FSelectNone; }

private:
    void EntryClicked(int row);
    void TickAll(bool ticked);

    TFileType &FFileType;
    TAssociationList &FList;
    QListWidget *FEntries;
    QLabel *FIconBox;
    QPushButton *FSelectAll;
    QPushButton *FSelectNone;
    bool FRefresh = true;
};
