/*
 * Lays out one horizontal splitter with three children: the left tab pane at index 0, the editing
 * area at 1 and the right tab pane at 2. Every size list here is read by those positions. A pane
 * counts as collapsed when its size is 0. Expanding a pane takes a fixed width from the editing
 * area, and collapsing hands the pane's width back to it, so the row's total stays the same.
 */
#include "SidePanes.h"

#include <QTabWidget>

#include "CommandReferencePage.h"
#include "ExplorerPane.h"
#include "LabelList.h"
#include "ObjectReferencePage.h"
#include "References.h"
#include "SearchBox.h"

namespace {

constexpr int kLeftWidth = 185;
constexpr int kRightWidth = 251;

}  // namespace

TSidePanes::TSidePanes(QWidget *editingArea, const TReferences &references, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), FLeft(new QTabWidget(this)) {
    FLeft->setObjectName(QStringLiteral("LeftPane"));
    FLeft->setTabPosition(QTabWidget::West);
    FLabels = new TLabelList(FLeft);
    FLeft->addTab(FLabels, QStringLiteral("Label"));
    FExplorer = new TExplorerPane(FLeft);
    FLeft->addTab(FExplorer, QStringLiteral("Explorer"));
    addWidget(editingArea);
    FRight = new QTabWidget(this);
    FRight->setObjectName(QStringLiteral("RightPane"));
    FRight->setTabPosition(QTabWidget::East);
    FCommands = new TCommandReferencePage(references.Commands, FRight);
    FCommands->setFocusProxy(FCommands->SearchBox());  // a shown page puts the keyboard in its search box
    FRight->addTab(FCommands, QStringLiteral("Comand Refenence"));
    FObjects = new TObjectReferencePage(references.Objects, FRight);
    FObjects->setFocusProxy(FObjects->SearchBox());
    FRight->addTab(FObjects, QStringLiteral("Object Reference"));
    // Only the editing area gets a stretch factor, so when the window is resized the panes keep
    // their widths and the middle takes the change.
    setStretchFactor(1, 1);
}

bool TSidePanes::ToggleLeftPage(TLeftPage page) { return Toggle(FLeft, page, 0, kLeftWidth); }

bool TSidePanes::ToggleRightPage(TRightPage page) { return Toggle(FRight, page, 2, kRightWidth); }

// side is the pane's place in the row: 0 left, 2 right; the editing area
// takes or gives the width.
bool TSidePanes::Toggle(QTabWidget *pane, int page, int side, int width) {
    // A different page, or any page in a collapsed pane, is shown and expanded. Only the page
    // already showing in an expanded pane collapses.
    if (pane->currentIndex() != page || this->sizes()[side] == 0) {
        pane->setCurrentIndex(page);
        Expand(side, width);
        pane->currentWidget()->setFocus();
        return true;
    }
    Collapse(side);
    return false;
}

void TSidePanes::Expand(int side, int width) {
    QList<int> sizes = this->sizes();
    // An expanded pane keeps its width rather than taking more from the middle.
    if (sizes[side] > 0)
        return;
    // With sizes {0, 800, 0}, expanding the right side gives {0, 549, 251}. The middle never drops
    // below 1, even when it is narrower than the width taken.
    sizes[1] = std::max(1, sizes[1] - width);
    sizes[side] = width;
    setSizes(sizes);
}

void TSidePanes::Collapse(int side) {
    QList<int> sizes = this->sizes();
    sizes[1] += sizes[side];
    sizes[side] = 0;
    setSizes(sizes);
}

void TSidePanes::ShowRightPage(TRightPage page) {
    FRight->setCurrentIndex(page);
    ExpandRight();
}

void TSidePanes::ExpandRight() { Expand(2, kRightWidth); }

bool TSidePanes::RightExpanded() const { return sizes()[2] > 0; }

bool TSidePanes::RightShows(TRightPage page) const { return RightExpanded() && FRight->currentIndex() == page; }

void TSidePanes::CollapseLeft() { Collapse(0); }

void TSidePanes::CollapseRight() { Collapse(2); }

// QSplitter spreads the missing space by the relative weights of the sizes, so the whole row goes
// to the editing area.
void TSidePanes::CollapseBoth() { setSizes({0, 1, 0}); }
