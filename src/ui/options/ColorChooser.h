#pragma once

#include <QToolButton>

#include "Colors.h"

// TColorChooser: a button that shows a colour and offers, in its menu,
// "Default" (no colour of its own: the editor's), a palette of plain colours
// and of the system colours, and "Custom" for any colour through the colour
// dialog. A choice in the menu shows and announces the new colour.
class TColorChooser : public QToolButton {
    Q_OBJECT
public:
    explicit TColorChooser(QWidget *parent = nullptr);

    TColor Color() const { return FColor; }
    // Shows color without announcing it.
    void SetColor(TColor color);

signals:
    // The user chose a colour (also the one shown already).
    void ColorChosen(TColor color);

private:
    void Choose(TColor color);
    void ChooseCustom();
    void AddEntry(QMenu *menu, const QString &caption, TColor color);

    TColor FColor = clNone;
};
