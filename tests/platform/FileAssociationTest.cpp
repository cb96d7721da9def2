/*
 * Tests writing and removing file-type associations inside a temporary folder. The registry side
 * writes classes-root keys as .reg text. The desktop side writes a desktop entry, a shared MIME
 * package, copied icons and mimeapps.list. The fixture builds source icons, and Apply ticks or
 * clears all five types through ApplyAssociations, which must clear the changed flag on success.
 * The tests check the exact content written, what unregistering leaves for other programs,
 * failures that must write nothing, and quoting of the program path.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "BetterRegistry.h"
#include "FileAssociations.h"
#include "FileType.h"
#include "XdgAssociations.h"

namespace {

// Joins lines the way the .reg file stores them, each one ending in CR LF, the last included.
std::string RegLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

bool Exists(const std::string &path) { return std::filesystem::exists(path); }

class FileAssociationTest : public testing::Test {
protected:
    TTempDir Dir;
    // Registry hives are stored as .reg files under "settings"; ClassesRoot reads the classes-root
    // one.
    TRegistryStore Store{Dir / "settings"};
    // Data, config and icon source folders for the desktop side; icons are copied from the last
    // into data/icons/hicolor.
    TXdgAssociations Desktop{Dir / "data", Dir / "config", Dir / "icons"};
    // Passing Desktop makes registration write the desktop files as well as the registry keys.
    TFileType FileType{Store, &Desktop};
    // The path holds a space, so both the registry command and the Exec line must quote it.
    const std::string Program = "/opt/KREL Edit/krel-edit";

    // The program's icons, in the layout of the hicolor theme.
    FileAssociationTest() {
        // For each size there is one application icon and one icon per type; the later test shows
        // the cpp type icon is never copied.
        for (const std::string size : {"16x16", "32x32", "scalable"}) {
            std::filesystem::create_directories(Dir / "icons/" + size + "/apps");
            std::filesystem::create_directories(Dir / "icons/" + size + "/mimetypes");
            WriteTestFile(Dir / "icons/" + size + "/apps/krel-edit.svg", "<svg>krel-edit " + size + "</svg>");
            for (const std::string type : {"krel", "sqs", "sqm", "cpp", "ext"})
                WriteTestFile(Dir / "icons/" + size + "/mimetypes/krel-edit-" + type + ".svg",
                              "<svg>" + type + " " + size + "</svg>");
        }
    }
    std::string ClassesRoot() { return ReadTestFile(Dir / "settings/HKEY_CLASSES_ROOT.reg"); }
    TFileResult Apply(bool ticked) {
        TAssociationList list;
        list.Ticked.fill(ticked);
        // The changed flag is raised so that the apply has work to do, and Apply expects it
        // cleared afterwards.
        list.AssociationsChanged = true;
        TFileResult result = ApplyAssociations(FileType, list, Program);
        EXPECT_FALSE(list.AssociationsChanged);
        return result;
    }
};

TEST_F(FileAssociationTest, RegisterTypeWritesTheKeysWithTheirDefaults) {
    TFileType type(Store);
    // A bare extension gains its leading dot, and the type name defaults to the extension followed
    // by " File".
    type.SetFileExtension("abc");
    type.OpenWith = "/p/prog.bin";
    type.IconFile = "/p/prog.bin";
    type.IconIndex = 3;
    // With DDE on, the Open verb gets ddeexec keys whose Application is the program's file name
    // without its folder or extension.
    type.UseDDE = true;
    ASSERT_TRUE(type.RegisterType());
    EXPECT_EQ(type.FileExtension(), ".abc");
    EXPECT_EQ(ClassesRoot(), RegLines({
                                 "Windows Registry Editor Version 5.00",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\.abc]",
                                 "@=\"abc File\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File]",
                                 "@=\"abc File\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\DefaultIcon]",
                                 "@=\"/p/prog.bin,3\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell]",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open]",
                                 "@=\"&Open\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open\\Command]",
                                 "@=\"\\\"/p/prog.bin\\\" \\\"%1\\\"\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open\\ddeexec]",
                                 "@=\"[Open(%1)]\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open\\ddeexec\\Application]",
                                 "@=\"prog\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open\\ddeexec\\IfExec]",
                                 "@=\"\"",
                                 "",
                                 "[HKEY_CLASSES_ROOT\\abc File\\Shell\\Open\\ddeexec\\Topic]",
                                 "@=\"Server\"",
                                 "",
                             }));
    // Extensions compare without regard to case, while the type name stored under the extension
    // key must equal TypeName exactly.
    EXPECT_TRUE(type.IsAssociated(".ABC"));
    type.TypeName = "abc file";
    EXPECT_FALSE(type.IsAssociated(".abc"));  // the type name must match exactly
    EXPECT_FALSE(type.IsAssociated(".none"));
}

TEST_F(FileAssociationTest, MissingFieldsFailWithoutWriting) {
    // Registering reports a missing extension before a missing program, and unregistering words
    // the same failure differently.
    struct Row {
        const char *extension, *openWith;
        bool unregister;
        const char *error;
    } const rows[] = {
        {"", "/p/prog", false, "TFileType.FileExtension has not been set"},
        {"sqs", "", false, "TFileType.OpenWith has not been set"},
        {"", "", true, "TFileType.FileExtension property has not been set"},
    };
    for (const Row &row : rows) {
        TFileType type(Store, &Desktop);
        type.SetFileExtension(row.extension);
        type.OpenWith = row.openWith;
        const TFileResult result = row.unregister ? type.UnregisterType() : type.RegisterType();
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Error, row.error);
    }
    // The checks fail before any write, so not even the settings, data or config folder is
    // created.
    EXPECT_FALSE(Exists(Dir / "settings"));
    EXPECT_FALSE(Exists(Dir / "data"));
    EXPECT_FALSE(Exists(Dir / "config"));
}

TEST_F(FileAssociationTest, AllFiveReachTheClassesRootAndTheDesktop) {
    ASSERT_TRUE(Apply(true));
    TBetterRegistry registry(Store, rhClassesRoot);
    const char *extensions[] = {"krel", "sqs", "sqm", "cpp", "ext"};
    // Types are numbered 1 to 5 in list order, and that number is the icon index after the program
    // path; "sqm", for example, gets ",3".
    for (int k = 1; k <= 5; ++k) {
        const std::string type = std::string("KREL-Edit ") + extensions[k - 1] + "-file";
        std::string value;
        ASSERT_TRUE(registry.OpenKeyReadOnly(std::string("\\.") + extensions[k - 1]));
        EXPECT_TRUE(registry.ReadString("", value));
        EXPECT_EQ(value, type);
        ASSERT_TRUE(registry.OpenKeyReadOnly("\\" + type + "\\DefaultIcon"));
        EXPECT_TRUE(registry.ReadString("", value));
        EXPECT_EQ(value, Program + "," + std::to_string(k));
        ASSERT_TRUE(registry.OpenKeyReadOnly("\\" + type + "\\Shell\\Open\\Command"));
        EXPECT_TRUE(registry.ReadString("", value));
        EXPECT_EQ(value, "\"" + Program + "\" \"%1\"");
    }

    const std::string entry = ReadTestFile(Desktop.DesktopEntryPath());
    EXPECT_EQ(Desktop.DesktopEntryPath(), Dir / "data/applications/krel-edit.desktop");
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\nType=Application\nName=KREL-Edit\n")) << entry;
    // Exec is quoted because the path holds a space, and %F passes the list of files to open.
    EXPECT_NE(entry.find("\nExec=\"/opt/KREL Edit/krel-edit\" %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=text/x-krel;text/x-ofp-sqs;text/x-ofp-sqm;text/x-c++src;text/x-ofp-ext;\n"),
              std::string::npos)
        << entry;

    const std::string package = ReadTestFile(Dir / "data/mime/packages/krel-edit.xml");
    for (const char *glob : {"*.krel", "*.sqs", "*.sqm", "*.ext"})
        EXPECT_NE(package.find(std::string("<glob pattern=\"") + glob + "\"/>"), std::string::npos) << glob;
    // Only four types get globs in the package; C++ sources rely on the type the system already
    // defines.
    EXPECT_EQ(package.find("*.cpp"), std::string::npos);  // the system knows C++ sources

    const std::string apps = ReadTestFile(Dir / "config/mimeapps.list");
    // Each of the five types names the program's desktop entry as its default application.
    for (const char *type : {"text/x-krel", "text/x-ofp-sqs", "text/x-ofp-sqm", "text/x-c++src", "text/x-ofp-ext"})
        EXPECT_NE(apps.find(std::string(type) + "=krel-edit.desktop;\n"), std::string::npos) << type;
    EXPECT_NE(package.find("<icon name=\"krel-edit-sqm\"/>"), std::string::npos);
    EXPECT_EQ(ReadTestFile(Dir / "data/icons/hicolor/scalable/apps/krel-edit.svg"), "<svg>krel-edit scalable</svg>");
    EXPECT_EQ(ReadTestFile(Dir / "data/icons/hicolor/16x16/mimetypes/krel-edit-sqm.svg"), "<svg>sqm 16x16</svg>");
    // No cpp type icon is copied, just as the package defines no cpp type.
    EXPECT_FALSE(Exists(Dir / "data/icons/hicolor/32x32/mimetypes/krel-edit-cpp.svg"));

    // An installation puts the same files into the system's folders.
    EXPECT_EQ(entry, TXdgAssociations::InstalledDesktopEntry(Program));
    EXPECT_EQ(package, TXdgAssociations::InstalledMimePackage());
}

TEST_F(FileAssociationTest, UnregisteringLeavesForeignEntriesAlone) {
    // A user's own list, with its comment, sections and blank line, which must come back byte for
    // byte.
    const std::string userList = "# mine\n[Default Applications]\ntext/html=browser.desktop;\n\n"
                                 "[Added Associations]\ntext/plain=notes.desktop;\n";
    std::filesystem::create_directories(Dir / "config");
    WriteTestFile(Dir / "config/mimeapps.list", userList);
    ASSERT_TRUE(Apply(true));
    ASSERT_TRUE(Apply(false));
    EXPECT_EQ(ReadTestFile(Dir / "config/mimeapps.list"), userList);
    EXPECT_FALSE(Exists(Desktop.DesktopEntryPath()));
    EXPECT_FALSE(Exists(Dir / "data/mime/packages/krel-edit.xml"));
    EXPECT_FALSE(Exists(Dir / "data/icons/hicolor/32x32/apps/krel-edit.svg"));
    EXPECT_FALSE(Exists(Dir / "data/icons/hicolor/16x16/mimetypes/krel-edit-krel.svg"));
    // With every type unticked, the classes root holds only the header and a blank line.
    EXPECT_EQ(ClassesRoot(), RegLines({"Windows Registry Editor Version 5.00", ""}));

    // Another program took over: in the classes root for ".sqs", on the
    // desktop for the ".sqm" type (ahead of us). Removing ours keeps both.
    ASSERT_TRUE(Apply(true));
    {
        TBetterRegistry registry(Store, rhClassesRoot);
        // Points ".sqs" at another program's type, the way a second program would take it over.
        ASSERT_TRUE(registry.OpenKey("\\.sqs", true));
        registry.WriteString("", "Other.Script");
        ASSERT_TRUE(registry.OpenKey("\\Other.Script\\Shell\\Open\\Command", true));
        registry.WriteString("", "other %1");
        ASSERT_TRUE(registry.CloseKey());
    }
    // Another program's entry stands first for the .sqm type, with the program's own entry after
    // it.
    WriteTestFile(Dir / "config/mimeapps.list",
                  "[Default Applications]\ntext/x-ofp-sqm=other.desktop;krel-edit.desktop;\n");
    ASSERT_TRUE(Apply(false));
    TBetterRegistry registry(Store, rhClassesRoot);
    std::string value;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\.sqs"));
    EXPECT_TRUE(registry.ReadString("", value));
    EXPECT_EQ(value, "Other.Script");
    EXPECT_TRUE(registry.KeyExists("\\Other.Script\\Shell\\Open\\Command"));
    EXPECT_FALSE(registry.KeyExists("\\.krel"));
    EXPECT_FALSE(registry.KeyExists("\\KREL-Edit krel-file"));
    // Only the program's own entry leaves the line; the other program's entry stays.
    EXPECT_EQ(ReadTestFile(Dir / "config/mimeapps.list"), "[Default Applications]\ntext/x-ofp-sqm=other.desktop;\n");
    // The .sqm type stays defined for the other program; .sqs was never ours to remove.
    const std::string package = ReadTestFile(Dir / "data/mime/packages/krel-edit.xml");
    // The package is rewritten rather than removed: text/x-ofp-sqm and text/x-ofp-sqs stay
    // defined, while text/x-krel goes.
    EXPECT_NE(package.find("text/x-ofp-sqm"), std::string::npos);
    EXPECT_NE(package.find("text/x-ofp-sqs"), std::string::npos);
    EXPECT_EQ(package.find("text/x-krel"), std::string::npos);
}

TEST_F(FileAssociationTest, AMimeappsListThatCannotBeReadIsNeverWrittenOver) {
    // A folder at the list's path cannot be read as a file.
    std::filesystem::create_directories(Dir / "config/mimeapps.list");  // a folder cannot be read as a file
    TAssociationList list;
    list.Ticked.fill(true);
    list.AssociationsChanged = true;
    // The failure must name mimeapps.list, keep the flag raised and leave no desktop entry, so the
    // list is read before any desktop file is written.
    const TFileResult result = ApplyAssociations(FileType, list, Program);
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error.find("mimeapps.list"), std::string::npos) << result.Error;
    EXPECT_TRUE(list.AssociationsChanged) << "kept, so the next apply tries again";
    EXPECT_TRUE(std::filesystem::is_directory(Dir / "config/mimeapps.list"));
    EXPECT_FALSE(Exists(Desktop.DesktopEntryPath()));
}

TEST_F(FileAssociationTest, TheDesktopEntryQuotesAProgramPathWhereItMust) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a b/$x%\"\\y", R"(Exec="/tmp/a b/\\$x%%\\"\\\\y" %F)"},
        {"/opt/50%/krel-edit", "Exec=/opt/50%%/krel-edit %F"},
        {"krel-edit", "Exec=krel-edit %F"},
    };
    FileType.SetFileExtension("krel");
    for (const auto &[program, exec] : cases) {
        FileType.OpenWith = program;
        // The same type is registered again for each path, so the desktop entry is rewritten every
        // time.
        ASSERT_TRUE(FileType.RegisterType());
        EXPECT_NE(ReadTestFile(Desktop.DesktopEntryPath()).find("\n" + exec + "\n"), std::string::npos) << program;
    }
}

TEST_F(FileAssociationTest, RegisteredTypesReachTheMimeDatabase) {
    // The test needs the system's update-mime-database tool and is skipped without it.
    if (std::system("command -v update-mime-database >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(Apply(true));
    // globs2 appears only after the MIME database under data/mime has been rebuilt, so finding the
    // globs there shows the package was compiled into it.
    const std::string globs = ReadTestFile(Dir / "data/mime/globs2");
    EXPECT_NE(globs.find("text/x-krel:*.krel"), std::string::npos) << globs;
    EXPECT_NE(globs.find("text/x-ofp-ext:*.ext"), std::string::npos) << globs;
}

}  // namespace
