/*
 * Builds the "Colors" options page: a list of the highlighter's elements, foreground and
 * background colour choosers, three text-style toggles and a read-only sample editor that paints
 * with the shared highlighter. Choosing a row runs ElementChosen, which loads the element's style
 * bits and colours into the controls. Any toggle or colour choice runs ControlsChanged, which
 * writes every control's value back into that same style, so the sample repaints with it. FLoading
 * keeps the toggles' own signals, fired while a style is being loaded, from writing back a
 * half-loaded state.
 */
#include "ColorsPage.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ColorChooser.h"
#include "ScintillaEditor.h"
#include "SynHighlighterSQS.h"

namespace {

// The elements offered and the shared highlighter's style each edits; the
// style "Invalid symbol" is not offered.
struct TElementDef {
    const char *Caption;
    // A pointer to a member of TSynSQSSyn; SelectedStyle applies it to the shared highlighter with
    // .* to reach the style object itself.
    TSynHighlighterAttributes *const TSynSQSSyn::*Style;
};

// The list's rows are added in this order, so row n edits kElements[n]; SelectedStyle depends on
// that match.
const TElementDef kElements[] = {
    {"Comment", &TSynSQSSyn::CommentAttri}, {"Documentation", &TSynSQSSyn::DocumentAttri},
    {"Identifier", &TSynSQSSyn::IdentifierAttri}, {"Key", &TSynSQSSyn::KeyAttri},
    {"Number", &TSynSQSSyn::NumberAttri}, {"Space", &TSynSQSSyn::SpaceAttri},
    {"String", &TSynSQSSyn::StringAttri}, {"Symbol", &TSynSQSSyn::SymbolAttri},
    {"Label", &TSynSQSSyn::LabelAttri},
};

struct TStyleButtonDef {
    const char *Caption;
    TFontStyles Bit;
};

// Button i of FStyleButtons stands for kStyleButtons[i]; the header's array holds exactly three,
// one per entry here.
const TStyleButtonDef kStyleButtons[] = {{"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}};

// A script that shows every element.
const char *const kSampleLines[] = {
    "/**", "*  Documentation", "*/", "", "Option = true", "", "if(Option){", "        Hello = 'Test'",
    "        i = 1943443", "        //printout here:", "        goto 'end'", "}", "", "#end",
};

}  // namespace

TColorsPage::TColorsPage(TSynSQSSyn &sharedHighlighter, QWidget *parent)
    : QWidget(parent), FShared(sharedHighlighter), FElements(new QListWidget(this)),
      FForeground(new TColorChooser(this)), FBackground(new TColorChooser(this)), FSample(new TScintillaEditor(this)) {
    for (const TElementDef &element : kElements)
        FElements->addItem(QString::fromLatin1(element.Caption));
    FElements->setMaximumWidth(140);
    // Sizes the list to show every row without scrolling: for example, 18-pixel rows, 9 entries
    // and a 1-pixel frame give 18*9 + 2 + 4 = 168 pixels.
    FElements->setFixedHeight(FElements->sizeHintForRow(0) * FElements->count() + 2 * FElements->frameWidth() + 4);

    auto *styles = new QHBoxLayout;
    for (std::size_t i = 0; i < std::size(kStyleButtons); ++i) {
        FStyleButtons[i] = new QToolButton(this);
        FStyleButtons[i]->setText(QString::fromLatin1(kStyleButtons[i].Caption));
        FStyleButtons[i]->setCheckable(true);
        QFont look = FStyleButtons[i]->font();
        // Each button's caption is drawn in its own style, so only "Bold" is bold, only "Italic"
        // italic and only "Underline" underlined.
        look.setBold(kStyleButtons[i].Bit == fsBold);
        look.setItalic(kStyleButtons[i].Bit == fsItalic);
        look.setUnderline(kStyleButtons[i].Bit == fsUnderline);
        FStyleButtons[i]->setFont(look);
        styles->addWidget(FStyleButtons[i]);
        // toggled fires both on the user's clicks and on setChecked in ElementChosen; the second
        // kind is dropped there by FLoading.
        connect(FStyleButtons[i], &QToolButton::toggled, this, &TColorsPage::ControlsChanged);
    }
    styles->addStretch(1);

    // The sample is a read-only editor in the face documents start with
    // ("Courier New", 10 points, or what the system has closest to it).
    TSynEditOptions look;
    look.ShowLineNumbers = false;
    look.ShowScrollBars = false;
    FSample->ApplyOptions(look);
    // The sample shares the highlighter the page edits, so a change written by ControlsChanged
    // shows in it with no copying.
    FSample->SetHighlighter(&FShared);
    TLineList lines;
    for (const char *line : kSampleLines)
        lines.Add(line);
    FSample->SetLines(std::move(lines));
    FSample->setReadOnly(true);

    // Every line of the sample shows.
    FSample->setMinimumHeight(static_cast<int>(FSample->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0)) *
                                  static_cast<int>(std::size(kSampleLines)) +
                              2 * FSample->frameWidth() + 4);

    auto *elements = new QVBoxLayout;
    elements->addWidget(new QLabel(QStringLiteral("Elements:"), this));
    elements->addWidget(FElements);
    elements->addStretch(1);
    auto *controls = new QVBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Foreground:"), this));
    controls->addWidget(FForeground);
    controls->addWidget(new QLabel(QStringLiteral("Background:"), this));
    controls->addWidget(FBackground);
    controls->addWidget(new QLabel(QStringLiteral("Textstyle:"), this));
    controls->addLayout(styles);
    controls->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(elements);
    top->addLayout(controls, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(new QLabel(QStringLiteral("Sample:"), this));
    column->addWidget(FSample, 1);

    // Prepare's setCurrentRow(0) also comes through here, so the first showing loads "Comment"
    // into the controls.
    connect(FElements, &QListWidget::currentRowChanged, this, &TColorsPage::ElementChosen);
    connect(FForeground, &TColorChooser::ColorChosen, this, &TColorsPage::ControlsChanged);
    connect(FBackground, &TColorChooser::ColorChosen, this, &TColorsPage::ControlsChanged);
}

// The sample paints with the shared highlighter: it lets go of it first.
TColorsPage::~TColorsPage() { FSample->SetHighlighter(nullptr); }

// A selection made earlier is kept across showings; only the first showing, which starts at row
// -1, selects a row.
void TColorsPage::Prepare() {
    if (FElements->currentRow() < 0)
        FElements->setCurrentRow(0);
}

TSynHighlighterAttributes *TColorsPage::SelectedStyle() const {
    const int row = FElements->currentRow();
    // currentRow is -1 with nothing selected, which maps to nullptr here rather than to an entry.
    if (row < 0 || row >= static_cast<int>(std::size(kElements)))
        return nullptr;
    return FShared.*kElements[row].Style;
}

void TColorsPage::ElementChosen() {
    const TSynHighlighterAttributes *style = SelectedStyle();
    if (!style)
        return;
    // Without this flag, each setChecked below would emit toggled, and ControlsChanged would write
    // the new element's partly loaded bits together with the previous element's colours into the
    // new style.
    FLoading = true;
    for (std::size_t i = 0; i < std::size(kStyleButtons); ++i)
        FStyleButtons[i]->setChecked((style->Style() & kStyleButtons[i].Bit) != 0);
    FForeground->SetColor(style->Foreground());
    FBackground->SetColor(style->Background());
    FLoading = false;
}

// Rebuilds the style from the controls. For example, a style with bold and strike-out, where the
// user clears Bold and sets Italic, gets strike-out | italic.
void TColorsPage::ControlsChanged() {
    TSynHighlighterAttributes *style = SelectedStyle();
    if (FLoading || !style)
        return;
    TFontStyles bits = style->Style() & fsStrikeOut;  // strike-out has no button and stays
    for (std::size_t i = 0; i < std::size(kStyleButtons); ++i)
        if (FStyleButtons[i]->isChecked())
            bits |= kStyleButtons[i].Bit;
    // All three values are written on every change; the ones not touched still match the style,
    // because ElementChosen loaded them from it.
    style->SetStyle(bits);
    style->SetForeground(FForeground->Color());
    style->SetBackground(FBackground->Color());
}
