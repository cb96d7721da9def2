#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "PrintSettings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QTabWidget;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class TPrompt;

// TPageSetupDlg: the page setup dialog ("Page Layout"): margins in a unit
// of the user's choice and the print options on one page; header and footer
// (three rich-text fields each, one item per line, with frames and colours)
// on the other. A settings set is loaded into it and taken out of it; OK
// takes nothing while a margin field is not a number.
class TPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    // prompt tells the user about a margin that is not a number.
    explicit TPageSetupDlg(TPrompt &prompt, QWidget *parent = nullptr);
    ~TPageSetupDlg() override;

    void LoadSettings(const TPrintSettings &settings);
    // Takes the dialog's values into settings. When a margin field does not
    // read as a number, shows "Invalid number!", focuses that field and
    // returns false with settings unchanged.
    bool TakeSettings(TPrintSettings &settings);

    // The controls, for the owner's tests.
    QLineEdit *MarginField(TMarginField field) const { return FMargins[field]; }
    QComboBox *Units() const { return FUnits; }
    // A header or footer field by alignment (haLeft, haRight, haCenter).
    QTextEdit *TextField(bool header, THFAlignment alignment) const;
    QTextEdit *CurrentField() const { return FCurrentField; }
    QToolBar *FieldToolbar() const { return FToolbar; }
    QTabWidget *Pages() const { return FPages; }

    // Applies a font change to the whole line at the caret of the current
    // field ("Font", "Bold", "Italic", "Underline" do this).
    void FormatCurrentLine(const std::function<void(QTextCharFormat &format)> &change);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls of the header or of the footer.
    struct TPartControls {
        QTextEdit *Fields[3] = {};  // by THFAlignment
        QCheckBox *MirrorPosition = nullptr;
        QCheckBox *Line = nullptr;
        QCheckBox *Box = nullptr;
        QCheckBox *Shadow = nullptr;
        QFrame *LineSample = nullptr;
        QFrame *ShadowSample = nullptr;
        TColor LineColour = clBlack;
        TColor ShadowColour = clSilver;
    };

    QWidget *CreateMarginsPage();
    QWidget *CreateHeaderFooterPage();
    QWidget *CreatePart(TPartControls &part, bool header);
    void CreateToolbar();
    // Shows a length in the unit shown.
    void ShowMargin(int field, double millimetres);
    // A field's length in millimetres; nothing when it is not a number.
    std::optional<double> MarginOf(int field) const;
    void UnitsChanged(int index);
    void LoadPart(TPartControls &part, const TSynEditPrintHeaderFooter &source);
    void TakePart(const TPartControls &part, TSynEditPrintHeaderFooter &target) const;
    void ChooseColour(QFrame *sample, TColor &colour);
    void InsertMacro(const char *macro);
    void FocusChanged(QWidget *now);
    void UpdateToolbar();

    TPrompt &FPrompt;
    QTabWidget *FPages = nullptr;
    QLineEdit *FMargins[10] = {};  // by TMarginField
    QComboBox *FUnits = nullptr;
    TUnitSystem FShownUnit = usMM;
    // What each field was given and the exact length behind it: a field the
    // user left alone keeps its length to the last bit, though the text
    // shows ten digits.
    QString FShownText[10];
    double FShownMillimetres[10] = {};
    QCheckBox *FMirrorMargins = nullptr;
    QCheckBox *FLineNumbers = nullptr;
    QCheckBox *FLineNumbersInMargin = nullptr;
    QCheckBox *FHighlight = nullptr;
    QCheckBox *FColors = nullptr;
    QCheckBox *FWrap = nullptr;
    TPartControls FParts[2];  // header, footer
    QToolBar *FToolbar = nullptr;
    QTextEdit *FCurrentField = nullptr;
    QMetaObject::Connection FFocusWatch;
};
