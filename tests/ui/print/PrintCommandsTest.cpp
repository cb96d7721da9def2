// The preview window on its own, and the print commands of the real main
// window, offscreen, with modal dialogs answered by the test.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "HighlightedPrintSource.h"
#include "MainWindow.h"
#include "MainWindowRig.h"
#include "ModalDialogs.h"
#include "OptionForm.h"
#include "PageSetupDialog.h"
#include "PdfReader.h"
#include "PrintCommands.h"
#include "PrintPreview.h"
#include "PrintSetupPage.h"

namespace {

TLineList NumberedLines(int count) {
    TLineList lines;
    for (int i = 1; i <= count; ++i)
        lines.Add("hint \"line " + std::to_string(i) + "\"");
    return lines;
}

TEST(PrintPreview, MovesBetweenPagesZoomsAndClosesWithEscape) {
    TPrintSettings settings;
    // 300 lines fill at least three pages at the default settings.
    THighlightedPrintSource source(NumberedLines(300), nullptr);
    QPrinter printer(QPrinter::HighResolution);
    // Full-page mode makes the whole paper the drawing area.
    printer.setFullPage(true);
    TPrintPreview preview;
    preview.Attach(settings, source, QFont(QStringLiteral("Courier New"), 10), printer);
    // The pages must be laid out before the count, the label or the picture mean anything.
    ASSERT_TRUE(preview.RecomputePages());
    const int pages = preview.PageCount();
    ASSERT_GE(pages, 3);
    const QString of = QStringLiteral(" of %1").arg(pages);
    EXPECT_EQ(preview.PageLabelText(), "Page 1" + of);
    // Paging clamps at both ends: PriorPage on the first page stays there.
    preview.PriorPage();
    EXPECT_EQ(preview.PageLabelText(), "Page 1" + of) << "no page before the first";
    preview.NextPage();
    EXPECT_EQ(preview.PageLabelText(), "Page 2" + of);
    preview.LastPage();
    // NextPage on the last page stays there as well.
    preview.NextPage();
    EXPECT_EQ(preview.PageLabelText(), QStringLiteral("Page %1").arg(pages) + of);
    preview.FirstPage();
    EXPECT_EQ(preview.CurrentPage(), 1);

    // The width at the starting scale, taken before zooming.
    const int fullWidth = preview.PagePicture().width();
    QMenu *zoom = preview.findChild<QToolButton *>(QStringLiteral("ZoomButton"))->menu();
    // Seven entries: a disabled "Zoom" caption first, with 50% at index 5.
    ASSERT_EQ(zoom->actions().size(), 7);
    EXPECT_EQ(zoom->actions()[0]->text(), "Zoom");
    EXPECT_FALSE(zoom->actions()[0]->isEnabled());
    zoom->actions()[5]->trigger();  // 50%
    EXPECT_EQ(preview.Scale(), 50);
    // Half the scale gives half the width, within a pixel for rounding.
    EXPECT_NEAR(preview.PagePicture().width(), fullWidth / 2.0, 1);

    // A page layout that moves lines off the page: the pages are laid out again.
    preview.OnPageLayout = [&settings] { settings.Margins.SetMillimetres(mfTop, 150); };
    preview.findChild<QAction *>(QStringLiteral("PageLayoutAction"))->trigger();
    EXPECT_GT(preview.PageCount(), pages);

    // Key presses only reach a window that is shown.
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.windowTitle(), "KREL-Edit - Print Preview");
    // PageDown from page 1 goes to page 2.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.CurrentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

// The rig supplies the directory, files, prompt answers and modal dialog handlers used below.
class PrintCommandsTest : public testing::Test, protected TMainWindowRig {
protected:
    std::string Pdf = Dir / "printed.pdf";

    // The window, with its printer printing into a file of the test.
    std::unique_ptr<TForm1> Start(std::vector<std::string> files = {}) {
        auto window = TMainWindowRig::Start(std::move(files));
        QPrinter &printer = window->Printing().Printer();
        // PDF output into the test's file, so each test can see whether anything was printed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(Pdf));
        return window;
    }
    // Two CRLF lines; the second prints as 2 hint "ready".
    std::string Script(const std::string &name) { return File(name, "_a = 1\r\nhint \"ready\"\r\n"); }
};

TEST_F(PrintCommandsTest, ACancelledPrintPrintsNothingAndChangesNothing) {
    auto window = Start({Script("ambush.krel")});
    const TPrintSettings before = window->PrintSettings();
    // The print dialog is rejected as soon as it shows.
    WhenModalShows([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    window->Action("PrintAction")->trigger();
    EXPECT_FALSE(std::filesystem::exists(Pdf));
    EXPECT_EQ(window->PrintSettings(), before);
}

TEST_F(PrintCommandsTest, AConfirmedPrintPrintsTheCurrentDocument) {
    const std::string script = Script("ambush.krel");
    auto window = Start({script});
    WhenModalShows([](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
    window->Action("PrintAction")->trigger();
    // The skip comes after the print, which has already run.
    const auto pages = PdfPages(Pdf);
    if (!pages)
        GTEST_SKIP() << "pdftotext is missing (poppler-utils; scripts/setup installs it)";
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_NE(pages->front().find("2 hint \"ready\""), std::string::npos) << pages->front();
    // Title is the full path; DocTitle is the program name and the file name.
    EXPECT_EQ(window->PrintSettings().Title, script);
    EXPECT_EQ(window->PrintSettings().DocTitle, "KREL-Edit: ambush.krel");
}

TEST_F(PrintCommandsTest, WithoutADocumentThePrintCommandsDoNothing) {
    auto window = Start();
    // No answers whatever question closing the file asks.
    Prompt.Answers = {prNo};
    window->Action("CloseFileAction")->trigger();
    ASSERT_EQ(window->Workspace().Count(), 0);
    const TPrintSettings before = window->PrintSettings();
    window->Action("PrintAction")->trigger();  // a dialog here would wait for ever
    window->Action("PrintPreviewAction")->trigger();
    // Neither command changed the settings or wrote a PDF.
    EXPECT_EQ(window->PrintSettings(), before);
    EXPECT_FALSE(std::filesystem::exists(Pdf));
}

TEST_F(PrintCommandsTest, ThePreviewOpensMaximisedOnTheCurrentDocument) {
    auto window = Start({Script("ambush.krel")});
    QString caption, label;
    bool maximised = false;
    // The handler reads the preview while it is shown modally and then closes it with Escape, so
    // the trigger call returns.
    WhenModalShows([&](QWidget *dialog) {
        auto *preview = static_cast<TPrintPreview *>(dialog);
        caption = preview->windowTitle();
        maximised = preview->isMaximized();
        label = preview->PageLabelText();
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    window->Action("PrintPreviewAction")->trigger();
    EXPECT_EQ(caption, "KREL-Edit - Print Preview");
    EXPECT_TRUE(maximised);
    EXPECT_EQ(label, "Page 1 of 1");
    EXPECT_FALSE(window->Printing().Preview().isVisible());
}

// "Page Layout ..." opens the options dialog on "Print Setup"; its page
// setup dialog edits the working settings, which OK makes the live ones.
TEST_F(PrintCommandsTest, PageLayoutEditsTheLiveSettingsAndABadNumberTakesNothing) {
    auto window = Start();
    const TPrintSettings before = window->PrintSettings();
    // Runs the whole chain: the option form opens, the page setup handler is registered before the
    // click that opens that dialog modally, answer edits it, then OK on the form takes the working
    // settings.
    const auto pageLayout = [&window](std::function<void(TPageSetupDlg *)> answer) {
        WhenDialogShows<TOptionForm>([answer](TOptionForm *form) {
            EXPECT_EQ(form->CurrentPage(), opPrintSetup);
            WhenDialogShows<TPageSetupDlg>(answer);
            form->PrintSetup()->Button(QStringLiteral("show Layoutsettings..."))->click();
            form->OKExecute();
        });
        window->Action("showPageLayoutAction")->trigger();
    };
    pageLayout([this](TPageSetupDlg *setup) {
        // One bad field refuses the whole accept, so the valid 40 for the right margin is not
        // taken either.
        setup->MarginField(mfLeft)->setText(QStringLiteral("not a number"));
        setup->MarginField(mfRight)->setText(QStringLiteral("40"));
        setup->accept();
        // The refused accept leaves the dialog open after the message, and reject closes it.
        EXPECT_TRUE(setup->isVisible());
        EXPECT_EQ(Prompt.Messages.back().Text, "Invalid number!");
        setup->reject();
    });
    // Nothing reached the live settings, not even the right margin.
    EXPECT_EQ(window->PrintSettings(), before);

    pageLayout([](TPageSetupDlg *setup) {
        // 25 is the left margin read from the live settings.
        EXPECT_EQ(setup->MarginField(mfLeft)->text(), "25") << "loaded from the live settings";
        setup->MarginField(mfLeft)->setText(QStringLiteral("40"));
        setup->accept();
    });
    EXPECT_DOUBLE_EQ(window->PrintSettings().Margins.Millimetres(mfLeft), 40);
}

TEST_F(PrintCommandsTest, TheFirstShowingReadsThePageLayoutFile) {
    TPrintSettings layout;
    layout.Header.Items = {{"$TITLE$", {}, 1, haCenter}};
    layout.PageOffset = 3;
    // Written before Start, so the first showing of the window reads it.
    WriteTestFile(Dir / "program/Default.plf", layout.Serialise());
    auto window = Start();
    EXPECT_EQ(window->PrintSettings().Header.Items.size(), 1u);
    EXPECT_EQ(window->PrintSettings().PageOffset, 3);

    // A bad file leaves the built-in layout, without a message.
    WriteTestFile(Dir / "program/Default.plf", "garbage");
    // The first window is destroyed before the second starts and reads the file again.
    window.reset();
    // Any message about the bad file would make this count grow.
    const std::size_t messages = Prompt.Messages.size();
    window = Start();
    EXPECT_TRUE(window->PrintSettings().Header.Items.empty());
    EXPECT_EQ(Prompt.Messages.size(), messages);
}

}  // namespace
