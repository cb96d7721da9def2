#include "CommandReferencePage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "CaptionStrip.h"
#include "CommandReference.h"
#include "ListSearch.h"
#include "QtText.h"
#include "RichTextView.h"
#include "SearchBox.h"

TCommandReferencePage::TCommandReferencePage(const TComrefXML &comref, QWidget *parent)
    : QWidget(parent), FComref(comref) {
    setObjectName(QStringLiteral("TabSheet3"));
    FSearch = new TSearchBox(this);
    FSearch->setObjectName(QStringLiteral("Edit1"));
    auto *split = new QSplitter(Qt::Vertical, this);
    FList = new QListWidget(split);
    FList->setObjectName(QStringLiteral("ComRefCommands"));
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setUniformItemSizes(true);
    FDescription = new TRichTextView(split);
    FDescription->setObjectName(QStringLiteral("ComDescDisplay"));
    FDescription->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    split->setStretchFactor(1, 1);
    FCaption = new TCaptionStrip(QStringLiteral("Command Reference"), QColor(228, 202, 152), this);
    FCaption->setObjectName(QStringLiteral("ComRefIdentImage"));

    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(FSearch);
    column->addWidget(split, 1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(column, 1);
    row->addWidget(FCaption);

    connect(FSearch, &QLineEdit::textChanged, this, &TCommandReferencePage::Search);
    connect(FSearch, &TSearchBox::StepRequested, this, &TCommandReferencePage::Step);
    connect(FList, &QListWidget::currentRowChanged, this, &TCommandReferencePage::ShowDescriptionOf);
    connect(FList, &QListWidget::itemDoubleClicked, this, &TCommandReferencePage::InsertRequested);
}

void TCommandReferencePage::Fill() {
    FNames = FComref.CommandNames();
    QStringList items;
    items.reserve(static_cast<qsizetype>(FNames.size()));
    for (const std::string &name : FNames)
        items.append(ToQString(name));
    FList->clear();
    FList->addItems(items);
}

int TCommandReferencePage::IndexOf(const std::string &word) const { return IndexOfNoCase(FNames, word); }

int TCommandReferencePage::SelectedCommand() const {
    const QListWidgetItem *item = FList->currentItem();
    return item && item->isSelected() ? FList->row(item) : -1;
}

std::optional<std::string> TCommandReferencePage::SelectedName() const {
    const int index = SelectedCommand();
    return index >= 0 ? std::optional(FNames[static_cast<std::size_t>(index)]) : std::nullopt;
}

void TCommandReferencePage::SelectCommand(int index) { FList->setCurrentRow(index); }

// Letters compare as bytes of the search text in the reference's code page.
void TCommandReferencePage::Search(const QString &text) {
    SelectCommand(IncrementalSearch(FNames, FromQString(text)));
}

void TCommandReferencePage::Step(int delta) {
    SelectCommand(MoveSelection(SelectedCommand(), delta, FList->count()));
}

// Without a selected command the description stays as it was.
void TCommandReferencePage::ShowDescriptionOf(int row) {
    if (row >= 0)
        FDescription->ShowDescription(FComref.DescriptionOf(row));
}
