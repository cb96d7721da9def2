// The page layout files offered for choice: listing two folders, creating,
// rewriting and removing layouts, and the names a new layout may not have.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../TempDir.h"
#include "LayoutFile.h"
#include "LayoutList.h"
#include "PrintSettings.h"
#include "ScriptedPrompt.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder holding the shipped folder "program", plus a user folder
// path under "data" that starts out absent. The list is given both paths and the scripted prompt,
// which answers the list's questions from queued answers and records what the list shows.
class LayoutListTest : public testing::Test {
protected:
    TTempDir Dir;
    std::string Shipped = Dir / "program";
    std::string User = Dir / "data/layouts";  // made by the first new layout
    TScriptedPrompt Prompt;
    // Members are built in declaration order, so List must follow Shipped, User and Prompt. It is
    // built before the constructor body creates the shipped folder, so tests fill it through
    // Rebuild or Create.
    TLayoutList List{Shipped, User, Prompt};

    // Only the shipped folder is made here; the user folder stays missing so tests can see when it
    // gets created.
    LayoutListTest() { fs::create_directory(Shipped); }

    // The list's entry names by index, in list order, for whole-list comparisons.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < List.Count(); ++i)
            names.push_back(List.Name(i));
        return names;
    }
    // The error_code overload turns a missing folder into an empty result instead of an exception.
    // Sorting removes the unspecified order of directory iteration.
    static std::vector<std::string> FilesIn(const std::string &folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto &entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Only files ending in .plf are listed, and the match ignores case: UPPER.PLF counts, but
// notes.txt and the folder folder.plf do not. Shipped names come sorted even though they were
// written in another order, and the user's mine.plf follows them at index 3.
TEST_F(LayoutListTest, ListsShippedLayoutsFirstThenTheUsersOwnAndSelectsTheCurrentOne) {
    TPrintSettings layout;
    for (const char *name : {"Wide.plf", "Default.plf", "notes.txt", "UPPER.PLF"})
        WriteTestFile(Shipped + "/" + name, layout.Serialise());
    fs::create_directory(Shipped + "/folder.plf");
    fs::create_directories(User);
    WriteTestFile(User + "/mine.plf", layout.Serialise());

    List.Rebuild(User + "/mine.plf");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Default.plf", "UPPER.PLF", "Wide.plf", "mine.plf"}));
    EXPECT_EQ(List.Selected(), 3);
    // Path gives an entry's full file path: its folder joined to its name.
    EXPECT_EQ(List.Path(0), Shipped + "/Default.plf");

    // Only the exact path selects: no entry for a layout file elsewhere.
    List.Rebuild(Dir / "elsewhere/Default.plf");
    EXPECT_EQ(List.Selected(), -1);
    // Without either folder the list is empty.
    TLayoutList none(Dir / "no-program", Dir / "no-data", Prompt);
    none.Rebuild("");
    EXPECT_EQ(none.Count(), 0);
}

// The first Create takes "myProfil" from the queue and writes the serialised settings to the user
// folder, creating it, as myProfil.plf. It then lists and selects that entry; the second answer is
// refused because that name is taken.
TEST_F(LayoutListTest, ANewLayoutGoesToTheUsersFolderAndASecondOfTheSameNameIsRefused) {
    TPrintSettings settings;
    settings.PageOffset = 5;
    // Each Create pops one answer; the box is checked to have opened with "myProfil" as its preset
    // text.
    Prompt.InputAnswers = {"myProfil", "myProfil"};
    ASSERT_TRUE(List.Create(settings));
    EXPECT_EQ(Prompt.DialogTitles.back(), "Create a new PrintLayout");
    EXPECT_EQ(Prompt.InputPresets.back(), "myProfil");
    EXPECT_EQ(Names(), std::vector<std::string>{"myProfil.plf"});
    EXPECT_EQ(List.Selected(), 0);
    // The PageOffset of 5 makes the content differ from a default layout, so the byte comparison
    // shows that the given settings were written.
    EXPECT_EQ(ReadTestFile(User + "/myProfil.plf"), settings.Serialise());

    TPrintSettings other;
    EXPECT_FALSE(List.Create(other));
    // Only the refusal was shown: the successful Create added no message.
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, "Profil already exists! Please use an other name.");
    EXPECT_EQ(ReadTestFile(User + "/myProfil.plf"), settings.Serialise()) << "the first one is kept";
    EXPECT_EQ(List.Count(), 1);

    // A shipped layout's name is taken too; a cancelled box creates nothing.
    WriteTestFile(Shipped + "/Default.plf", settings.Serialise());
    // "Default" clashes with the shipped Default.plf even though a new layout would go to the user
    // folder. std::nullopt makes the box come back cancelled, and that Create writes no file.
    Prompt.InputAnswers = {"Default", std::nullopt};
    EXPECT_FALSE(List.Create(other));
    EXPECT_EQ(Prompt.Messages.back().Text, "Profil already exists! Please use an other name.");
    EXPECT_FALSE(List.Create(other));
    EXPECT_EQ(FilesIn(User), std::vector<std::string>{"myProfil.plf"});
}

// Each row types one name, which must be refused with exactly one error message of its own text.
// The checks after the loop show that no refused name left a folder or file behind.
TEST_F(LayoutListTest, NamesThatCannotBeALayoutFileAreRefusedAndNothingIsWritten) {
    struct Row {
        const char *name;
        std::string typed;
        const char *message;
    } const rows[] = {
        {"empty", "", "Please type in a name for the new Layout."},
        {"blank", "   ", "Please type in a name for the new Layout."},
        {"climbs out", "../../escape", "A layout name cannot contain \\ / : * ? \" < > | or letters outside the "
                                       "Western European alphabet."},
        {"a folder in it", "sub/name", "A layout name cannot contain \\ / : * ? \" < > | or letters outside the "
                                       "Western European alphabet."},
        {"backslash", "..\\up", "A layout name cannot contain \\ / : * ? \" < > | or letters outside the Western "
                                "European alphabet."},
        {"letter the code page lacks", "Pr?fil", "A layout name cannot contain \\ / : * ? \" < > | or letters "
                                                 "outside the Western European alphabet."},
        {"parent", "..", "\".\" and \"..\" cannot name a layout."},
        {"itself", ".", "\".\" and \"..\" cannot name a layout."},
        {"line break", "two\r\nlines", "A layout name cannot contain control characters."},
        {"NUL", std::string("a\0b", 3), "A layout name cannot contain control characters."},
        {"too long", std::string(252, 'x'), "The name is too long for a file name."},
        // Each of these letters takes two bytes in a file name.
        {"too long once encoded", std::string(126, '\xE4'), "The name is too long for a file name."},
    };
    // Messages is cleared per row so the size check counts only that row's message. The 252-byte
    // name fails where 251 passes below, and 126 letters of two bytes each come to 252 bytes in
    // the file name, one past that limit.
    for (const Row &row : rows) {
        Prompt.Messages.clear();
        Prompt.InputAnswers = {row.typed};
        EXPECT_FALSE(List.Create(TPrintSettings())) << row.name;
        ASSERT_EQ(Prompt.Messages.size(), 1u) << row.name;
        EXPECT_EQ(Prompt.Messages[0].Text, row.message) << row.name;
        EXPECT_EQ(Prompt.Messages[0].Kind, pkError) << row.name;
    }
    // The user folder did not exist before, so its absence shows no row created it; FilesIn on the
    // temporary root shows nothing else appeared beside "program".
    EXPECT_FALSE(fs::exists(User)) << "nothing was written";
    EXPECT_EQ(FilesIn(Dir.Path().string()), std::vector<std::string>{"program"});
    EXPECT_EQ(List.Count(), 0);

    // Just short enough, and a name in the code page's own letters.
    EXPECT_EQ(TLayoutList::NameProblem(std::string(251, 'x'), User), "");
    Prompt.InputAnswers = {"Gr\xF6\xDF" "e A4"};
    ASSERT_TRUE(List.Create(TPrintSettings()));
    // Name gives the letters back one byte each, as typed, while the file on disk spells each of
    // the two non-ASCII letters with two bytes. The list therefore converts between the two forms
    // in both directions.
    EXPECT_EQ(List.Name(0), "Gr\xF6\xDF" "e A4.plf");
    EXPECT_EQ(FilesIn(User), std::vector<std::string>{"Gr\xC3\xB6\xC3\x9F" "e A4.plf"});
}

// The queued answers are used one per confirmation. No keeps the file and returns false; Yes
// deletes it, drops the entry and leaves nothing selected.
TEST_F(LayoutListTest, RemovingAsksFirstAndAFailureKeepsTheEntry) {
    WriteTestFile(Shipped + "/a.plf", TPrintSettings().Serialise());
    WriteTestFile(Shipped + "/b.plf", TPrintSettings().Serialise());
    List.Rebuild(Shipped + "/a.plf");
    Prompt.Answers = {prNo, prYes};
    EXPECT_FALSE(List.RemoveSelected());
    EXPECT_EQ(Prompt.Messages.back().Text, "Do you realy want to remove this Layout?");
    EXPECT_EQ(Prompt.Messages.back().Buttons, pbYesNo);
    EXPECT_TRUE(fs::exists(Shipped + "/a.plf"));
    EXPECT_TRUE(List.RemoveSelected());
    EXPECT_FALSE(fs::exists(Shipped + "/a.plf"));
    EXPECT_EQ(Names(), std::vector<std::string>{"b.plf"});
    EXPECT_EQ(List.Selected(), -1);
    EXPECT_FALSE(List.RemoveSelected()) << "nothing selected, nothing asked";
    // Both messages are the two questions: with no selection, RemoveSelected returns before
    // asking.
    EXPECT_EQ(Prompt.Messages.size(), 2u);

    // An installed program's folder cannot be written: the layout stays listed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may delete in a read-only folder";
    List.Rebuild(Shipped + "/b.plf");
    ::chmod(Shipped.c_str(), 0555);
    Prompt.Answers = {prYes};
    EXPECT_FALSE(List.RemoveSelected());
    ::chmod(Shipped.c_str(), 0755);
    EXPECT_EQ(Prompt.Messages.back().Kind, pkError);
    EXPECT_NE(Prompt.Messages.back().Text.find("The layout could not be removed"), std::string::npos);
    // The failed removal keeps the entry listed and still selected; the last message, after the
    // Yes question, is the error.
    EXPECT_EQ(Names(), std::vector<std::string>{"b.plf"});
    EXPECT_EQ(List.Selected(), 0);
}

TEST_F(LayoutListTest, ChoosingReadsTheFileAndABrokenOneChangesNothing) {
    TPrintSettings stored;
    stored.Wrap = false;
    stored.Header.Items = {{"$PAGENUM$", {}, 1, haRight}};
    WriteTestFile(Shipped + "/good.plf", stored.Serialise());
    // The broken file holds only the first 30 bytes of a valid layout and sorts before good.plf,
    // so it is entry 0.
    WriteTestFile(Shipped + "/broken.plf", stored.Serialise().substr(0, 30));
    List.Rebuild("");
    TPrintSettings untouched;
    // Choose fills the given settings only on success; on failure the target keeps its default
    // values.
    EXPECT_FALSE(List.Choose(0, untouched));  // broken.plf
    EXPECT_EQ(untouched, TPrintSettings());
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    // rfind at position 0 is a starts-with test: the message begins with the fixed text, a line
    // break and the full path, and may carry more after them.
    EXPECT_EQ(Prompt.Messages[0].Text.rfind("The layout could not be read:\r\n" + Shipped + "/broken.plf", 0), 0u);

    TPrintSettings work;
    ASSERT_TRUE(List.Choose(1, work));  // good.plf
    EXPECT_EQ(work, stored);
    // Rewriting the chosen layout replaces its content.
    work.PageOffset = 9;
    // WriteSelected writes to the entry Choose selected, so good.plf now holds the changed
    // settings.
    ASSERT_TRUE(List.WriteSelected(work));
    EXPECT_EQ(ReadTestFile(Shipped + "/good.plf"), work.Serialise());
}

// The layout the program ships as its page layout file reads as the built-in
// one, so the first start prints as before it was read.
TEST(ShippedLayout, IsTheBuiltInLayout) {
    TPrintSettings shipped;
    // Wrap is set to false first, so the equality below holds only if the read overwrote it with
    // the file's value.
    shipped.Wrap = false;
    ASSERT_TRUE(ReadLayoutFile(std::string(KREL_DATA_DIR) + "/Default.plf", shipped));
    EXPECT_EQ(shipped, TPrintSettings());
}

}  // namespace
