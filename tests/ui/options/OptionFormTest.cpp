// The options dialog of the real main window, offscreen: its pages, what a
// showing reads, what Apply, OK and Cancel do, colours in the sample, the
// page layouts and the file associations. Modal dialogs are answered by the
// test, messages by the scripted prompt.

#include <QAction>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>

#include "BetterRegistry.h"
#include "ColorChooser.h"
#include "ColorsPage.h"
#include "DialogShows.h"
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "ExplorerPane.h"
#include "FileAssociationPage.h"
#include "FindingMarks.h"
#include "GeneralPage.h"
#include "MainWindow.h"
#include "MainWindowRig.h"
#include "OptionForm.h"
#include "PageSetupDialog.h"
#include "PrintCommands.h"
#include "PrintPreview.h"
#include "PrintSetupPage.h"
#include "SidePanes.h"
#include "ScintillaEditor.h"
#include "StoredValue.h"
#include "WorkspaceState.h"

namespace {

namespace fs = std::filesystem;

// The user's data (own layouts, the desktop's associations) go to the test's folder too.
class OptionFormTest : public testing::Test, protected TMainWindowRig {
protected:
    // All three folders lie under the test's Dir. Shipped layouts are written to Program, settings
    // are read back from Settings, and the user's own layouts land in UserLayouts under the data
    // home set below.
    std::string Program = Dir / "program";
    std::string Settings = Dir / "settings";
    std::string UserLayouts = Dir / "data/Olvendar/KRELEdit/layouts";

    // Pointing XDG_CONFIG_HOME and XDG_DATA_HOME into Dir before any window starts keeps user
    // layouts and desktop association files inside the test's folder. The final 1 overwrites any
    // value already set.
    OptionFormTest() {
        ::setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (Dir / "data").c_str(), 1);
    }
    // Opens the dialog with the action and runs act in it; act closes it.
    static void WithDialog(TForm1 &window, const char *action, std::function<void(TOptionForm *)> act) {
        // The handler is registered before the action fires, because triggering runs the dialog
        // modally and returns only after act has closed it. The ran flag then tells a dialog that
        // never showed apart from one that did nothing.
        bool ran = false;
        WhenDialogShows<TOptionForm>([&](TOptionForm *form) {
            ran = true;
            act(form);
        });
        window.Action(action)->trigger();
        EXPECT_TRUE(ran) << "the options dialog did not show";
        EXPECT_FALSE(window.OptionForm().isVisible());
    }
    // What the settings files hold now.
    std::string Value(const std::string &key, const std::string &name, TRegHive hive = rhCurrentUser) const {
        TRegistryStore store(Settings);
        return StoredValue(store, key, name, hive);
    }
    // Returns the first push button whose text equals caption exactly, or nullptr. Callers
    // dereference the result at once, so the caption must exist in the widget.
    static QPushButton *Button(QWidget *in, const QString &caption) {
        for (QPushButton *button : in->findChildren<QPushButton *>())
            if (button->text() == caption)
                return button;
        return nullptr;
    }
    // A colour is chosen by triggering the chooser menu's entry with that caption. An unknown
    // caption records a failure but lets the test go on.
    static void ChooseColour(TColorChooser *chooser, const QString &caption) {
        for (QAction *entry : chooser->menu()->actions())
            if (entry->text() == caption)
                return entry->trigger();
        ADD_FAILURE() << "no colour " << caption.toStdString();
    }
};

// How many pixels of the picture are close to the colour.
int PixelsNear(const QImage &picture, QColor colour) {
    // A pixel counts when its summed distance over red, green and blue is below 60; alpha is
    // ignored. Against lime (0, 255, 0), the pixel (20, 230, 10) is 20 + 25 + 10 = 55 away and
    // counts, so anti-aliased edges count too.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

TEST_F(OptionFormTest, OpensOnTheCallersPageSwitchesPagesAndClosesWithEscape) {
    auto window = Start();
    // showPageLayoutAction opens on Print Setup. The General row after it shows that each showing
    // selects the caller's page again, not the page shown last.
    struct Row {
        const char *action;
        TOptionPage page;
    } const rows[] = {{"OptionAction", opGeneral}, {"showPageLayoutAction", opPrintSetup}, {"OptionAction", opGeneral}};
    for (const Row &row : rows)
        WithDialog(*window, row.action, [&](TOptionForm *form) {
            EXPECT_EQ(form->windowTitle(), "Options");
            EXPECT_EQ(form->CurrentPage(), row.page) << row.action;
            EXPECT_EQ(form->Categories()->currentRow(), row.page) << row.action;
            EXPECT_TRUE(Button(form, QStringLiteral("OK"))->isDefault());
            EXPECT_FALSE(form->ApplyButton()->isDefault());
            EXPECT_EQ(form->focusWidget(), form->Categories()) << "Enter is OK, whatever had the focus last time";
            QStringList captions;
            // Selecting each row in turn must show the page of the same number, so the row order
            // and the page enumeration agree.
            for (int i = 0; i < form->Categories()->count(); ++i) {
                captions << form->Categories()->item(i)->text();
                EXPECT_FALSE(form->Categories()->item(i)->icon().isNull());
                form->Categories()->setCurrentRow(i);
                EXPECT_EQ(form->CurrentPage(), i);
            }
            EXPECT_EQ(captions, QStringList({"General", "Editor", "Colors", "Explorer", "Print Setup",
                                             "File Association"}));
            // Focus is left on Apply before Escape. The next showing then proves that focus
            // returns to the category list.
            Button(form, QStringLiteral("Apply"))->setFocus();
            QTest::keyClick(form, Qt::Key_Escape);
        });
    // WithDialog also checks that this one form is hidden after each showing; here both calls
    // return the same object.
    EXPECT_EQ(&window->OptionForm(), &window->OptionForm()) << "one dialog for every showing";
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(OptionFormTest, ThePreviewsPageLayoutOpensPrintSetupAndLaysThePagesOutAgain) {
    std::string text;
    // Two hundred lines give the preview enough text that a larger top margin pushes lines onto
    // further pages.
    for (int i = 0; i < 200; ++i)
        text += "hint \"line\"\r\n";
    auto window = Start({File("long.sqs", text)});
    int pagesBefore = 0, pagesAfter = 0;
    // Handlers are nested in opening order, because each exec blocks until its dialog closes. The
    // preview's handler registers the options form's handler before triggering its page layout
    // action. That handler in turn registers the page setup handler before clicking the button
    // that opens it.
    WhenDialogShows<TPrintPreview>([&](TPrintPreview *preview) {
        pagesBefore = preview->PageCount();
        WhenDialogShows<TOptionForm>([](TOptionForm *form) {
            EXPECT_EQ(form->CurrentPage(), opPrintSetup);
            // A larger top margin through the page setup dialog, then OK.
            WhenDialogShows<TPageSetupDlg>([](TPageSetupDlg *setup) {
                setup->MarginField(mfTop)->setText(QStringLiteral("150"));
                setup->accept();
            });
            Button(form, QStringLiteral("show Layoutsettings..."))->click();
            Button(form, QStringLiteral("OK"))->click();
        });
        // PageCount is read after the options dialog has closed with OK, so by then the preview
        // has laid its pages out again with the 150 mm top margin.
        preview->findChild<QAction *>(QStringLiteral("PageLayoutAction"))->trigger();
        pagesAfter = preview->PageCount();
        // Rejecting ends the preview's modal loop so that trigger below returns. The margin was
        // already stored by the options dialog's OK.
        preview->reject();
    });
    window->Action("PrintPreviewAction")->trigger();
    EXPECT_GT(pagesBefore, 0);
    EXPECT_GT(pagesAfter, pagesBefore);
    EXPECT_DOUBLE_EQ(window->PrintSettings().Margins.Millimetres(mfTop), 150);
}

TEST_F(OptionFormTest, TheEditorPageShowsTheOptionsAndOnlyApplyOrOKChangesThem) {
    auto window = Start();
    auto &editor = static_cast<TScintillaEditor &>(*window->Workspace().Current()->Editor);
    editor.ShowFindings({{1, mkError, "Unclosed Block"}});
    ASSERT_TRUE(editor.markersAtLine(0) & (1 << TFindingMarks::kErrorMarker));
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        TEditorPage *page = form->Editor();
        EXPECT_TRUE(page->Switch(QStringLiteral("Show Scrollbars"))->isChecked());
        EXPECT_TRUE(page->Switch(QStringLiteral("Check Syntax while typing"))->isChecked());
        EXPECT_FALSE(page->Switch(QStringLiteral("Smart Tabs"))->isChecked());
        EXPECT_EQ(page->FontLabelText(), "Font: Courier New");
        EXPECT_EQ(page->SizeLabelText(), "Size: 10");
        EXPECT_TRUE(form->General()->ReloadFiles()->isChecked());

        page->Switch(QStringLiteral("Show Scrollbars"))->setChecked(false);
        page->Switch(QStringLiteral("Smart Tabs"))->setChecked(true);
        page->Switch(QStringLiteral("Check Syntax while typing"))->setChecked(false);
        form->General()->ReloadFiles()->setChecked(false);
        // The font dialog's handler is registered before the button that opens it; it sets a 14
        // point font and accepts.
        WhenDialogShows<QFontDialog>([](QFontDialog *fonts) {
            fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
            fonts->accept();
        });
        page->ChooseFontButton()->click();
        EXPECT_EQ(page->FontLabelText(), "Font: DejaVu Sans Mono");
        EXPECT_EQ(page->SizeLabelText(), "Size: 14");
        EXPECT_EQ(editor.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << "nothing before Apply";

        // Apply stores every page in the settings at once and reapplies them to the open editor
        // while the dialog stays open.
        form->ApplyButton()->click();
        EXPECT_EQ(editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "editoroptions_fontname"), "DejaVu Sans Mono");
        EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "editoroptions"), "1011100110");
        EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "editoroptions_fontsize"), "14");
        EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "relaodfiles"), "0");
        EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "editoroptions_checksyntax"), "0");
        EXPECT_FALSE(editor.markersAtLine(0) & (1 << TFindingMarks::kErrorMarker)) << "the marks go with the check";

        // Changes after Apply and then Cancel are dropped.
        page->Switch(QStringLiteral("Smart Tabs"))->setChecked(false);
        Button(form, QStringLiteral("Cancel"))->click();
    });
    EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "editoroptions"), "1011100110");
    // The next showing reads the applied state back: Smart Tabs ticked and file reloading off,
    // despite the Cancel that followed.
    WithDialog(*window, "OptionAction", [](TOptionForm *form) {
        EXPECT_TRUE(form->Editor()->Switch(QStringLiteral("Smart Tabs"))->isChecked()) << "as applied";
        EXPECT_FALSE(form->General()->ReloadFiles()->isChecked());
        form->reject();
    });
}

TEST_F(OptionFormTest, AColourShowsInTheSampleAtOnceAndReachesDocumentsAtTheNextApply) {
    auto window = Start();
    const QColor lime(0, 255, 0);
    auto &document = *window->Workspace().Current();
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        // Pages are switched by row, because opColors is also the row index of the Colors
        // category.
        form->Categories()->setCurrentRow(opColors);
        TColorsPage *page = form->Colors();
        EXPECT_EQ(page->Elements()->currentItem()->text(), "Comment");
        // StyleButton indexes are 0 bold, 1 italic and 2 underline, as the checks and the click
        // below use them.
        EXPECT_TRUE(page->StyleButton(1)->isChecked()) << "comments are italic";
        EXPECT_EQ(page->Foreground()->Color(), clGreen);

        // Row 3 of the element list, Key, edits the highlighter attribute named Reserved word.
        page->Elements()->setCurrentRow(3);
        ASSERT_EQ(page->Elements()->currentItem()->text(), "Key");
        EXPECT_TRUE(page->StyleButton(0)->isChecked()) << "reserved words are bold";
        // No lime pixels before the change means the count above 10 afterwards comes from the new
        // colour.
        EXPECT_EQ(PixelsNear(page->Sample()->grab().toImage(), lime), 0);
        ChooseColour(page->Foreground(), QStringLiteral("Lime"));
        page->StyleButton(2)->click();  // underline
        EXPECT_EQ(page->SelectedStyle()->Name(), "Reserved word");
        EXPECT_EQ(page->SelectedStyle()->Foreground(), RGBColor(0, 255, 0));
        EXPECT_EQ(page->SelectedStyle()->Style(), fsBold | fsUnderline);
        EXPECT_GT(PixelsNear(page->Sample()->grab().toImage(), lime), 10) << "the sample shows it at once";
        // Rejecting after the change keeps the colour in the page, but the open document's
        // attribute is checked below as still having no foreground.
        form->reject();
    });
    // Cancel keeps the colour in the shared highlighter; the open document
    // gets it with the next Apply.
    EXPECT_EQ(document.Highlighter->AttributeNamed("Reserved word")->Foreground(), clNone);
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        form->Categories()->setCurrentRow(opColors);
        // The second showing keeps the element selected and shows the lime chosen before the
        // rejection.
        EXPECT_EQ(form->Colors()->Elements()->currentItem()->text(), "Key") << "the element stays selected";
        EXPECT_EQ(form->Colors()->Foreground()->Color(), RGBColor(0, 255, 0));
        // "Default" is no colour of its own.
        ChooseColour(form->Colors()->Background(), QStringLiteral("Red"));
        ChooseColour(form->Colors()->Background(), QStringLiteral("Default"));
        // Choosing Red and then Default shows that Default clears a colour already set instead of
        // storing one.
        EXPECT_EQ(form->Colors()->SelectedStyle()->Background(), clNone);
        // What Apply delivers stays after the reject, so the document and the stored values below
        // hold lime with bold and underline.
        form->ApplyButton()->click();
        form->reject();
    });
    EXPECT_EQ(document.Highlighter->AttributeNamed("Reserved word")->Foreground(), RGBColor(0, 255, 0));
    // Each highlighter attribute has its own subkey under the settings key. Foreground and Style
    // are stored there as the decimal text of the colour value and of the style flags.
    EXPECT_EQ(Value(std::string(TWorkspaceState::kSettingsKey) + "\\Reserved word", "Foreground"),
              std::to_string(RGBColor(0, 255, 0)));
    EXPECT_EQ(Value(std::string(TWorkspaceState::kSettingsKey) + "\\Reserved word", "Style"),
              std::to_string(fsBold | fsUnderline));
}

TEST_F(OptionFormTest, TheExplorerPageSetsThePanesFolder) {
    // The folder exists before the window starts, so the options tree and the explorer pane can
    // both find it and its child.
    fs::create_directories(Dir / "missions/one");
    auto window = Start();
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        form->Categories()->setCurrentRow(opExplorer);
        TExplorerPage *page = form->Explorer();
        // Before anything is chosen, the page shows HOME as the current folder.
        EXPECT_EQ(page->CurrentText(), QStringLiteral("Current: ") + QString::fromStdString(std::getenv("HOME")));
        EXPECT_EQ(page->SelectedFolder(), std::getenv("HOME")) << "Apply alone keeps the folder";
        auto *model = page->Tree()->model();
        const QModelIndex missions = static_cast<QFileSystemModel *>(model)->index(
            QString::fromStdString(Dir / "missions"));
        EXPECT_FALSE(model->data(missions, Qt::DecorationRole).value<QIcon>().isNull())
            << "folders have a picture, with or without an icon theme";
        // Selecting the missions folder in the tree and pressing OK stores it as exp_path, which
        // is read back below.
        page->Tree()->setCurrentIndex(missions);
        Button(form, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "exp_path"), Dir / "missions");
    const auto *pane = static_cast<QFileSystemModel *>(window->Panes()->Explorer()->model());
    EXPECT_FALSE(pane->data(pane->index(QString::fromStdString(Dir / "missions/one")), Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull())
        << "the pane's folders have a picture too";
    // The next showing reports the chosen folder as current.
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        EXPECT_EQ(form->Explorer()->CurrentText(), QString::fromStdString("Current: " + Dir / "missions"));
        form->reject();
    });
}

TEST_F(OptionFormTest, LayoutsAreCreatedEditedRemovedAndChosenOnThePrintSetupPage) {
    auto window = Start();
    // Without layout files the list is empty and OK keeps the page layout file.
    const std::string defaultLayout = Value(TWorkspaceState::kSettingsKey, "pagelayoutfile");
    WithDialog(*window, "showPageLayoutAction", [&](TOptionForm *form) {
        EXPECT_EQ(form->PrintSetup()->Layouts()->count(), 0);
        Button(form, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "pagelayoutfile"), defaultLayout);

    TPrintSettings shipped;
    shipped.PageOffset = 2;
    // A layout in the program folder with PageOffset 2 becomes the shipped entry that the list
    // shows and selects. The offset is checked again once that layout is chosen.
    WriteTestFile(Program + "/Default.plf", shipped.Serialise());
    WithDialog(*window, "showPageLayoutAction", [&](TOptionForm *form) {
        QListWidget *list = form->PrintSetup()->Layouts();
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentItem()->text(), "Default.plf") << "the page layout file is selected";

        // A new layout, then the same name again, then a name that climbs out.
        Prompt.InputAnswers = {"myProfil", "myProfil", "../outside"};
        // The three scripted inputs play out as follows. The first creates myProfil.plf. The
        // second repeats the name and brings the duplicate message. The third tries to leave the
        // layouts folder and brings an error. Neither of the last two adds an entry.
        Button(form, QStringLiteral("new Layout..."))->click();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentItem()->text(), "myProfil.plf");
        Button(form, QStringLiteral("new Layout..."))->click();
        Button(form, QStringLiteral("new Layout..."))->click();
        ASSERT_EQ(Prompt.Messages.size(), 2u);
        EXPECT_EQ(Prompt.Messages[0].Text, "Profil already exists! Please use an other name.");
        EXPECT_EQ(Prompt.Messages[1].Kind, pkError);
        EXPECT_EQ(list->count(), 2);
        // No file may appear one level above the user's layouts folder, where the climbing name
        // would land.
        EXPECT_FALSE(fs::exists(Dir / "data/Olvendar/KRELEdit/outside.plf"));

        // Its settings, edited: written at once. A margin that is no number takes nothing.
        WhenDialogShows<TPageSetupDlg>([this](TPageSetupDlg *setup) {
            setup->MarginField(mfLeft)->setText(QStringLiteral("wide"));
            // Accepting with a bad margin shows Invalid number and leaves the setup dialog open,
            // so the handler rejects it itself.
            setup->accept();
            EXPECT_EQ(Prompt.Messages.back().Text, "Invalid number!");
            setup->reject();
        });
        Button(form, QStringLiteral("show Layoutsettings..."))->click();
        // A new layout is written at once with default settings, and the rejected edit changed
        // nothing in it.
        EXPECT_EQ(ReadTestFile(UserLayouts + "/myProfil.plf"), TPrintSettings().Serialise());
        WhenDialogShows<TPageSetupDlg>([](TPageSetupDlg *setup) {
            setup->MarginField(mfLeft)->setText(QStringLiteral("40"));
            setup->accept();
        });
        Button(form, QStringLiteral("show Layoutsettings..."))->click();
        TPrintSettings stored;
        std::string error;
        ASSERT_TRUE(stored.Deserialise(ReadTestFile(UserLayouts + "/myProfil.plf"), error)) << error;
        EXPECT_DOUBLE_EQ(stored.Margins.Millimetres(mfLeft), 40);
        Button(form, QStringLiteral("Cancel"))->click();
    });
    // 25 mm is the left margin the window had before the dialog; the 40 went only to the layout
    // file.
    EXPECT_EQ(window->PrintSettings().Margins.Millimetres(mfLeft), 25) << "Cancel keeps the live settings";
    EXPECT_TRUE(fs::exists(UserLayouts + "/myProfil.plf")) << "the file stays whatever closed the dialog";

    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        QListWidget *list = form->PrintSetup()->Layouts();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        // Choosing the shipped layout reads it; removing the other asks first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        // The left margin of 40 shows that clicking an item reads that file into the form's
        // working settings.
        EXPECT_EQ(form->OptionPrint().Margins.Millimetres(mfLeft), 40);
        // One Yes is scripted for the confirmation, which deletes both the file and its list
        // entry.
        Prompt.Answers = {prYes};
        Button(form, QStringLiteral("remove Layout"))->click();
        EXPECT_EQ(Prompt.Messages.back().Text, "Do you realy want to remove this Layout?");
        EXPECT_EQ(list->count(), 1);
        EXPECT_FALSE(fs::exists(UserLayouts + "/myProfil.plf"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(form->OptionPrint().PageOffset, 2);
        // OK adopts the chosen layout: the window's settings take its PageOffset, and its path
        // becomes the stored page layout file.
        Button(form, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(window->PrintSettings().PageOffset, 2);
    EXPECT_EQ(Value(TWorkspaceState::kSettingsKey, "pagelayoutfile"), Program + "/Default.plf");
}

TEST_F(OptionFormTest, AssociationTicksComeFromTheClassesRootAndSelectNoneRemovesOnlyOurs) {
    {
        // The classes root is seeded as follows. .krel, .sqs and .ext point to the program's own
        // types, and .cpp points to another program's type. .sqm has no key, and the sqs type
        // itself has a key with a default value.
        TRegistryStore store(Settings);
        TBetterRegistry registry(store, rhClassesRoot);
        const std::pair<const char *, const char *> keys[] = {
            {"\\.krel", "KREL-Edit krel-file"}, {"\\.sqs", "KREL-Edit sqs-file"}, {"\\.cpp", "VisualStudio.cpp"},
            {"\\.ext", "KREL-Edit ext-file"}, {"\\KREL-Edit sqs-file", "KREL-Edit sqs-file"}};
        for (const auto &[key, type] : keys) {
            registry.OpenKey(key, true);
            registry.WriteString("", type);
        }
    }
    auto window = Start();
    // Renders the check states as one character per entry, x when ticked and - otherwise, so the
    // whole page compares as one string.
    const auto ticks = [](TFileAssociationPage *page) {
        std::string shown;
        for (int i = 0; i < page->Entries()->count(); ++i)
            shown += page->Entries()->item(i)->checkState() == Qt::Checked ? 'x' : '-';
        return shown;
    };
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        TFileAssociationPage *page = form->FileAssociation();
        form->Categories()->setCurrentRow(opFileAssociation);
        // Three of five are ticked, because only extensions whose default value names one of the
        // program's types count. .sqm has no key and .cpp names a foreign type, so both stay
        // clear.
        EXPECT_EQ(ticks(page), "xx--x");
        EXPECT_EQ(page->Entries()->item(0)->text(), " .krel \tExtended Flashpoint Scriptfile");
        QListWidget *entries = page->Entries();
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entries->item(2)).center());
        // Clicking an entry shows that entry's type icon beside the list.
        EXPECT_FALSE(page->IconBox()->pixmap().isNull()) << "the clicked type's icon";
        page->SelectNone()->click();
        EXPECT_EQ(ticks(page), "-----");
        Button(form, QStringLiteral("OK"))->click();
    });
    // After Select none and OK, the program's extension keys and its type key are gone and read
    // back as <missing>, while .cpp keeps its value.
    EXPECT_EQ(Value("\\.krel", "", rhClassesRoot), "<missing>");
    EXPECT_EQ(Value("\\.sqs", "", rhClassesRoot), "<missing>");
    EXPECT_EQ(Value("\\KREL-Edit sqs-file", "", rhClassesRoot), "<missing>");
    EXPECT_EQ(Value("\\.cpp", "", rhClassesRoot), "VisualStudio.cpp") << "another program's type stays";

    // The ticks are read again at the next showing; "Select all" registers all five.
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        form->Categories()->setCurrentRow(opFileAssociation);
        EXPECT_EQ(ticks(form->FileAssociation()), "-----");
        // Select all registers every extension, .cpp included, taking it over from the other
        // program's type, and writes a DefaultIcon for each type.
        form->FileAssociation()->SelectAll()->click();
        Button(form, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(Value("\\.cpp", "", rhClassesRoot), "KREL-Edit cpp-file");
    // Only the first character is compared: the icon path must be absolute, whatever folder the
    // test runs in.
    EXPECT_EQ(Value("\\KREL-Edit sqm-file\\DefaultIcon", "", rhClassesRoot).substr(0, 1), "/");
    WithDialog(*window, "OptionAction", [&](TOptionForm *form) {
        form->Categories()->setCurrentRow(opFileAssociation);
        EXPECT_EQ(ticks(form->FileAssociation()), "xxxxx");
        form->reject();
    });
    // No message came up through any of this, so changing associations asks nothing.
    EXPECT_TRUE(Prompt.Messages.empty());
}

}  // namespace
