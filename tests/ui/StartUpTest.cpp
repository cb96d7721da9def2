// The start of the program: progress, the splash, the first showing of the
// main window and the about box.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "AboutBox.h"
#include "FileType.h"
#include "Icons.h"
#include "Logo.h"
#include "PrintSettings.h"
#include "Product.h"
#include "SplashForm.h"
#include "TabStrip.h"
#include "StartRig.h"
#include "Workspace.h"

namespace {

// Each test gets a fresh rig through this fixture; the tests that need a user who was never asked
// build their own TStartRig beside it, so two rigs exist at once.
class StartUpTest : public testing::Test, protected TStartRig {};

TEST_F(StartUpTest, TheMainWindowReportsItsProgressInOrder) {
    std::vector<int> reported;
    // The callback collects each percentage while Window builds the window, so the list is
    // complete when Window returns. The expected list fixes both the order and that no step is
    // reported twice.
    auto window = Window({}, [&reported](int percent) { reported.push_back(percent); });
    EXPECT_EQ(reported, (std::vector<int>{15, 20, 25, 30, 40, 50}));
}

TEST_F(StartUpTest, TheSplashFillsWithColourFromTheBottom) {
    // A red logo whose top left corner is outside its outline.
    QImage logo(TSplashForm::kSize, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            logo.setPixel(x, y, qRgba(0, 0, 0, 0));
    QImage grey(TSplashForm::kSize, QImage::Format_ARGB32_Premultiplied);
    grey.fill(QColor(128, 128, 128));
    TSplashForm splash(logo, grey);
    splash.ShowNow();
    // 464 by 314 is the splash's size, and the pixel column probed below, x = 232, is its
    // horizontal middle.
    EXPECT_EQ(splash.size(), QSize(464, 314));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    // (5,5) falls in the cleared 20 by 20 corner and is left out of the mask, while (30,5) is red
    // and included.
    EXPECT_FALSE(splash.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(splash.mask().contains(QPoint(30, 5)));

    // ColourTop gives the first coloured row for a height and a percentage. The rows expect 314
    // minus that share of 314, rounded to the nearest row: 10% is 31.4 rows, and 314 − 31.4 =
    // 282.6 gives 283. At 99%, 3.14 rows are left, which gives 3.
    struct Row {
        int percent, firstColourRow;
    } const rows[] = {{0, 314}, {10, 283}, {50, 157}, {99, 3}, {100, 0}};
    for (const Row &row : rows) {
        EXPECT_EQ(ColourTop(314, row.percent), row.firstColourRow) << row.percent;
        splash.ShowProgress(row.percent);
        const QImage shot = splash.grab().toImage();
        // The boundary row must be red and the row above it grey. The guards skip the probe that
        // would fall outside the 314 rows at 0% and at 100%.
        if (row.firstColourRow < 314) {
            EXPECT_EQ(shot.pixelColor(232, row.firstColourRow), QColor(Qt::red)) << row.percent;
        }
        if (row.firstColourRow > 0) {
            EXPECT_EQ(shot.pixelColor(232, row.firstColourRow - 1), QColor(128, 128, 128)) << row.percent;
        }
    }
}

TEST_F(StartUpTest, TheSplashStepsAsideWhileAMessageIsUp) {
    TSplashForm splash(KrelLogo(ltColour), KrelLogo(ltGrey));
    splash.ShowNow();
    bool hiddenForTheMessage = false;
    // A zero-delay timer fires only once exec below has started its event loop. It therefore sees
    // the splash while the message is up, then closes the message so that exec returns.
    QTimer::singleShot(0, &splash, [&] {
        hiddenForTheMessage = !splash.isVisible();
        QApplication::activeModalWidget()->close();
    });
    QMessageBox message(QMessageBox::Warning, QStringLiteral("KREL-Edit"), QStringLiteral("comref.xml was not found"));
    message.exec();
    EXPECT_TRUE(hiddenForTheMessage);
    // The splash is visible again after exec returns, so it is hidden only as long as the message
    // is showing.
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(StartUpTest, TheAssociationQuestionComesOncePerUserWhateverTheAnswer) {
    const std::string question =
        "Do you want to associate *.krel, *.sqs, *.sqm, *.cpp and *.ext with this Application?";
    // Both answers are tried, each with a fresh user, because the question must count as asked
    // whether or not the files were associated.
    for (TPromptResult answer : {prNo, prYes}) {
        TStartRig user;  // a user who was never asked
        {
            // The enclosing block ends this window's life before its settings are read back from
            // the store and before the next run starts.
            auto window = user.Window();
            // Only one answer is scripted, so a second question in this run would find nothing to
            // answer.
            user.Prompt.Answers = {answer};
            window->FirstShowing();
            ASSERT_EQ(user.Prompt.Messages.size(), 1u);
            EXPECT_EQ(user.Prompt.Messages[0].Text, question);
            EXPECT_EQ(user.Prompt.Messages[0].Buttons, pbYesNo);
            window->FirstShowing();  // once per run
        }
        TRegistryStore store(user.SettingsFolder());
        TFileType type(store);
        type.TypeName = "KREL-Edit sqm-file";
        // A Yes registers the .sqm type and writes the desktop entry under the data folder; a No
        // leaves both absent.
        EXPECT_EQ(type.IsAssociated(".sqm"), answer == prYes);
        EXPECT_EQ(std::filesystem::exists(user.Dir / "data/applications/krel-edit.desktop"), answer == prYes);

        // The next run, and the one after, ask nothing (the prompt would fail loudly).
        auto again = user.Window();
        again->FirstShowing();
        EXPECT_EQ(user.Prompt.Messages.size(), 1u);
    }
}

TEST_F(StartUpTest, FirstShowingFocusesTheEditorAndReadsThePageLayoutSilently) {
    TPrintSettings custom;
    custom.Title = "from the layout file";
    custom.Wrap = false;
    WriteTestFile(Dir / "good.plf", custom.Serialise());
    // The first 20 characters of a serialised layout make a file that cannot be read, and
    // missing.plf is never written. Together with good.plf, the same read has three outcomes.
    WriteTestFile(Dir / "broken.plf", custom.Serialise().substr(0, 20));
    struct Row {
        const char *layoutFile;
        bool loaded;
    } const rows[] = {{"good.plf", true}, {"broken.plf", false}, {"missing.plf", false}};
    for (const Row &row : rows) {
        TStartRig user;
        TRegistryStore store(user.SettingsFolder());
        {
            // The registry is written and closed in its own block before the window is built, so
            // the window starts from these values.
            TBetterRegistry registry(store);
            registry.OpenKey("\\software\\Olvendar\\KRELEdit", true);
            registry.WriteBool("asked_file_association", false);
            registry.WriteString("pagelayoutfile", Dir / row.layoutFile);
        }
        auto window = user.Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Focus is moved to the tab strip first, so the editor holding it afterwards can only come
        // from FirstShowing.
        window->TabStrip()->setFocus();
        window->FirstShowing();
        // No row brings a message: an unreadable or missing layout falls back to the default
        // settings without telling the user.
        EXPECT_TRUE(user.Prompt.Messages.empty()) << row.layoutFile;
        EXPECT_EQ(window->PrintSettings() == custom, row.loaded) << row.layoutFile;
        EXPECT_EQ(window->PrintSettings() == TPrintSettings(), !row.loaded) << row.layoutFile;
        EXPECT_TRUE(window->Workspace().Current()->Editor->HasFocus()) << row.layoutFile;
    }
}

TEST_F(StartUpTest, TheAboutBoxAnimatesOnlyWhileOpenAndClosesWithEscape) {
    auto window = Window();
    QStringList texts;
    bool animating = false;
    bool closed = false;
    // The timer fires inside the modal loop that the about action starts. The checks are made
    // there and only recorded, because the box is gone by the time trigger returns.
    QTimer::singleShot(0, window.get(), [&] {
        auto *box = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<TAboutBox *>(box), nullptr);
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        animating = static_cast<TAboutBox *>(box)->Animating();
        QTest::keyClick(box, Qt::Key_Escape);
        // Closing must also stop the animation, so both visibility and Animating are read right
        // after Escape.
        closed = !box->isVisible() && !static_cast<TAboutBox *>(box)->Animating();
    });
    window->Action("AboutAction")->trigger();
    EXPECT_TRUE(animating);
    EXPECT_TRUE(closed);
    const QString all = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(texts.contains(QStringLiteral("KREL-Edit"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Version ") + QString::fromLatin1(ProductVersion.data())));
    EXPECT_TRUE(all.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(all.contains(QStringLiteral("thanks")));
}

}  // namespace
