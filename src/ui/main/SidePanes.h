#pragma once

#include <QSplitter>

class QTabWidget;
class TCommandReferencePage;
class TExplorerPane;
class TLabelList;
class TObjectReferencePage;
class TReferences;

// TSidePanes: the working row of the main window: the left pane (pages
// "Label" and "Explorer", tabs on its left edge), the editing area, and the
// right pane (the command and the object reference, tabs on its right edge).
// Both panes start collapsed; a toggle shows its page in an expanded pane,
// or collapses the pane when that page is showing already.
class TSidePanes : public QSplitter {
    Q_OBJECT
public:
    enum TLeftPage { lpLabel = 0, lpExplorer = 1 };
    enum TRightPage { rpCommands = 0, rpObjects = 1 };

    TSidePanes(QWidget *editingArea, const TReferences &references, QWidget *parent);

    // Each returns true when the pane is expanded afterwards (its page has the focus).
    bool ToggleLeftPage(TLeftPage page);
    bool ToggleRightPage(TRightPage page);
    // Shows the page in the expanded right pane, whatever showed before.
    void ShowRightPage(TRightPage page);
    // Expands the right pane on whichever page it shows.
    void ExpandRight();
    bool RightExpanded() const;
    // The right pane is expanded and shows this page.
    bool RightShows(TRightPage page) const;
    void CollapseLeft();
    void CollapseRight();
    void CollapseBoth();
    TExplorerPane *Explorer() const { return FExplorer; }
    TLabelList *Labels() const { return FLabels; }
    TCommandReferencePage *Commands() const { return FCommands; }
    TObjectReferencePage *Objects() const { return FObjects; }
    QTabWidget *LeftPane() const { return FLeft; }
    QTabWidget *RightPane() const { return FRight; }

private:
    bool Toggle(QTabWidget *pane, int page, int side, int width);
    void Expand(int side, int width);
    void Collapse(int side);

    QTabWidget *FLeft;
    QTabWidget *FRight;
    TExplorerPane *FExplorer;
    TLabelList *FLabels;
    TCommandReferencePage *FCommands;
    TObjectReferencePage *FObjects;
};
