/*
 * Builds the command reference page: a search box above a vertical splitter of command list and
 * description, with the caption strip to the right. The box drives the list's incremental search
 * through SearchFrom. A change of current row shows that row's description from the reference, and
 * a double-click emits InsertRequested. Rows are used as indexes into the reference, so the list
 * must be filled by Fill from the same reference.
 */
#include "CommandReferencePage.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "CaptionStrip.h"
#include "CommandReference.h"
#include "ListSearch.h"
#include "NameList.h"
#include "RichTextView.h"
#include "SearchBox.h"

// The reference is held by reference and must outlive the page.
TCommandReferencePage::TCommandReferencePage(const TComrefXML &comref, QWidget *parent)
    : QWidget(parent), FComref(comref) {
    setObjectName(QStringLiteral("TabSheet3"));
    FSearch = new TSearchBox(this);
    FSearch->setObjectName(QStringLiteral("Edit1"));
    auto *split = new QSplitter(Qt::Vertical, this);
    FList = new TNameList(split);
    FList->setObjectName(QStringLiteral("ComRefCommands"));
    FList->SearchFrom(*FSearch);
    FDescription = new TRichTextView(split);
    FDescription->setObjectName(QStringLiteral("ComDescDisplay"));
    FDescription->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    // The description, the splitter's second widget, takes any extra height.
    split->setStretchFactor(1, 1);
    FCaption = new TCaptionStrip(QStringLiteral("Command Reference"), QColor(228, 202, 152), this);
    FCaption->setObjectName(QStringLiteral("ComRefIdentImage"));

    // The column is built without a parent; addLayout then gives it to the row.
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

    connect(FList, &QListWidget::currentRowChanged, this, &TCommandReferencePage::ShowDescriptionOf);
    connect(FList, &QListWidget::itemDoubleClicked, this, &TCommandReferencePage::InsertRequested);
}

void TCommandReferencePage::Fill() { FList->SetNames(FComref.CommandNames()); }

// The search runs over the names shown in the list, which Fill took from the reference.
int TCommandReferencePage::IndexOf(const std::string &word) const { return IndexOfNoCase(FList->Names(), word); }

int TCommandReferencePage::SelectedCommand() const { return FList->SelectedRow(); }

std::optional<std::string> TCommandReferencePage::SelectedName() const { return FList->SelectedName(); }

// Setting the row emits currentRowChanged, which shows the description; choosing the row that is
// already current sends no signal.
void TCommandReferencePage::SelectCommand(int index) { FList->setCurrentRow(index); }

// Without a selected command the description stays as it was.
void TCommandReferencePage::ShowDescriptionOf(int row) {
    // Row -1 comes when the list is cleared or has no current row.
    if (row >= 0)
        FDescription->ShowDescription(FComref.DescriptionOf(row));
}
