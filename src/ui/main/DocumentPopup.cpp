/*
 * Builds the popup menu shared by the tab strip and the editors: a disabled header that shows a
 * caption, copies of the clipboard entries, the window's own save, compile, print and close
 * actions, and two bookmark submenus. The clipboard copies trigger the window's actions, and each
 * bookmark entry emits GotoBookmark or SetBookmark with its number. Show sets the caption, then
 * enables the editor-only entries unless the menu opens on the tab strip.
 */
#include "DocumentPopup.h"

#include <QLabel>
#include <QWidgetAction>
#include <string>

#include "Icons.h"

TDocumentPopup::TDocumentPopup(QWidget *parent, const TDocumentPopupActions &actions)
    : QMenu(parent), FTitle(new QLabel(this)) {
    // The title entry is a header: the tab's caption in the inactive-caption
    // colour on the button face, over a shaded band and a line.
    FTitle->setContentsMargins(8, 3, 8, 3);
    FTitle->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    FTitle->setStyleSheet(QStringLiteral("QLabel { color: palette(mid); background: qlineargradient(x1:0, y1:0, "
                                         "x2:1, y2:0, stop:0 palette(button), stop:1 palette(midlight)); "
                                         "font-weight: bold; }"));
    auto *title = new QWidgetAction(this);
    title->setDefaultWidget(FTitle);
    // Disabled, so the header cannot be chosen.
    title->setEnabled(false);
    addAction(title);
    // Each entry is a new action with the window action's icon and its own caption, and triggering
    // it triggers that action, so Show can disable it without disabling the window's action.
    const auto entry = [this](const QString &caption, QAction *action) {
        QAction *added = addAction(action->icon(), caption);
        connect(added, &QAction::triggered, action, &QAction::trigger);
        return added;
    };
    FEditorOnly = {entry(QStringLiteral("Copy text"), actions.Copy), entry(QStringLiteral("Cut text"), actions.Cut),
                   entry(QStringLiteral("Paste into text"), actions.Paste)};
    addSeparator();
    // These are the window's own actions, so they keep whatever enabled state the window gives
    // them.
    addActions({actions.Save, actions.SaveAs});
    addSeparator();
    addActions({actions.Compile, actions.ShowErrors});
    addSeparator();
    QMenu *gotoMenu = addMenu(QStringLiteral("Move to Bookmark"));
    QMenu *setMenu = addMenu(QStringLiteral("Set Bookmark"));
    // Entries 1 to 9, then 0; separators after 3 and 6.
    for (int i = 1; i <= 10; ++i) {
        // For i = 10 the number is 0, so the last entry is Bookmark 0 with Ctrl+0.
        const int number = i % 10;
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + number);
        const QIcon glyph = KrelIcon("bookmark-" + std::to_string(number));
        QAction *go = gotoMenu->addAction(glyph, QStringLiteral("Bookmark &%1").arg(number));
        go->setShortcut(QKeySequence(Qt::CTRL | key));
        connect(go, &QAction::triggered, this, [this, number] { emit GotoBookmark(number); });
        QAction *set = setMenu->addAction(glyph, QStringLiteral("Bookmark &%1").arg(number));
        set->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        connect(set, &QAction::triggered, this, [this, number] { emit SetBookmark(number); });
        FBookmarkActions.insert(FBookmarkActions.end(), {go, set});
        if (i == 3 || i == 6) {
            gotoMenu->addSeparator();
            setMenu->addSeparator();
        }
    }
    // The submenus' own actions join the editor-only list, so on the tab strip each submenu is
    // disabled as a whole.
    FEditorOnly.push_back(gotoMenu->menuAction());
    FEditorOnly.push_back(setMenu->menuAction());
    addSeparator();
    addActions({actions.PrintPreview, actions.Print});
    addSeparator();
    addAction(actions.Close);
}

void TDocumentPopup::Show(const QPoint &globalPosition, const QString &title, bool onTabStrip) {
    FTitle->setText(title);
    // Resized so that a caption longer than the last one is not cut off.
    FTitle->adjustSize();
    for (QAction *entry : FEditorOnly)
        entry->setEnabled(!onTabStrip);
    popup(globalPosition);
}
