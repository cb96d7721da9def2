/*
 * Builds the "File Association" options page: five checkable entries drawn by TEntryDelegate in
 * two columns, an icon box and "Select all" / "Select none". Shown reads the ticks from the
 * desktop through FFileType, once after each Prepare. TakeTicks copies them into FList.Ticked by
 * index. User clicks, tick changes and both select buttons set FList.AssociationsChanged, and
 * Shown keeps its own ticking from counting.
 */
#include "FileAssociationPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "FileAssociations.h"
#include "FileType.h"
#include "Icons.h"

namespace {

// The entries, in the order of kAssociationExtensions: the extension and,
// after a tab, what the files are; and the icon the desktop shows for them.
struct TEntryDef {
    const char *Text;
    const char *Icon;
};

const TEntryDef kEntries[] = {
    {" .krel \tExtended Flashpoint Scriptfile", "krel-edit-krel"},
    {" .sqs \tFlashpoint Scriptfile", "krel-edit-sqs"},
    {" .sqm\tFlashpoint Missionfile", "krel-edit-sqm"},
    {" .cpp\tFlashpoint CPP", "krel-edit-cpp"},
    {" .ext\tFlashpoint EXT", "krel-edit-ext"},
};
// Ties the entries to kAssociationExtensions one to one, so row k and extension k are the same
// type in Shown and TakeTicks.
static_assert(std::size(kEntries) == kAssociationExtensions.size());

constexpr int kColumnStep = 40;  // pixels from the extension to the description
constexpr int kIconSize = 32;

// Draws an entry's text in two columns: what stands before the tab at the
// entry's left, what follows it 40 pixels further right; a selected entry
// in the highlight colours.
class TEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // initStyleOption fills in the item's text, check state and state flags; the text is then
        // cleared so the base drawing paints background, selection and check box but no text.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : nullptr;
        // Without a view there is no style to draw with, so nothing is painted.
        if (!style)
            return;
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, view);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        painter->save();
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // With no tab, indexOf gives -1 and left(-1) returns the whole text. " .sqs \tFlashpoint
        // Scriptfile" draws " .sqs " at the left and "Flashpoint Scriptfile" 40 pixels further
        // right.
        painter->drawText(area, flags, text.left(tab));
        if (tab >= 0)
            painter->drawText(area.adjusted(kColumnStep, 0, 0, 0), flags, text.mid(tab + 1));
        painter->restore();
    }
};

}  // namespace

TFileAssociationPage::TFileAssociationPage(TFileType &fileType, TAssociationList &list, QWidget *parent)
    : QWidget(parent), FFileType(fileType), FList(list), FEntries(new QListWidget(this)), FIconBox(new QLabel(this)),
      FSelectAll(new QPushButton(QStringLiteral("Select all"), this)),
      FSelectNone(new QPushButton(QStringLiteral("Select none"), this)) {
    FEntries->setItemDelegate(new TEntryDelegate(FEntries));
    for (const TEntryDef &entry : kEntries) {
        auto *item = new QListWidgetItem(QString::fromLatin1(entry.Text), FEntries);
        // User-checkable, so a click on the box toggles the tick and emits itemChanged.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *extensions = new QGroupBox(QStringLiteral("Associated extensions"), this);
    (new QVBoxLayout(extensions))->addWidget(FEntries);
    auto *iconBox = new QGroupBox(QStringLiteral("File icon"), this);
    FIconBox->setFixedSize(kIconSize + 8, kIconSize + 8);
    FIconBox->setAlignment(Qt::AlignCenter);
    FIconBox->setAutoFillBackground(true);
    (new QVBoxLayout(iconBox))->addWidget(FIconBox, 0, Qt::AlignCenter);

    auto *grid = new QGridLayout(this);
    grid->addWidget(extensions, 0, 0, 4, 1);
    grid->addWidget(iconBox, 0, 1);
    grid->addWidget(FSelectAll, 1, 1);
    grid->addWidget(FSelectNone, 2, 1);
    grid->setRowStretch(3, 1);

    // A click anywhere on an entry counts, a tick by keyboard too.
    connect(FEntries, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { EntryClicked(FEntries->row(item)); });
    // itemChanged also fires for ticks set in code, as in Shown and TickAll; Shown restores the
    // flag afterwards.
    connect(FEntries, &QListWidget::itemChanged, this, [this] { FList.AssociationsChanged = true; });
    connect(FSelectAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(FSelectNone, &QPushButton::clicked, this, [this] { TickAll(false); });
}

void TFileAssociationPage::Shown() {
    // FRefresh is set only by Prepare, so the ticks are read once per showing of the dialog and
    // the user's ticks survive page switches.
    if (!FRefresh)
        return;
    FRefresh = false;
    // Reading the ticks is no change of the user's.
    const bool changed = FList.AssociationsChanged;
    // TickAll sets AssociationsChanged; the value saved above is put back at the end.
    TickAll(false);
    for (std::size_t k = 0; k < kAssociationExtensions.size(); ++k) {
        const std::string extension(kAssociationExtensions[k]);
        // IsAssociated is queried under the type name of this extension, so the name is set before
        // each query.
        FFileType.TypeName = AssociationTypeName(extension);
        // The extensions are stored without the dot: "sqs" is queried as ".sqs".
        if (FFileType.IsAssociated("." + extension))
            FEntries->item(static_cast<int>(k))->setCheckState(Qt::Checked);
    }
    FList.AssociationsChanged = changed;
}

void TFileAssociationPage::TakeTicks() {
    for (std::size_t k = 0; k < kAssociationExtensions.size(); ++k)
        FList.Ticked[k] = FEntries->item(static_cast<int>(k))->checkState() == Qt::Checked;
}

void TFileAssociationPage::EntryClicked(int row) {
    FList.AssociationsChanged = true;
    QPalette face = FIconBox->palette();
    // The box takes the button colour as its background, which autoFillBackground paints behind
    // the icon.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    FIconBox->setPalette(face);
    // itemClicked passes the row of the clicked item; the check guards against -1 or an
    // out-of-range row.
    if (row >= 0 && row < static_cast<int>(std::size(kEntries)))
        FIconBox->setPixmap(KrelIcon(kEntries[row].Icon).pixmap(kIconSize, kIconSize));
}

void TFileAssociationPage::TickAll(bool ticked) {
    for (int i = 0; i < FEntries->count(); ++i)
        FEntries->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // Marks a change even when every entry already had the requested tick.
    FList.AssociationsChanged = true;
}
