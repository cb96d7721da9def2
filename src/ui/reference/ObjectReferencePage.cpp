/*
 * Builds the object reference page and keeps its views in step: releasing ticks in the class list
 * rebuilds the names from the reference data, moving the current row shows that name's
 * description, and a double-click is passed on as InsertRequested. The page only holds a reference
 * to the data, so the data must outlive it. The constructor lists nothing; names appear once Fill
 * runs.
 */
#include "ObjectReferencePage.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "CaptionStrip.h"
#include "ClassCheckList.h"
#include "NameList.h"
#include "ObjectReference.h"
#include "RichTextView.h"
#include "SearchBox.h"

TObjectReferencePage::TObjectReferencePage(const TObjRefXML &objref, QWidget *parent)
    : QWidget(parent), FObjref(objref) {
    setObjectName(QStringLiteral("TabSheet4"));
    auto *split = new QSplitter(Qt::Vertical, this);
    FClasses = new TClassCheckList(split);
    FClasses->setObjectName(QStringLiteral("ObjectTypes"));
    auto *middle = new QWidget(split);
    FSearch = new TSearchBox(middle);
    FSearch->setObjectName(QStringLiteral("Edit2"));
    FNames = new TNameList(middle);
    FNames->setObjectName(QStringLiteral("ObjRefNames"));
    // Hands the box to the list, so the box's typing and Up and Down then drive the list's
    // selection.
    FNames->SearchFrom(*FSearch);
    auto *middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    middleColumn->setSpacing(2);
    middleColumn->addWidget(FSearch);
    middleColumn->addWidget(FNames, 1);
    FDescription = new TRichTextView(split);
    FDescription->setObjectName(QStringLiteral("ObjRefDisplay"));
    // Splitter children are the class list (0), the search column (1) and the description (2);
    // extra height goes to the last two equally.
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    FCaption = new TCaptionStrip(QStringLiteral("Object Reference"), QColor(131, 171, 205), this);
    FCaption->setObjectName(QStringLiteral("ObjectRefIdentImage"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(split, 1);
    row->addWidget(FCaption);

    connect(FClasses, &TClassCheckList::TicksReleased, this, &TObjectReferencePage::RebuildNames);
    connect(FNames, &QListWidget::currentRowChanged, this, &TObjectReferencePage::ShowDescriptionOf);
    connect(FNames, &QListWidget::itemDoubleClicked, this, &TObjectReferencePage::InsertRequested);
}

void TObjectReferencePage::Fill() {
    FClasses->SetClasses(FObjref.ClassNames());
    RebuildNames();
}

void TObjectReferencePage::RebuildNames() {
    // Cleared first, since the rebuilt list may no longer hold the name whose description was
    // shown.
    FDescription->clear();
    FNames->SetNames(FObjref.NamesOfClasses(FClasses->TickedClasses()));
}

std::optional<std::string> TObjectReferencePage::SelectedName() const { return FNames->SelectedName(); }

void TObjectReferencePage::ShowDescriptionOf(int row) {
    // A row of -1 means no current row, for instance after the list is emptied; the view is then
    // left as it is.
    if (row < 0)
        return;
    // The row is used as an index into Names(), so the list's rows must follow that vector's
    // order; a name without a description leaves the previous text showing.
    if (const std::string *description = FObjref.DescriptionOf(FNames->Names()[static_cast<std::size_t>(row)]))
        FDescription->ShowDescription(*description);
}
