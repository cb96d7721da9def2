// The page setup dialog: loading and taking settings, units, bad numbers and
// the header and footer fields.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

#include "PageSetupDialog.h"
#include "ScriptedPrompt.h"

namespace {

class PageSetupTest : public testing::Test {
protected:
    // Prompt is declared before Dialog, so it is constructed first and outlives the dialog, which
    // reports invalid numbers through it.
    TScriptedPrompt Prompt;
    TPageSetupDlg Dialog{Prompt};

    // The C locale makes the point the decimal mark, so 12.5 is a number and 12,5 is not.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // TextField's first argument picks the header (true) or the footer (false); the tests read
    // header items from this center field.
    QTextEdit *Center() { return Dialog.TextField(true, haCenter); }
};

TEST_F(PageSetupTest, ChangingUnitsConvertsTheShownLengths) {
    struct Row {
        TUnitSystem from;
        const char *shown;
        TUnitSystem to;
        const char *converted;
    };
    // Each row loads settings in the from unit, types a value and switches the unit combo, whose
    // index is the unit enumeration. 25.4 mm is 1 inch, 25 mm is 2.5 cm, and 25.4 mm is 1000
    // thousandths of an inch. 15 mm is 15 / 25.4 = 0.59055118110… inch, shown as 0.5905511811.
    const Row kRows[] = {
        {usMM, "25.4", usInch, "1"},          {usInch, "1", usMM, "25.4"},
        {usMM, "25", usCM, "2.5"},            {usMM, "25.4", muThousandthsOfInches, "1000"},
        {usMM, "15", usInch, "0.5905511811"}, {usCM, "abc", usMM, "abc"},  // not a number: left for the user
    };
    for (const Row &row : kRows) {
        TPrintSettings settings;
        settings.Margins.UnitSystem = row.from;
        // Loading again on each row resets the field, so no row starts from the previous row's
        // converted text.
        Dialog.LoadSettings(settings);
        Dialog.MarginField(mfLeft)->setText(QString::fromLatin1(row.shown));
        Dialog.Units()->setCurrentIndex(row.to);
        EXPECT_EQ(Dialog.MarginField(mfLeft)->text().toStdString(), row.converted) << row.shown;
    }
    TPrintSettings taken;
    Dialog.MarginField(mfLeft)->setText(QStringLiteral("25.4"));
    Dialog.Units()->setCurrentIndex(usInch);
    ASSERT_TRUE(Dialog.TakeSettings(taken));
    EXPECT_EQ(taken.Margins.UnitSystem, usInch);
    // Get reads in the settings' own unit, while Millimetres converts. The left margin is 1 in
    // inches, and the top field, never typed into, still comes to the 25 mm it started with.
    EXPECT_DOUBLE_EQ(taken.Margins.Get(mfLeft), 1);
    EXPECT_DOUBLE_EQ(taken.Margins.Millimetres(mfTop), 25) << "the untouched fields keep their lengths";
}

TEST_F(PageSetupTest, LoadingAndTakingKeepEverythingTheDialogShows) {
    TPrintSettings settings;
    settings.Margins.UnitSystem = usCM;
    // All ten margin fields get distinct lengths, 1.5 mm to 10.5 mm, shown in centimetres. A field
    // that is swapped or rounded on its way through the dialog therefore shows up.
    for (int field = 0; field < 10; ++field)
        settings.Margins.SetMillimetres(static_cast<TMarginField>(field), 1.5 + field);
    settings.Margins.MirrorMargins = true;
    settings.LineNumbers = false;
    settings.LineNumbersInMargin = true;
    settings.Highlight = false;
    settings.Colors = false;
    settings.Wrap = false;
    settings.Header.FrameTypes = ftLine;
    settings.Header.LineColor = clRed;
    settings.Header.MirrorPosition = true;
    settings.Footer.FrameTypes = ftBox | ftShaded;
    settings.Footer.ShadedColor = clBlue;
    TPrintFont bold;
    bold.Style = fsBold | fsUnderline;
    bold.Size = 12;
    bold.Height = -16;
    bold.Color = clGreen;
    // The settings include two header items on the same alignment with different lines and fonts,
    // and a macro item. The footer holds one item with bytes outside ASCII. Each must come back
    // equal after a load and a take.
    settings.Header.Items = {{"left one", {}, 1, haLeft}, {"left two", bold, 2, haLeft}, {"$PAGENUM$", {}, 1, haRight}};
    settings.Footer.Items = {{"\xe9t\xe9 $DATE$", {}, 1, haCenter}};
    Dialog.LoadSettings(settings);
    TPrintSettings taken;
    ASSERT_TRUE(Dialog.TakeSettings(taken));
    EXPECT_EQ(taken.Margins, settings.Margins);
    EXPECT_EQ(taken.Header, settings.Header);
    EXPECT_EQ(taken.Footer, settings.Footer);
    EXPECT_EQ(taken.LineNumbersInMargin, true);
    EXPECT_EQ(taken.Wrap, false);
    EXPECT_EQ(taken.Colors, false);
}

TEST_F(PageSetupTest, ATwoLineCenterHeaderIsTwoItemsAndReloadsTheSame) {
    TPrintSettings settings;
    Dialog.LoadSettings(settings);
    // A newline in one field splits it into items numbered by line, 1 and 2, both with the field's
    // alignment.
    Center()->setPlainText(QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$\n$TITLE$"));
    ASSERT_TRUE(Dialog.TakeSettings(settings));
    ASSERT_EQ(settings.Header.Items.size(), 2u);
    EXPECT_EQ(settings.Header.Items[0].Text, "Page $PAGENUM$ of $PAGECOUNT$");
    EXPECT_EQ(settings.Header.Items[1].Text, "$TITLE$");
    for (const THeaderFooterItem &item : settings.Header.Items)
        EXPECT_EQ(item.Alignment, haCenter);
    EXPECT_EQ(settings.Header.Items[0].LineNumber, 1);
    EXPECT_EQ(settings.Header.Items[1].LineNumber, 2);

    // Loading clears the fields first: twice gives the same two lines.
    Dialog.LoadSettings(settings);
    Dialog.LoadSettings(settings);
    EXPECT_EQ(Center()->toPlainText(), "Page $PAGENUM$ of $PAGECOUNT$\n$TITLE$");
    EXPECT_TRUE(Dialog.TextField(true, haLeft)->toPlainText().isEmpty());
}

TEST_F(PageSetupTest, ItemsOfTheSameLineReplaceItAndLaterLinesAppend) {
    TPrintSettings settings;
    settings.Footer.Items = {{"first", {}, 1, haRight}, {"replaced", {}, 1, haRight}, {"far", {}, 7, haRight}};
    Dialog.LoadSettings(settings);
    EXPECT_EQ(Dialog.TextField(false, haRight)->toPlainText(), "replaced\nfar");
}

TEST_F(PageSetupTest, AMarginThatIsNoNumberKeepsTheDialogOpenAndTakesNothing) {
    TPrintSettings settings;
    settings.Wrap = true;
    Dialog.LoadSettings(settings);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Dialog.MarginField(mfGutter)->setText(QStringLiteral("zz"));
    Dialog.MarginField(mfTop)->setText(QStringLiteral("12,5"));  // no number where the point is the decimal mark
    Dialog.findChild<QCheckBox *>(QStringLiteral("WrapCheck"))->setChecked(false);
    Dialog.Pages()->setCurrentIndex(1);

    // Two fields are bad, yet accept shows one message, switches back to the margins page and
    // focuses the top field, which comes before the gutter.
    Dialog.accept();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, "Invalid number!");
    EXPECT_EQ(Prompt.Messages[0].Buttons, pbOK);
    EXPECT_TRUE(Dialog.isVisible()) << "the user can correct it";
    EXPECT_EQ(Dialog.Pages()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.MarginField(mfTop)) << "the first bad field in reading order";

    // A take that fails leaves the settings passed in unchanged.
    TPrintSettings untouched = settings;
    EXPECT_FALSE(Dialog.TakeSettings(untouched));
    EXPECT_EQ(untouched, settings);

    Dialog.MarginField(mfTop)->setText(QStringLiteral("12.5"));
    // Spaces around a number are accepted.
    Dialog.MarginField(mfGutter)->setText(QStringLiteral(" 3 "));
    Dialog.accept();
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(Dialog.TakeSettings(settings));
    EXPECT_DOUBLE_EQ(settings.Margins.Millimetres(mfTop), 12.5);
    EXPECT_DOUBLE_EQ(settings.Margins.Millimetres(mfGutter), 3);
    EXPECT_FALSE(settings.Wrap);
}

TEST_F(PageSetupTest, TheToolbarWorksOnTheFocusedFieldAndFormatsWholeLines) {
    // Before any header or footer field has had focus, the current field is the header's left one
    // and the toolbar is off.
    Dialog.LoadSettings(TPrintSettings());
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    EXPECT_EQ(Dialog.Pages()->currentIndex(), 0) << "it opens on the margins";
    EXPECT_EQ(Dialog.CurrentField(), Dialog.TextField(true, haLeft));
    EXPECT_FALSE(Dialog.FieldToolbar()->isEnabled());

    Dialog.Pages()->setCurrentIndex(1);
    QTextEdit *field = Dialog.TextField(false, haCenter);
    field->setFocus();
    QTest::keyClicks(field, "Page ");
    EXPECT_TRUE(Dialog.FieldToolbar()->isEnabled());
    EXPECT_EQ(Dialog.CurrentField(), field);
    // The page number action inserts $PAGENUM$ at the caret, right after the typed "Page ".
    Dialog.findChild<QAction *>(QStringLiteral("PageNumberAction"))->trigger();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "second");
    EXPECT_EQ(field->toPlainText(), "Page $PAGENUM$\nsecond");

    // Bold for the line with the caret: all of it, the caret kept, nothing selected.
    QTextCursor caret = field->textCursor();
    // Position 2 is inside the first line, so bold goes to the whole first item and the second
    // line stays plain.
    caret.setPosition(2);
    field->setTextCursor(caret);
    Dialog.findChild<QAction *>(QStringLiteral("BoldAction"))->trigger();
    EXPECT_EQ(field->textCursor().position(), 2);
    EXPECT_FALSE(field->textCursor().hasSelection());
    TPrintSettings settings;
    ASSERT_TRUE(Dialog.TakeSettings(settings));
    ASSERT_EQ(settings.Footer.Items.size(), 2u);
    EXPECT_EQ(settings.Footer.Items[0].Font.Style, fsBold);
    EXPECT_EQ(settings.Footer.Items[1].Font.Style, 0);

    // Focusing a check box on the same page turns the toolbar off again.
    Dialog.findChild<QCheckBox *>(QStringLiteral("FooterBoxCheck"))->setFocus();
    EXPECT_FALSE(Dialog.FieldToolbar()->isEnabled()) << "another control of the page has the focus";
}

}  // namespace
