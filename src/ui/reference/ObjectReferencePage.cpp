#include "ObjectReferencePage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "CaptionStrip.h"
#include "ClassCheckList.h"
#include "ListSearch.h"
#include "ObjectReference.h"
#include "QtText.h"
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
    FNames = new QListWidget(middle);
    FNames->setObjectName(QStringLiteral("ObjRefNames"));
    FNames->setSelectionMode(QAbstractItemView::SingleSelection);
    FNames->setUniformItemSizes(true);
    auto *middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    middleColumn->setSpacing(2);
    middleColumn->addWidget(FSearch);
    middleColumn->addWidget(FNames, 1);
    FDescription = new TRichTextView(split);
    FDescription->setObjectName(QStringLiteral("ObjRefDisplay"));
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
    connect(FSearch, &QLineEdit::textChanged, this, &TObjectReferencePage::Search);
    connect(FSearch, &TSearchBox::StepRequested, this, &TObjectReferencePage::Step);
    connect(FNames, &QListWidget::currentRowChanged, this, &TObjectReferencePage::ShowDescriptionOf);
    connect(FNames, &QListWidget::itemDoubleClicked, this, &TObjectReferencePage::InsertRequested);
}

void TObjectReferencePage::Fill() {
    FClasses->SetClasses(FObjref.ClassNames());
    RebuildNames();
}

void TObjectReferencePage::RebuildNames() {
    FDescription->clear();
    FShownNames = FObjref.NamesOfClasses(FClasses->TickedClasses());
    QStringList items;
    items.reserve(static_cast<qsizetype>(FShownNames.size()));
    for (const std::string &name : FShownNames)
        items.append(ToQString(name));
    FNames->clear();
    FNames->addItems(items);
}

int TObjectReferencePage::SelectedRow() const {
    const QListWidgetItem *item = FNames->currentItem();
    return item && item->isSelected() ? FNames->row(item) : -1;
}

std::optional<std::string> TObjectReferencePage::SelectedName() const {
    const int row = SelectedRow();
    return row >= 0 ? std::optional(FShownNames[static_cast<std::size_t>(row)]) : std::nullopt;
}

void TObjectReferencePage::Search(const QString &text) {
    FNames->setCurrentRow(IncrementalSearch(FShownNames, FromQString(text)));
}

void TObjectReferencePage::Step(int delta) {
    FNames->setCurrentRow(MoveSelection(SelectedRow(), delta, FNames->count()));
}

void TObjectReferencePage::ShowDescriptionOf(int row) {
    if (row < 0)
        return;
    if (const std::string *description = FObjref.DescriptionOf(FShownNames[static_cast<std::size_t>(row)]))
        FDescription->ShowDescription(*description);
}
