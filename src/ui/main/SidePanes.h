#pragma once

#include <QSplitter>

class QTabWidget;
class TExplorerPane;

// TSidePanes: the working row of the main window: the left pane (pages
// "Label" and "Explorer", tabs on its left edge), the editing area, and the
// right pane (the two reference pages, tabs on its right edge). Both panes
// start collapsed; a toggle shows its page in an expanded pane, or collapses
// the pane when that page is showing already.
class TSidePanes : public QSplitter {
    Q_OBJECT
public:
    enum TLeftPage { lpLabel = 0, lpExplorer = 1 };
    enum TRightPage { rpCommands = 0, rpObjects = 1 };

    TSidePanes(QWidget *editingArea, QWidget *parent);

    // Each returns true when the pane is expanded afterwards (its page has the focus).
    bool ToggleLeftPage(TLeftPage page);
    bool ToggleRightPage(TRightPage page);
    // Shows the page in the expanded right pane, whatever showed before.
    void ShowRightPage(TRightPage page);
    void CollapseLeft();
    void CollapseBoth();
    TExplorerPane *Explorer() const { return FExplorer; }
    QTabWidget *LeftPane() const { return FLeft; }
    QTabWidget *RightPane() const { return FRight; }

private:
    bool Toggle(QTabWidget *pane, int page, int side, int width);
    void Expand(QTabWidget *pane, int page, int side, int width);

    QTabWidget *FLeft;
    QTabWidget *FRight;
    TExplorerPane *FExplorer;
};
