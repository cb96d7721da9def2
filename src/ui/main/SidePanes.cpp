#include "SidePanes.h"

#include <QListWidget>
#include <QTabWidget>

#include "ExplorerPane.h"

namespace {

constexpr int kLeftWidth = 185;
constexpr int kRightWidth = 251;

}  // namespace

TSidePanes::TSidePanes(QWidget *editingArea, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), FLeft(new QTabWidget(this)), FRight(nullptr), FExplorer(nullptr) {
    FLeft->setObjectName(QStringLiteral("LeftPane"));
    FLeft->setTabPosition(QTabWidget::West);
    FLeft->addTab(new QListWidget(FLeft), QStringLiteral("Label"));
    FExplorer = new TExplorerPane(FLeft);
    FLeft->addTab(FExplorer, QStringLiteral("Explorer"));
    addWidget(editingArea);
    FRight = new QTabWidget(this);
    FRight->setObjectName(QStringLiteral("RightPane"));
    FRight->setTabPosition(QTabWidget::East);
    FRight->addTab(new QWidget(FRight), QStringLiteral("Comand Refenence"));
    FRight->addTab(new QWidget(FRight), QStringLiteral("Object Reference"));
    setStretchFactor(1, 1);
}

bool TSidePanes::ToggleLeftPage(TLeftPage page) { return Toggle(FLeft, page, 0, kLeftWidth); }

bool TSidePanes::ToggleRightPage(TRightPage page) { return Toggle(FRight, page, 2, kRightWidth); }

// side is the pane's place in the row: 0 left, 2 right; the editing area
// takes or gives the width.
bool TSidePanes::Toggle(QTabWidget *pane, int page, int side, int width) {
    QList<int> sizes = this->sizes();
    if (pane->currentIndex() != page || sizes[side] == 0) {
        Expand(pane, page, side, width);
        return true;
    }
    sizes[1] += sizes[side];
    sizes[side] = 0;
    setSizes(sizes);
    return false;
}

void TSidePanes::Expand(QTabWidget *pane, int page, int side, int width) {
    QList<int> sizes = this->sizes();
    pane->setCurrentIndex(page);
    if (sizes[side] == 0) {
        sizes[1] = std::max(1, sizes[1] - width);
        sizes[side] = width;
        setSizes(sizes);
    }
    pane->currentWidget()->setFocus();
}

void TSidePanes::ShowRightPage(TRightPage page) { Expand(FRight, page, 2, kRightWidth); }

void TSidePanes::CollapseLeft() {
    QList<int> sizes = this->sizes();
    sizes[1] += sizes[0];
    sizes[0] = 0;
    setSizes(sizes);
}

void TSidePanes::CollapseBoth() { setSizes({0, 1, 0}); }
