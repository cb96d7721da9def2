/*
 * Builds the options dialog: a category list on the left whose row n selects page n of a stack, in
 * the order of TOptionPage, with OK, Cancel and Apply below. Execute calls PrepareShowing, which
 * loads every page from the setup's options, state and live print layout, and then runs the dialog
 * modally. Apply collects each page's values into a TOptionChoices and calls ApplyOptions with the
 * dialog itself. The dialog's ApplyEditorOptions, ApplyHighlighterColours and ApplyAssociations
 * pass the work on to the workspace and the association code. The dialog owns the layout list, the
 * desktop associations and the file type its pages work on.
 */
#include "OptionForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>

#include "ColorsPage.h"
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "FileAssociationPage.h"
#include "FileType.h"
#include "GeneralPage.h"
#include "Icons.h"
#include "LayoutList.h"
#include "PrintSetupPage.h"
#include "Workspace.h"
#include "WorkspaceState.h"
#include "XdgAssociations.h"

namespace {

// The category list's entries, one per page in the order of TOptionPage.
struct TCategoryDef {
    const char *Caption;
    const char *Icon;
};

const TCategoryDef kCategories[] = {
    {"General", "options-general"},          {"Editor", "options-editor"},
    {"Colors", "options-colors"},            {"Explorer", "options-explorer"},
    {"Print Setup", "options-print-setup"},  {"File Association", "options-file-association"},
};
// One category per page, so a list row can be used directly as a stack index and as a TOptionPage.
static_assert(std::size(kCategories) == opPageCount);

// Draws a category as a large icon over its caption, both centred.
class TCategoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The icon is placed above the caption, and the caption is centred under it.
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

}  // namespace

TOptionForm::TOptionForm(const TOptionFormSetup &setup, QWidget *parent)
    : QDialog(parent), FSetup(setup),
      FLayouts(std::make_unique<TLayoutList>(setup.ShippedLayouts, setup.UserLayouts, setup.Prompt)),
      FDesktop(std::make_unique<TXdgAssociations>(TXdgAssociations::ForUser(setup.IconFolder))),
      FFileType(std::make_unique<TFileType>(setup.Store, FDesktop.get())) {
    setWindowTitle(QStringLiteral("Options"));
    FCategories = new QListWidget(this);
    FCategories->setIconSize(QSize(32, 32));
    FCategories->setItemDelegate(new TCategoryDelegate(FCategories));
    FCategories->setSpacing(4);
    FCategories->setFixedWidth(112);

    FPages = new QStackedWidget(this);
    FGeneral = new TGeneralPage(FPages);
    FEditor = new TEditorPage(FPages);
    FColors = new TColorsPage(setup.SharedHighlighter, FPages);
    FExplorer = new TExplorerPage(FPages);
    // The print page edits FOptionPrint, a copy the dialog owns; PrepareShowing refills it from
    // the live layout, so Cancel leaves the live one untouched.
    FPrintSetup = new TPrintSetupPage(*FLayouts, FOptionPrint, setup.Printing, FPages);
    FFileAssociation = new TFileAssociationPage(*FFileType, FAssociations, FPages);
    // The pages must be added in kCategories order, because CategoryChosen uses the list row as
    // the stack index.
    for (QWidget *page : std::initializer_list<QWidget *>{FGeneral, FEditor, FColors, FExplorer, FPrintSetup,
                                                          FFileAssociation})
        FPages->addWidget(page);
    for (const TCategoryDef &category : kCategories)
        new QListWidgetItem(KrelIcon(category.Icon), QString::fromLatin1(category.Caption), FCategories);

    auto *buttons = new QDialogButtonBox(this);
    FOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    FApply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
    FOK->setDefault(true);
    connect(FOK, &QPushButton::clicked, this, &TOptionForm::OKExecute);
    // Cancel closes without collecting or applying anything.
    connect(cancel, &QPushButton::clicked, this, &TOptionForm::reject);
    connect(FApply, &QPushButton::clicked, this, &TOptionForm::ApplyExecute);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Category:"), this), 0, 0, 1, 2);
    grid->addWidget(FCategories, 1, 0);
    grid->addWidget(FPages, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    resize(640, 600);

    connect(FCategories, &QListWidget::currentRowChanged, this, &TOptionForm::CategoryChosen);
}

TOptionForm::~TOptionForm() = default;

void TOptionForm::Execute(TOptionPage startPage) {
    // exec blocks until the dialog closes, so all preparing has to happen before it.
    PrepareShowing(startPage);
    exec();
}

void TOptionForm::PrepareShowing(TOptionPage startPage) {
    FFileAssociation->Prepare();  // before the start page shows, which may be that one
    // Start pages outside 0 to opPageCount-1 fall back to General.
    FCategories->setCurrentRow(startPage >= 0 && startPage < opPageCount ? startPage : opGeneral);
    // setCurrentRow emits currentRowChanged only when the row changes; the direct call makes sure
    // the page shows, and the association ticks are read, even when the start page is the one from
    // the last showing.
    CategoryChosen(FCategories->currentRow());
    FColors->Prepare();
    FEditor->Load(FSetup.Options);
    FPrintSetup->Prepare(FSetup.State.PageLayoutFile);
    CopyLayout(FSetup.LivePrint, FOptionPrint);
    FGeneral->ReloadFiles()->setChecked(FSetup.State.ReopenFilesOption);
    FExplorer->Prepare(FSetup.State.ExplorerPath);
    // A button focused at the last showing would still be the default:
    // every showing starts on the category list, with Enter for OK.
    FOK->setDefault(true);
    FCategories->setFocus();
}

TOptionPage TOptionForm::CurrentPage() const { return static_cast<TOptionPage>(FPages->currentIndex()); }

void TOptionForm::CategoryChosen(int row) {
    // The list reports -1 when no row is current; the stack is left as it is.
    if (row < 0)
        return;
    FPages->setCurrentIndex(row);
    // Associations are read only when their page is actually shown, not at every opening of the
    // dialog.
    if (row == opFileAssociation)
        FFileAssociation->Shown();
}

void TOptionForm::ApplyExecute() {
    TOptionChoices choices;
    // Starts from the current options, so fields the editor page does not show keep their values;
    // Take then writes only the switches and the font.
    choices.Editor = FSetup.Options;
    FEditor->Take(choices.Editor);
    choices.ExplorerFolder = FExplorer->SelectedFolder();
    choices.Print = FOptionPrint;
    choices.LayoutFile = FPrintSetup->SelectedLayout();
    choices.ReopenFiles = FGeneral->ReloadFiles()->isChecked();
    // The ticks must be in FAssociations before ApplyOptions, which reaches them through
    // ApplyAssociations.
    FFileAssociation->TakeTicks();
    ApplyOptions(choices, *this, FSetup.Prompt);
}

void TOptionForm::OKExecute() {
    // OK applies every page's values, even when nothing changed, and then closes the dialog.
    ApplyExecute();
    accept();
}

void TOptionForm::ApplyEditorOptions() { FSetup.Workspace.ApplyEditorOptions(); }

void TOptionForm::ApplyHighlighterColours() { FSetup.Workspace.ApplyHighlighterColours(); }

TFileResult TOptionForm::ApplyAssociations() {
    // The :: prefix calls the free function of the same name, not this member.
    return ::ApplyAssociations(*FFileType, FAssociations, FSetup.ProgramFile);
}
