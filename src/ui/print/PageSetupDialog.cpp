/*
 * Edits a set of print settings in a two-tab dialog: the margins with their unit and the printing
 * options on one tab, and the header and footer on the other, each with three rich-text fields
 * whose lines become items carrying their own font and colour. LoadSettings fills every control
 * from a set; TakeSettings reads the margins first and stops at the first unreadable one, then
 * writes the options, frames, colours and items back. accept runs TakeSettings into a scratch set
 * so OK closes only on valid input. The toolbar inserts macros and changes fonts on the field that
 * last had the focus, tracked through the application's focus changes.
 */
#include "PageSetupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "PrintFonts.h"
#include "Prompt.h"
#include "QtText.h"

namespace {

// The margin fields as the page shows them, and the order in which they are read.
const struct {
    // Row and Column place each margin field in the grid; Column 0 is the left pair and 1 the
    // right pair, and each uses two grid columns, one for the label and one for the field.
    TMarginField Field;
    const char *Caption;
    int Row, Column;
} kMarginFields[] = {
    {mfLeft, "Left:", 0, 0},     {mfRight, "Right:", 1, 0},   {mfTop, "Top:", 2, 0},
    {mfBottom, "Bottom:", 3, 0}, {mfGutter, "Gutter", 4, 0},  {mfHeader, "Header:", 0, 1},
    {mfFooter, "Footer:", 1, 1}, {mfHFInternalMargin, "HFInternalMargin:", 2, 1},
    {mfLeftHFTextIndent, "LeftHFTextIndent:", 3, 1}, {mfRightHFTextIndent, "RightHFTextIndent:", 4, 1},
};
// Margins are validated in this order, so the first field that does not read as a number is the
// one reported; the internal header and footer margin comes last here although it sits above the
// indents in the grid.
constexpr TMarginField kReadingOrder[] = {mfLeft,   mfRight,  mfTop,  mfBottom,
                                         mfGutter, mfHeader, mfFooter, mfLeftHFTextIndent,
                                         mfRightHFTextIndent, mfHFInternalMargin};

// Lengths in the user's number format, without group separators, which
// would let "25.4" read as 254 where the point groups digits.
QLocale NumberLocale() {
    QLocale locale;
    // Rejecting group separators as well makes text such as "1,000" fail to read instead of being
    // taken as a thousand.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Ten significant digits, in general format, so 25.4 shows as "25.4" and one third as
// "0.3333333333".
QString FormatLength(double value) { return NumberLocale().toString(value, 'g', 10); }

std::optional<double> ReadLength(const QString &text) {
    bool ok = false;
    const double value = NumberLocale().toDouble(text.trimmed(), &ok);
    // Text that does not parse, and values that are infinite or not a number, are both refused.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The format of a whole line: that of its first character, or the line's own when it is empty.
QTextCharFormat LineFormat(const QTextBlock &block) {
    // A block's length counts its closing separator, so a length of 1 means an empty line.
    if (block.length() > 1)
        return block.begin().fragment().charFormat();
    return block.charFormat();
}

QTextCharFormat ItemFormat(const TPrintFont &font) {
    QTextCharFormat format;
    format.setFont(ScreenFont(font));
    const QColor colour = ToQColor(font.Color);
    // A font colour with no valid QColor is shown as black.
    format.setForeground(colour.isValid() ? colour : QColor(Qt::black));
    return format;
}

void ShowSample(QFrame *sample, TColor colour) {
    const QColor shown = ToQColor(colour);
    // A colour with no valid QColor is shown as a transparent square inside its black border.
    sample->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid black; }")
                              .arg(shown.isValid() ? shown.name() : QStringLiteral("transparent")));
}

const struct {
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Macro;
} kMacros[] = {
    {"PageNumberAction", "Page", "Page number", "$PAGENUM$"},
    {"PageCountAction", "Pages", "Num. pages", "$PAGECOUNT$"},
    {"TimeAction", "Time", "Time", "$TIME$"},
    {"DateAction", "Date", "Date", "$DATE$"},
    {"TitleAction", "Title", "Title", "$TITLE$"},
};

}  // namespace

TPageSetupDlg::TPageSetupDlg(TPrompt &prompt, QWidget *parent) : QDialog(parent), FPrompt(prompt) {
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(QStringLiteral("Page Layout"));
    auto *column = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->addTab(CreateMarginsPage(), QStringLiteral("Margins && Options"));
    FPages->addTab(CreateHeaderFooterPage(), QStringLiteral("Header && Footer"));
    column->addWidget(FPages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPageSetupDlg::reject);
    column->addWidget(buttons);
    connect(FPages, &QTabWidget::currentChanged, this, &TPageSetupDlg::UpdateToolbar);
    // The connection is kept so the destructor can drop it before the fields are destroyed.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { FocusChanged(now); });
    // A current field exists from the start, so the toolbar actions always have a field to act on.
    FCurrentField = FParts[0].Fields[haLeft];
    UpdateToolbar();
}

// The fields lose the focus while they go: nobody must watch that.
TPageSetupDlg::~TPageSetupDlg() { disconnect(FFocusWatch); }

QWidget *TPageSetupDlg::CreateMarginsPage() {
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    auto *margins = new QGridLayout();
    for (const auto &entry : kMarginFields) {
        auto *field = new QLineEdit(page);
        // The object name is the caption without its colon plus "Edit", so "Left:" gives
        // "LeftEdit" and "Gutter" gives "GutterEdit".
        field->setObjectName(QString::fromLatin1(entry.Caption).remove(QLatin1Char(':')) + QStringLiteral("Edit"));
        auto *label = new QLabel(QString::fromLatin1(entry.Caption), page);
        label->setBuddy(field);
        margins->addWidget(label, entry.Row, entry.Column * 2);
        margins->addWidget(field, entry.Row, entry.Column * 2 + 1);
        FMargins[entry.Field] = field;
    }
    column->addLayout(margins);
    auto *units = new QFormLayout();
    FUnits = new QComboBox(page);
    FUnits->setObjectName(QStringLiteral("UnitsBox"));
    FUnits->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("Inches"),
                      QStringLiteral("Thousandths Of Inches")});
    // Changing the unit converts the numbers already shown instead of reloading the settings.
    connect(FUnits, &QComboBox::currentIndexChanged, this, &TPageSetupDlg::UnitsChanged);
    units->addRow(QStringLiteral("Units:"), FUnits);
    column->addLayout(units);
    const auto check = [page, column](const char *name, const char *caption) {
        auto *box = new QCheckBox(QString::fromLatin1(caption), page);
        box->setObjectName(QString::fromLatin1(name));
        column->addWidget(box);
        return box;
    };
    FMirrorMargins = check("MirrorMarginsCheck", "Mirror margins");
    FLineNumbers = check("LineNumbersCheck", "Line numbers");
    FLineNumbersInMargin = check("LineNumbersInMarginCheck", "Print line numbers in margin");
    FHighlight = check("HighlightCheck", "Syntax print");
    FColors = check("ColorsCheck", "Use colors");
    FWrap = check("WrapCheck", "Wrap lines");
    column->addStretch(1);
    return page;
}

QWidget *TPageSetupDlg::CreateHeaderFooterPage() {
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    CreateToolbar();
    column->addWidget(FToolbar);
    column->addWidget(CreatePart(FParts[0], true));
    column->addWidget(CreatePart(FParts[1], false));
    return page;
}

void TPageSetupDlg::CreateToolbar() {
    FToolbar = new QToolBar(this);
    FToolbar->setObjectName(QStringLiteral("FieldToolbar"));
    for (const auto &macro : kMacros) {
        QAction *action = FToolbar->addAction(QString::fromLatin1(macro.Caption));
        action->setObjectName(QString::fromLatin1(macro.Name));
        action->setToolTip(QString::fromLatin1(macro.Hint));
        // Each action captures its own macro text and inserts it into the current field.
        connect(action, &QAction::triggered, this, [this, text = macro.Macro] { InsertMacro(text); });
    }
    FToolbar->addSeparator();
    QAction *font = FToolbar->addAction(QStringLiteral("Font"));
    font->setObjectName(QStringLiteral("FontAction"));
    font->setToolTip(QStringLiteral("Font"));
    connect(font, &QAction::triggered, this, [this] {
        // The font dialog starts from the current line's font; when it is cancelled the format is
        // left unchanged and is applied back as it was.
        FormatCurrentLine([this](QTextCharFormat &format) {
            bool chosen = false;
            const QFont picked = QFontDialog::getFont(&chosen, format.font(), this);
            if (chosen)
                format.setFont(picked);
        });
    });
    const struct {
        const char *Name, *Caption, *Hint;
        void (*Toggle)(QTextCharFormat &);
    } kStyles[] = {
        {"BoldAction", "B", "Bold",
         [](QTextCharFormat &f) { f.setFontWeight(f.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold); }},
        {"ItalicAction", "I", "Italic", [](QTextCharFormat &f) { f.setFontItalic(!f.fontItalic()); }},
        {"UnderlineAction", "U", "Underline", [](QTextCharFormat &f) { f.setFontUnderline(!f.fontUnderline()); }},
    };
    for (const auto &style : kStyles) {
        QAction *action = FToolbar->addAction(QString::fromLatin1(style.Caption));
        action->setObjectName(QString::fromLatin1(style.Name));
        action->setToolTip(QString::fromLatin1(style.Hint));
        connect(action, &QAction::triggered, this, [this, toggle = style.Toggle] { FormatCurrentLine(toggle); });
    }
}

QWidget *TPageSetupDlg::CreatePart(TPartControls &part, bool header) {
    const QString name = header ? QStringLiteral("Header") : QStringLiteral("Footer");
    auto *group = new QGroupBox(name, this);
    auto *grid = new QGridLayout(group);
    const struct {
        THFAlignment Alignment;
        const char *Caption;
    } kFields[] = {{haLeft, "Left"}, {haCenter, "Center"}, {haRight, "Right"}};
    int column = 0;
    for (const auto &entry : kFields) {
        auto *field = new QTextEdit(group);
        field->setObjectName(name + QString::fromLatin1(entry.Caption));
        field->setAcceptRichText(false);
        field->setLineWrapMode(QTextEdit::NoWrap);
        field->setTabChangesFocus(true);
        // Each field is fixed to four lines of its own font's line spacing.
        field->setFixedHeight(field->fontMetrics().lineSpacing() * 4);
        grid->addWidget(new QLabel(QString::fromLatin1(entry.Caption), group), 0, column);
        grid->addWidget(field, 1, column++);
        part.Fields[entry.Alignment] = field;
    }
    part.MirrorPosition = new QCheckBox(QStringLiteral("Mirror position"), group);
    part.MirrorPosition->setObjectName(name + QStringLiteral("MirrorCheck"));
    grid->addWidget(part.MirrorPosition, 2, 0);

    auto *appearance = new QGroupBox(QStringLiteral("Appearance"), group);
    auto *row = new QHBoxLayout(appearance);
    part.Line = new QCheckBox(header ? QStringLiteral("Line under") : QStringLiteral("Line above"), appearance);
    part.Box = new QCheckBox(QStringLiteral("Box"), appearance);
    part.Shadow = new QCheckBox(QStringLiteral("Shadow"), appearance);
    part.Line->setObjectName(name + QStringLiteral("LineCheck"));
    part.Box->setObjectName(name + QStringLiteral("BoxCheck"));
    part.Shadow->setObjectName(name + QStringLiteral("ShadowCheck"));
    row->addWidget(part.Line);
    row->addWidget(part.Box);
    row->addWidget(part.Shadow);
    const auto colourButton = [this, appearance, row](const QString &caption, QFrame *&sample, TColor &colour) {
        auto *button = new QPushButton(caption, appearance);
        sample = new QFrame(appearance);
        sample->setFixedSize(16, 16);
        row->addWidget(button);
        row->addWidget(sample);
        // The click handler keeps references to the part's sample and colour members, so a chosen
        // colour is stored in the part and shown in its sample.
        connect(button, &QPushButton::clicked, this, [this, &sample, &colour] { ChooseColour(sample, colour); });
    };
    colourButton(QStringLiteral("Line color"), part.LineSample, part.LineColour);
    colourButton(QStringLiteral("Shadow color"), part.ShadowSample, part.ShadowColour);
    ShowSample(part.LineSample, part.LineColour);
    ShowSample(part.ShadowSample, part.ShadowColour);
    grid->addWidget(appearance, 3, 0, 1, 3);
    return group;
}

QTextEdit *TPageSetupDlg::TextField(bool header, THFAlignment alignment) const {
    // Index 0 of the parts is the header and 1 the footer.
    return FParts[header ? 0 : 1].Fields[alignment];
}

void TPageSetupDlg::ShowMargin(int field, double millimetres) {
    // The millimetres and the exact text shown are remembered, so an unedited field gives back its
    // exact value instead of one rounded through the text.
    FShownMillimetres[field] = millimetres;
    FShownText[field] = FormatLength(millimetres / TSynEditPrintMargins::UnitFactor(FShownUnit));
    FMargins[field]->setText(FShownText[field]);
}

std::optional<double> TPageSetupDlg::MarginOf(int field) const {
    const QString text = FMargins[field]->text();
    // Unchanged text returns the stored millimetres; otherwise the text is read in the unit shown
    // and multiplied by that unit's factor.
    if (text == FShownText[field])
        return FShownMillimetres[field];
    const std::optional<double> value = ReadLength(text);
    if (!value)
        return std::nullopt;
    return *value * TSynEditPrintMargins::UnitFactor(FShownUnit);
}

// The fields that read as numbers are converted; the others stay as typed
// for the user to correct.
void TPageSetupDlg::UnitsChanged(int index) {
    // All ten margins are read before the unit changes, because MarginOf interprets the text in
    // the unit shown so far.
    std::optional<double> millimetres[10];
    for (int field = 0; field < 10; ++field)
        millimetres[field] = MarginOf(field);
    // The combo box's items follow the order of the unit system values, so the row index is the
    // unit.
    FShownUnit = static_cast<TUnitSystem>(index);
    for (int field = 0; field < 10; ++field)
        if (millimetres[field])
            ShowMargin(field, *millimetres[field]);
}

void TPageSetupDlg::LoadSettings(const TPrintSettings &settings) {
    // The fields are emptied first because LoadPart only adds and replaces lines.
    for (const TPartControls &part : FParts)
        for (QTextEdit *field : part.Fields)
            field->clear();
    {
        // Blocking the combo box keeps UnitsChanged from converting the previous set's text into
        // the new unit.
        const QSignalBlocker quiet(FUnits);  // the values below are in the set's unit already
        FUnits->setCurrentIndex(settings.Margins.UnitSystem);
    }
    // The unit is set before the margins are shown, because ShowMargin divides by its factor.
    FShownUnit = settings.Margins.UnitSystem;
    for (int field = 0; field < 10; ++field)
        ShowMargin(field, settings.Margins.Millimetres(static_cast<TMarginField>(field)));
    FMirrorMargins->setChecked(settings.Margins.MirrorMargins);
    FLineNumbers->setChecked(settings.LineNumbers);
    FLineNumbersInMargin->setChecked(settings.LineNumbersInMargin);
    FHighlight->setChecked(settings.Highlight);
    FColors->setChecked(settings.Colors);
    FWrap->setChecked(settings.Wrap);
    LoadPart(FParts[0], settings.Header);
    LoadPart(FParts[1], settings.Footer);
}

void TPageSetupDlg::LoadPart(TPartControls &part, const TSynEditPrintHeaderFooter &source) {
    const QTextCharFormat defaultFormat = ItemFormat(source.DefaultFont);
    for (QTextEdit *field : part.Fields) {
        field->document()->setDefaultFont(ScreenFont(source.DefaultFont));
        field->setCurrentCharFormat(defaultFormat);
    }
    part.Line->setChecked(source.FrameTypes & ftLine);
    part.Box->setChecked(source.FrameTypes & ftBox);
    part.Shadow->setChecked(source.FrameTypes & ftShaded);
    part.LineColour = source.LineColor;
    part.ShadowColour = source.ShadedColor;
    ShowSample(part.LineSample, part.LineColour);
    ShowSample(part.ShadowSample, part.ShadowColour);
    part.MirrorPosition->setChecked(source.MirrorPosition);
    // Lines each field has received: an item beyond them is appended, one
    // within them replaces that line.
    int lines[3] = {0, 0, 0};
    for (const THeaderFooterItem &item : source.Items) {
        QTextEdit *field = part.Fields[item.Alignment];
        int &count = lines[item.Alignment];
        QTextCursor cursor(field->document());
        if (item.LineNumber > count || item.LineNumber < 1) {
            cursor.movePosition(QTextCursor::End);
            // The first appended item fills the field's empty first block; later ones start a new
            // block.
            if (count > 0)
                cursor.insertBlock();
            ++count;
        } else {
            cursor.setPosition(field->document()->findBlockByNumber(item.LineNumber - 1).position());
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        const QTextCharFormat format = ItemFormat(item.Font);
        // The block format is set too, so an item with empty text still keeps its font on that
        // line.
        cursor.setBlockCharFormat(format);
        cursor.insertText(ToQString(item.Text), format);
    }
}

bool TPageSetupDlg::TakeSettings(TPrintSettings &settings) {
    double millimetres[10] = {};
    // Every margin is read before anything is written, so a failure leaves the target settings
    // unchanged.
    for (TMarginField field : kReadingOrder) {
        const std::optional<double> value = MarginOf(field);
        if (!value) {
            // The error is shown on the margins tab, with the offending field focused and its text
            // selected for correction.
            FPages->setCurrentIndex(0);
            FPrompt.MessageBox("Invalid number!", pkError, pbOK);
            FMargins[field]->setFocus();
            FMargins[field]->selectAll();
            return false;
        }
        millimetres[field] = *value;
    }
    settings.Margins.UnitSystem = FShownUnit;
    for (int field = 0; field < 10; ++field)
        settings.Margins.SetMillimetres(static_cast<TMarginField>(field), millimetres[field]);
    settings.Margins.MirrorMargins = FMirrorMargins->isChecked();
    settings.LineNumbers = FLineNumbers->isChecked();
    settings.LineNumbersInMargin = FLineNumbersInMargin->isChecked();
    settings.Highlight = FHighlight->isChecked();
    settings.Colors = FColors->isChecked();
    settings.Wrap = FWrap->isChecked();
    TakePart(FParts[0], settings.Header);
    TakePart(FParts[1], settings.Footer);
    return true;
}

void TPageSetupDlg::TakePart(const TPartControls &part, TSynEditPrintHeaderFooter &target) const {
    // The three check boxes become the frame flags, each one set only when its box is checked.
    target.FrameTypes = static_cast<uint8_t>((part.Line->isChecked() ? ftLine : 0) |
                                             (part.Box->isChecked() ? ftBox : 0) |
                                             (part.Shadow->isChecked() ? ftShaded : 0));
    target.LineColor = part.LineColour;
    target.ShadedColor = part.ShadowColour;
    target.MirrorPosition = part.MirrorPosition->isChecked();
    target.Items.clear();
    for (THFAlignment alignment : {haLeft, haCenter, haRight}) {
        const QTextDocument *document = part.Fields[alignment]->document();
        // A field with no text contributes no items.
        if (document->isEmpty())
            continue;
        int number = 1;
        // Each block becomes one item, numbered from 1 within its field, so empty lines between
        // others keep their places.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++number) {
            const QTextCharFormat format = LineFormat(block);
            // A line with no explicit foreground brush is stored as black.
            const QColor colour = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                               : format.foreground().color();
            target.Items.push_back({FromQString(block.text()),
                                    PrintFontOf(format.font().resolve(document->defaultFont()), colour), number,
                                    alignment});
        }
    }
}

void TPageSetupDlg::accept() {
    // A scratch set lets OK check the input without changing anything; the caller takes the
    // settings itself after the dialog closes.
    TPrintSettings check;
    if (TakeSettings(check))
        QDialog::accept();
}

void TPageSetupDlg::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Every showing starts on the first tab with the header's left field as the toolbar's target.
    FPages->setCurrentIndex(0);
    FCurrentField = FParts[0].Fields[haLeft];
    UpdateToolbar();
}

void TPageSetupDlg::FormatCurrentLine(const std::function<void(QTextCharFormat &format)> &change) {
    QTextCursor cursor = FCurrentField->textCursor();
    // The caret is remembered because the cursor is moved to select the whole line and put back
    // afterwards.
    const int caret = cursor.position();
    const QTextBlock block = cursor.block();
    QTextCharFormat format = LineFormat(block);
    // The line's font is resolved against the field's default, so the change sees a complete font.
    format.setFont(format.font().resolve(FCurrentField->document()->defaultFont()));
    change(format);
    cursor.setPosition(block.position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The format is merged over the whole line, so the line keeps a single format; the block
    // format covers a line with no text.
    cursor.mergeCharFormat(format);
    cursor.mergeBlockCharFormat(format);
    cursor.setPosition(caret);
    FCurrentField->setTextCursor(cursor);
    FCurrentField->setCurrentCharFormat(format);  // what is typed on the line takes its font
}

void TPageSetupDlg::ChooseColour(QFrame *sample, TColor &colour) {
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), this);
    // A cancelled colour dialog gives an invalid colour, which leaves the stored colour as it was.
    if (!chosen.isValid())
        return;
    colour = RGBColor(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                      static_cast<uint8_t>(chosen.blue()));
    ShowSample(sample, colour);
}

void TPageSetupDlg::InsertMacro(const char *macro) {
    // The macro goes in at the caret, and the focus returns to the field so typing can continue
    // there.
    FCurrentField->insertPlainText(QString::fromLatin1(macro));
    FCurrentField->setFocus();
}

void TPageSetupDlg::FocusChanged(QWidget *now) {
    // Focus that moves outside the six fields, or to nothing, keeps the last field as the current
    // one.
    for (const TPartControls &part : FParts)
        for (QTextEdit *field : part.Fields)
            if (now && (now == field || field->isAncestorOf(now)))
                FCurrentField = field;
    UpdateToolbar();
}

void TPageSetupDlg::UpdateToolbar() {
    // The toolbar is enabled only while the focus is in one of the header or footer fields or in a
    // widget inside one.
    const QWidget *focus = QApplication::focusWidget();
    bool inField = false;
    for (const TPartControls &part : FParts)
        for (QTextEdit *field : part.Fields)
            if (focus && (focus == field || field->isAncestorOf(focus)))
                inField = true;
    FToolbar->setEnabled(inField);
}
