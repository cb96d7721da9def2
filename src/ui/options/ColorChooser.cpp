/*
 * A tool button whose drop-down menu offers the default (clNone), the sixteen plain colours, the
 * system colours and a custom colour dialog. The button shows a swatch and a caption for the
 * colour it holds. Picking from the menu goes through Choose, which stores the colour and emits
 * ColorChosen. SetColor only stores and shows the colour, so setting a value from code sends no
 * signal.
 */
#include "ColorChooser.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <span>

#include "QtText.h"

namespace {

// One menu entry: the caption shown and its colour. CaptionOf also searches these tables to name a
// colour.
struct TNamedColor {
    const char *Caption;
    TColor Color;
};

// The sixteen plain colours of the classic palette.
const TNamedColor kPlainColors[] = {
    {"Black", RGBColor(0, 0, 0)},        {"Maroon", RGBColor(128, 0, 0)},   {"Green", RGBColor(0, 128, 0)},
    {"Olive", RGBColor(128, 128, 0)},    {"Navy", RGBColor(0, 0, 128)},     {"Purple", RGBColor(128, 0, 128)},
    {"Teal", RGBColor(0, 128, 128)},     {"Gray", RGBColor(128, 128, 128)}, {"Silver", RGBColor(192, 192, 192)},
    {"Red", RGBColor(255, 0, 0)},        {"Lime", RGBColor(0, 255, 0)},     {"Yellow", RGBColor(255, 255, 0)},
    {"Blue", RGBColor(0, 0, 255)},       {"Fuchsia", RGBColor(255, 0, 255)}, {"Aqua", RGBColor(0, 255, 255)},
    {"White", RGBColor(255, 255, 255)},
};

// System colours follow the desktop's palette; they are stored by number.
const TNamedColor kSystemColors[] = {
    {"Window", clSystemColorBase + 5},           {"Window Text", clSystemColorBase + 8},
    {"Highlight", clSystemColorBase + 13},       {"Highlight Text", clSystemColorBase + 14},
    {"Button Face", clSystemColorBase + 15},     {"Button Shadow", clSystemColorBase + 16},
    {"Gray Text", clSystemColorBase + 17},       {"Button Text", clSystemColorBase + 18},
    {"Info Background", clSystemColorBase + 24}, {"Info Text", clSystemColorBase + 23},
};

// A swatch of the colour, framed; "none" shows as an empty frame.
QIcon Swatch(TColor color) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor shown = ToQColor(color);
    // Only a colour that ToQColor can render is filled in; for any other colour the inside stays
    // transparent.
    if (shown.isValid())
        painter.fillRect(1, 1, 14, 14, shown);
    painter.setPen(Qt::darkGray);
    // With a one-pixel pen, this outline covers pixels 0 to 15, the picture's outermost ring
    // around the 14 by 14 fill.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

QString CaptionOf(TColor color) {
    if (color == clNone)
        return QStringLiteral("Default");
    using TTable = std::span<const TNamedColor>;
    // The plain table is searched before the system table, and the first equal entry names the
    // colour.
    for (TTable table : {TTable(kPlainColors), TTable(kSystemColors)})
        for (const TNamedColor &entry : table)
            if (entry.Color == color)
                return QString::fromLatin1(entry.Caption);
    // Any other colour is written as six lower-case hex digits, two per channel with leading
    // zeros. For example, RGBColor(255, 128, 0) reads "#ff8000".
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(color), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(color), 2, 16, QLatin1Char('0'));
}

}  // namespace

TColorChooser::TColorChooser(QWidget *parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *menu = new QMenu(this);
    AddEntry(menu, QStringLiteral("Default"), clNone);
    menu->addSeparator();
    for (const TNamedColor &entry : kPlainColors)
        AddEntry(menu, QString::fromLatin1(entry.Caption), entry.Color);
    menu->addSeparator();
    for (const TNamedColor &entry : kSystemColors)
        AddEntry(menu, QString::fromLatin1(entry.Caption), entry.Color);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Custom")), &QAction::triggered, this, &TColorChooser::ChooseCustom);
    setMenu(menu);
    // SetColor is used rather than Choose, so building the button emits no ColorChosen.
    SetColor(clNone);
}

void TColorChooser::AddEntry(QMenu *menu, const QString &caption, TColor color) {
    // The colour is captured by value, so each entry chooses its own colour.
    connect(menu->addAction(Swatch(color), caption), &QAction::triggered, this, [this, color] { Choose(color); });
}

void TColorChooser::SetColor(TColor color) {
    FColor = color;
    setIcon(Swatch(color));
    setText(CaptionOf(color));
}

void TColorChooser::Choose(TColor color) {
    SetColor(color);
    emit ColorChosen(color);
}

void TColorChooser::ChooseCustom() {
    const QColor start = ToQColor(FColor);
    // A colour that ToQColor cannot turn into a valid QColor starts the dialog at black.
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::black), this,
                                                 QStringLiteral("Custom"));
    // A cancelled dialog returns an invalid colour, and nothing changes. Otherwise the choice
    // becomes a plain RGB value, which CaptionOf names from the tables when it matches an entry;
    // for example, 255, 0, 0 reads "Red".
    if (chosen.isValid())
        Choose(RGBColor(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                        static_cast<uint8_t>(chosen.blue())));
}
