#pragma once

#include <QMenu>
#include <vector>

class QLabel;

// The actions of the main window that the document popup offers.
struct TDocumentPopupActions {
    QAction *Copy, *Cut, *Paste, *Save, *SaveAs, *Compile, *ShowErrors, *PrintPreview, *Print, *Close;
};

// TDocumentPopup: the popup menu of the tab strip and of every editor: a
// header with the tab's caption, the clipboard, saving, compiling, the
// bookmarks, printing and closing. On the tab strip the clipboard and
// bookmark entries are disabled.
class TDocumentPopup : public QMenu {
    Q_OBJECT
public:
    TDocumentPopup(QWidget *parent, const TDocumentPopupActions &actions);

    void Show(const QPoint &globalPosition, const QString &title, bool onTabStrip);
    // "Move to Bookmark n" (Ctrl+n) and "Set Bookmark n" (Ctrl+Shift+n); the
    // window takes them so their shortcuts work everywhere.
    const std::vector<QAction *> &BookmarkActions() const { return FBookmarkActions; }

signals:
    void GotoBookmark(int number);
    void SetBookmark(int number);

private:
    QLabel *FTitle;
    std::vector<QAction *> FEditorOnly;
    std::vector<QAction *> FBookmarkActions;
};
