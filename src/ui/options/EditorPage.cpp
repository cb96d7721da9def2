/*
 * Builds the "Editor" options page: three group boxes of check boxes and a font box, laid out in a
 * two-by-two grid. The switches come from the kSwitches table, placed in the order kShownOrder
 * gives but stored in FSwitches by table index. Load and Take can then walk the table in step with
 * FSwitches and reach each options field through its pointer to member. The font is kept in FFont,
 * which ShowFont sets from Load or from the font dialog, and Take copies it back.
 */
#include "EditorPage.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "EditorOptions.h"

namespace {

// The switches, in the order of the options' fields, and the group each sits in.
struct TSwitchDef {
    const char *Caption;
    // A pointer to a bool member of TSynEditOptions, read in Load and written in Take.
    bool TSynEditOptions::*Field;
    // An index into kGroups.
    int Group;
};

// Group g goes to grid cell (g/2, g%2): "Tabulator-Options" at (0,0), "Cursor" at (0,1) and "Misc"
// at (1,0), leaving (1,1) for the font box.
const char *const kGroups[] = {"Tabulator-Options", "Cursor", "Misc"};

const TSwitchDef kSwitches[] = {
    {"Smart Tabs", &TSynEditOptions::SmartTabs, 0},
    {"Tabs to Spaces", &TSynEditOptions::TabsToSpaces, 0},
    {"Trim Trailing Spaces", &TSynEditOptions::TrimTrailingSpaces, 2},
    {"Auto Indent", &TSynEditOptions::AutoIndent, 0},
    {"DragDrop Editing", &TSynEditOptions::DragDropEditing, 2},
    {"Allow Cursor after Fileend", &TSynEditOptions::ScrollPastEof, 1},
    {"Allow Cursor after Lineend", &TSynEditOptions::ScrollPastEol, 1},
    {"Scroll Halfpage", &TSynEditOptions::HalfPageScroll, 1},
    {"Show Linenumbers", &TSynEditOptions::ShowLineNumbers, 2},
    {"Show Scrollbars", &TSynEditOptions::ShowScrollBars, 2},
    {"Check Syntax while typing", &TSynEditOptions::CheckSyntaxWhileTyping, 2},
};

// Where each switch shows within its group: "Trim Trailing Spaces" closes the
// first ten in "Misc", the switch added since follows it.
const int kShownOrder[] = {0, 1, 3, 5, 6, 7, 4, 8, 9, 2, 10};

}  // namespace

TEditorPage::TEditorPage(QWidget *parent)
    : QWidget(parent), FFontLabel(new QLabel(this)), FSizeLabel(new QLabel(this)),
      FChooseFont(new QPushButton(QStringLiteral("Choose Font"), this)) {
    auto *grid = new QGridLayout(this);
    QVBoxLayout *groups[std::size(kGroups)];
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        auto *box = new QGroupBox(QString::fromLatin1(kGroups[g]), this);
        groups[g] = new QVBoxLayout(box);
        grid->addWidget(box, static_cast<int>(g) / 2, static_cast<int>(g) % 2);
    }
    FSwitches.resize(std::size(kSwitches));
    // Every index 0 to 10 has to appear once in kShownOrder, or an FSwitches slot stays null for
    // Load and Take. "Misc", for example, receives 4, 8, 9, 2 and 10 in that order.
    for (int shown : kShownOrder) {
        const TSwitchDef &definition = kSwitches[shown];
        auto *box = new QCheckBox(QString::fromLatin1(definition.Caption), this);
        groups[definition.Group]->addWidget(box);
        FSwitches[static_cast<std::size_t>(shown)] = box;
    }
    // The stretch pushes each group's boxes to its top.
    for (QVBoxLayout *group : groups)
        group->addStretch(1);

    auto *fontBox = new QGroupBox(QStringLiteral("Font"), this);
    auto *fontColumn = new QVBoxLayout(fontBox);
    fontColumn->addWidget(FFontLabel);
    fontColumn->addWidget(FSizeLabel);
    fontColumn->addWidget(FChooseFont);
    fontColumn->addStretch(1);
    grid->addWidget(fontBox, 1, 1);
    // The empty third row takes the spare height, so both rows of boxes stay at their natural
    // height.
    grid->setRowStretch(2, 1);
    connect(FChooseFont, &QPushButton::clicked, this, &TEditorPage::ChooseFontExecute);
}

void TEditorPage::Load(const TSynEditOptions &options) {
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        FSwitches[i]->setChecked(options.*kSwitches[i].Field);
    // ShowFont stores this font in FFont, so Take returns the loaded font unless the dialog picks
    // another.
    ShowFont(QFont(QString::fromStdString(options.FontName), options.FontSize));
}

void TEditorPage::Take(TSynEditOptions &options) const {
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        options.*kSwitches[i].Field = FSwitches[i]->isChecked();
    options.FontName = FFont.family().toStdString();
    // QFont::pointSize is -1 for a font set in pixels; the options then keep their old size
    // instead of getting -1.
    options.FontSize = FFont.pointSize() > 0 ? FFont.pointSize() : options.FontSize;
}

// Exact, case-sensitive match on the caption; the first match in table order is returned.
QCheckBox *TEditorPage::Switch(const QString &caption) const {
    for (QCheckBox *box : FSwitches)
        if (box->text() == caption)
            return box;
    return nullptr;
}

QString TEditorPage::FontLabelText() const { return FFontLabel->text(); }

QString TEditorPage::SizeLabelText() const { return FSizeLabel->text(); }

void TEditorPage::ChooseFontExecute() {
    // The dialog lists installed faces only: it starts on the face and style
    // that stand in for the chosen font in the editors, not on its first entry.
    QFont start = FFont;
    const QFontInfo shown(start);
    start.setFamily(shown.family());
    start.setStyleName(shown.styleName());
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QStringLiteral("Font"));
    // A cancelled dialog leaves ok false, so FFont and the labels stay as they were.
    if (ok)
        ShowFont(chosen);
}

void TEditorPage::ShowFont(const QFont &font) {
    FFont = font;
    FFontLabel->setText(QStringLiteral("Font: ") + font.family());
    FSizeLabel->setText(QStringLiteral("Size: ") + QString::number(font.pointSize()));
}
