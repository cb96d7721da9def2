/*
 * Tests the settings store that keeps a registry hive as a .reg text file in a folder.
 * TRegistryStore loads that file and records Problems; TBetterRegistry opens keys and reads and
 * writes values through it, and CloseKey saves, giving a TFileResult. The tests round-trip every
 * value type, check that names ignore case and how paths resolve, and cover recovery from corrupt,
 * unreadable or immovable files and the file mode under any umask. Others check that saves from
 * several stores and processes merge instead of overwriting each other, and run ParseRegFile on
 * its own against files in the system editor's format.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../TempDir.h"
#include "BetterRegistry.h"
#include "OrdinaryUser.h"

namespace {

// All 256 byte values in order, so a binary value must carry NULs and high bytes alike.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(Registry, EveryValueTypeSurvivesAReload) {
    TTempDir dir;
    // Quotes, backslashes, CR LF, a tab and high bytes, each of which must be escaped on save and
    // restored on load.
    const std::string odd = "a \"quoted\" C:\\path\\ line\r\nbreak\ttab \xe9\x80\x81 end";
    {
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey("software\\Olvendar\\KRELEdit", true));
        EXPECT_TRUE(registry.WriteString("plain", "Courier New"));
        EXPECT_TRUE(registry.WriteString("odd", odd));
        EXPECT_TRUE(registry.WriteString("empty", ""));
        // An empty name stands for the key's default value.
        EXPECT_TRUE(registry.WriteString("", "default value"));
        EXPECT_TRUE(registry.WriteInteger("number", -2));
        EXPECT_TRUE(registry.WriteBool("flag", true));
        EXPECT_TRUE(registry.WriteBinary("layout", AllBytes()));
        EXPECT_TRUE(registry.WriteBinary("nothing", ""));
        // A subkey with no values, which must still be saved and found after a reload.
        ASSERT_TRUE(registry.OpenKey("Empty Subkey", true));
        // CloseKey writes the hive file that the checks below read from disk.
        ASSERT_TRUE(registry.CloseKey());
    }
    const std::string file = ReadTestFile(dir / "HKEY_CURRENT_USER.reg");
    // The file opens with the editor header and a blank line, each parent key gets its own section
    // before its children, and lines end in CR LF.
    EXPECT_TRUE(file.starts_with("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n"));
    EXPECT_NE(file.find("[HKEY_CURRENT_USER\\software\\Olvendar\\KRELEdit]\r\n\"plain\""), std::string::npos);
    EXPECT_NE(file.find("\"plain\"=\"Courier New\"\r\n"), std::string::npos);
    // -2 stored as a 32-bit dword in two's complement is fffffffe.
    EXPECT_NE(file.find("\"number\"=dword:fffffffe\r\n"), std::string::npos);

    TRegistryStore store(dir.Path().string());
    EXPECT_TRUE(store.Problems().empty());
    TBetterRegistry registry(store);
    // A leading backslash makes the path absolute, and key names match regardless of case.
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\olvendar\\KRELEdit"));
    std::string text;
    int32_t number = 0;
    bool flag = false;
    std::string bytes;
    EXPECT_TRUE(registry.ReadString("odd", text));
    EXPECT_EQ(text, odd);
    EXPECT_TRUE(registry.ReadString("", text));
    EXPECT_EQ(text, "default value");
    // Value names ignore case too: EMPTY finds the value written as "empty".
    EXPECT_TRUE(registry.ReadString("EMPTY", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(registry.ReadInteger("number", number));
    EXPECT_EQ(number, -2);
    EXPECT_TRUE(registry.ReadBool("flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(registry.ReadBinary("layout", bytes));
    EXPECT_EQ(bytes, AllBytes());
    EXPECT_TRUE(registry.ReadBinary("nothing", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(registry.KeyExists("empty subkey"));
    // CurrentPath keeps the spelling the keys were created with, not the one used to open them,
    // and has no leading backslash.
    EXPECT_EQ(registry.CurrentPath(), "software\\Olvendar\\KRELEdit");
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey("Software\\App", true));
    registry.WriteString("FontName", "a");
    registry.WriteString("FONTNAME", "b");
    // The second write replaces the value but keeps the name as first spelled.
    EXPECT_EQ(registry.ValueNames(), std::vector<std::string>{"FontName"});
    std::string value;
    registry.ReadString("fontname", value);
    EXPECT_EQ(value, "b");
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\APP\\Sub", true));
    // Existing keys keep their stored spelling while the new Sub takes the one given.
    EXPECT_EQ(registry.CurrentPath(), "Software\\App\\Sub");
}

TEST(Registry, MissingOrMistypedValuesLeaveTheVariableAlone) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey("k", true));
    registry.WriteString("text", "x");
    int32_t number = 7;
    std::string text = "keep";
    // A string value read as an integer fails and leaves number untouched.
    EXPECT_FALSE(registry.ReadInteger("text", number));
    EXPECT_FALSE(registry.ReadString("missing", text));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(registry.ValueExists("missing"));
    EXPECT_TRUE(registry.ValueExists("TEXT"));
}

TEST(Registry, ReadOnlyKeysRefuseWritesAndPathsResolve) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    // Without create, opening a missing key fails and creates nothing, not even its parent.
    EXPECT_FALSE(registry.OpenKey("a\\b", false));
    EXPECT_FALSE(registry.KeyExists("a"));
    ASSERT_TRUE(registry.OpenKey("a\\b\\c", true));
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\a\\b"));
    // The key opened read-only refuses both writes and deletions of values.
    EXPECT_FALSE(registry.WriteString("x", "y"));
    EXPECT_FALSE(registry.DeleteValue("x"));
    EXPECT_TRUE(registry.KeyExists("c"));  // relative to the open key
    EXPECT_TRUE(registry.KeyExists("\\a\\b\\c"));
    // DeleteKey succeeds although the open key is read-only, and takes the whole subtree with it.
    EXPECT_TRUE(registry.DeleteKey("\\a"));
    EXPECT_FALSE(registry.KeyExists("\\a\\b"));
    EXPECT_FALSE(registry.ValueExists("x")) << "the open key went with its parent";
    // The root itself cannot be deleted.
    EXPECT_FALSE(registry.DeleteKey("\\"));
}

TEST(Registry, ACorruptHiveIsMovedAsideAndTheProgramGoesOn) {
    TTempDir dir;
    const std::string folder = dir / "j\xc3\xb6rg";  // "jörg" as the file system spells it
    std::filesystem::create_directory(folder);
    const std::string hive = folder + "/HKEY_CURRENT_USER.reg";
    // qword is not a type the parser accepts, so loading fails at the fourth line: header, blank
    // line, key, value.
    const std::string broken = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\k]\r\n\"v\"=qword:1\r\n";
    WriteTestFile(hive, broken);
    // An older backup already holds the .corrupt name, so the new backup must take .corrupt.1 and
    // leave it alone.
    WriteTestFile(hive + ".corrupt", "an earlier backup");
    TRegistryStore store(folder);
    TBetterRegistry registry(store);
    EXPECT_FALSE(registry.KeyExists("\\k"));
    // The store loads empty and records one problem naming the line and the backup.
    ASSERT_EQ(store.Problems().size(), 1u);
    const std::string &problem = store.Problems()[0];
    EXPECT_NE(problem.find("line 4"), std::string::npos) << problem;
    EXPECT_NE(problem.find("j\xf6rg/HKEY_CURRENT_USER.reg.corrupt.1 "), std::string::npos) << "Windows-1252 text";
    EXPECT_EQ(ReadTestFile(hive + ".corrupt"), "an earlier backup");
    EXPECT_EQ(ReadTestFile(hive + ".corrupt.1"), broken);
    ASSERT_TRUE(registry.OpenKey("k", true));
    registry.WriteInteger("v", 1);
    ASSERT_TRUE(registry.CloseKey());
    // After the save, the next load of the folder finds no problems.
    TRegistryStore reread(folder);
    EXPECT_TRUE(reread.Problems().empty());
}

// As an ordinary user (root reads any file): the file of mode 000 goes to a
// backup that keeps its bytes, and the new file can be read next time.
TEST(Registry, AnUnreadableHiveIsMovedAsideAndNotWrittenOver) {
    TTempDir dir;
    const std::string hive = dir / "HKEY_CURRENT_USER.reg";
    const std::string settings =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\k]\r\n\"v\"=\"old\"\r\n\r\n";
    WriteTestFile(hive, settings);
    // Mode 0 makes the file unreadable to anyone but root.
    ASSERT_EQ(::chmod(hive.c_str(), 0), 0);
    const int result = AsOrdinaryUser(dir.Path(), [&] {
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        if (registry.KeyExists("\\k"))
            return 1;
        // The problem names the system's reason in parentheses.
        if (store.Problems().size() != 1 || store.Problems()[0].find("(Permission denied)") == std::string::npos)
            return 2;
        registry.OpenKey("k", true);
        registry.WriteString("v", "new");
        // The save succeeds because the unreadable file was moved aside first.
        return registry.CloseKey() ? 0 : 3;
    });
    if (result == kNoOrdinaryUser)
        GTEST_SKIP() << "running as root without the right to become an ordinary user";
    ASSERT_EQ(result, 0);
    ::chmod((hive + ".corrupt").c_str(), 0600);
    // The backup keeps the old bytes; its mode was loosened just above only so the test can read
    // it.
    EXPECT_EQ(ReadTestFile(hive + ".corrupt"), settings);
    struct stat info {};
    ASSERT_EQ(::stat(hive.c_str(), &info), 0);
    // The new file is readable and writable by its owner and does not inherit the old file's mode
    // 0.
    EXPECT_EQ(info.st_mode & 0600, 0600u);
    EXPECT_NE(ReadTestFile(hive).find("\"v\"=\"new\""), std::string::npos);
}

// A corrupt hive in a folder that cannot be written: the session goes on
// with defaults, says so, and never writes the file (in place would be
// possible, and would destroy it).
TEST(Registry, AHiveThatCannotBeMovedAsideIsLeftAlone) {
    TTempDir dir;
    const std::filesystem::path folder = dir.Path() / "settings";
    std::filesystem::create_directory(folder);
    const std::string hive = folder / "HKEY_CURRENT_USER.reg";
    // The string value is never closed, so the file fails to parse.
    const std::string broken = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\k]\r\n\"v\"=\"cut";
    WriteTestFile(hive, broken);
    // A read-only folder blocks the rename to a backup, although the file itself could still be
    // written.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const int result = AsOrdinaryUser(dir.Path(), [&] {
        TRegistryStore store(folder.string());
        TBetterRegistry registry(store);
        registry.OpenKey("k", true);
        registry.WriteString("v", "new");
        if (store.Problems().size() != 1 || store.Problems()[0].find("could not be moved aside") == std::string::npos)
            return 1;
        const TFileResult saved = registry.CloseKey();
        // CloseKey refuses to save, and its error says the file was left alone.
        return !saved && saved.Error.find("left as it is") != std::string::npos ? 0 : 2;
    });
    ::chmod(folder.c_str(), 0755);
    if (result == kNoOrdinaryUser)
        GTEST_SKIP() << "running as root without the right to become an ordinary user";
    EXPECT_EQ(result, 0);
    // The broken file is unchanged byte for byte.
    EXPECT_EQ(ReadTestFile(hive), broken);
}

TEST(Registry, HiveFilesStayReadableForTheirOwnerUnderAnyUmask) {
    TTempDir dir;
    // umask 0777 would give a freshly created file no permissions at all; the hive must still come
    // out as 0600.
    const mode_t old = ::umask(0777);
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    registry.OpenKey("k", true);
    registry.WriteString("v", "x");
    const TFileResult saved = registry.CloseKey();
    ::umask(old);
    ASSERT_TRUE(saved) << saved.Error;
    struct stat info {};
    ASSERT_EQ(::stat((dir / "HKEY_CURRENT_USER.reg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Registry, TwoInstancesKeepEachOthersSettings) {
    TTempDir dir;
    const std::string folder = dir.Path().string();
    {
        TRegistryStore first(folder);
        TBetterRegistry registry(first);
        registry.OpenKey("software\\app", true);
        for (const char *name : {"a", "b", "gone"})
            registry.WriteString(name, "0");
        registry.OpenKey("Styles", true);
        registry.WriteInteger("Style", 1);
        ASSERT_TRUE(registry.CloseKey());
    }
    // Both stores load the same file before either saves.
    TRegistryStore storeA(folder), storeB(folder);
    TBetterRegistry a(storeA), b(storeB);
    ASSERT_TRUE(a.OpenKey("software\\app", false));
    ASSERT_TRUE(b.OpenKey("software\\app", false));

    a.WriteString("a", "from A");
    a.DeleteValue("gone");
    // A saves first: its new a and the deletion of gone reach the disk.
    ASSERT_TRUE(a.CloseKey());

    b.WriteString("b", "from B");
    b.WriteString("a", "0");  // written again as loaded, as a close writes every option: no change
    b.WriteInteger("c", 3);
    b.DeleteKey("Styles");
    // B's save merges with what A wrote: B's unchanged a does not overwrite A's, B's new values
    // and its key deletion are added, and A's deletion of gone stays.
    ASSERT_TRUE(b.CloseKey());

    TRegistryStore reread(folder);
    TBetterRegistry registry(reread);
    ASSERT_TRUE(registry.OpenKeyReadOnly("software\\app"));
    std::string text;
    int32_t number = 0;
    EXPECT_TRUE(registry.ReadString("a", text));
    EXPECT_EQ(text, "from A");
    EXPECT_TRUE(registry.ReadString("b", text));
    EXPECT_EQ(text, "from B");
    EXPECT_TRUE(registry.ReadInteger("c", number));
    EXPECT_FALSE(registry.ValueExists("gone"));
    EXPECT_FALSE(registry.KeyExists("Styles"));
    // B sees A's value after its own save.
    ASSERT_TRUE(b.OpenKeyReadOnly("\\software\\app"));
    EXPECT_TRUE(b.ReadString("a", text));
    EXPECT_EQ(text, "from A");
}

TEST(Registry, ConcurrentSavesOfTwoProcessesLoseNothing) {
    TTempDir dir;
    // Each save uses a fresh store and a new value name, so all 2 times 30 = 60 names must be in
    // the file if no save lost another's.
    constexpr int kProcesses = 2, kSaves = 30;
    pid_t children[kProcesses];
    for (int p = 0; p < kProcesses; ++p) {
        // Each child makes its saves and exits with 1 at the first failed save; _exit ends it
        // without running the parent's exit handlers.
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            for (int i = 0; i < kSaves; ++i) {
                TRegistryStore store(dir.Path().string());
                TBetterRegistry registry(store);
                registry.OpenKey("k", true);
                registry.WriteInteger("p" + std::to_string(p) + "_" + std::to_string(i), i);
                if (!registry.CloseKey())
                    ::_exit(1);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKeyReadOnly("k"));
    // kProcesses * kSaves is 60.
    EXPECT_EQ(registry.ValueNames().size(), static_cast<std::size_t>(kProcesses * kSaves));
}

TEST(Registry, ReadsFilesOfTheSystemRegistryEditor) {
    // UTF-16LE with a byte-order mark, comments, wrapped hex lists, deletions.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n; a comment\r\n[HKEY_CURRENT_USER\\gone]\r\n\"x\"=\"1\"\r\n\r\n"
        "[-HKEY_CURRENT_USER\\gone]\r\n\r\n[HKEY_CURRENT_USER\\k]\r\n\"bin\"=hex:01,02,\\\r\n  03\r\n"
        "\"s\"=\"caf\xc3\xa9\"\r\n\"d\"=dword:0000000A\r\n\"dropped\"=\"y\"\r\n\"dropped\"=-\r\n";
    // FF FE is the UTF-16LE byte-order mark; each byte of the text then gets a zero high byte.
    std::string utf16 = "\xFF\xFE";
    for (unsigned char c : text) {
        utf16 += static_cast<char>(c);
        utf16 += '\0';
    }
    // Bytes above 127 are UTF-8 in the text above; recode the one "é" properly.
    utf16.replace(utf16.find(std::string("\xc3\0\xa9\0", 4)), 4, std::string("\xe9\0", 2));
    TRegKey root;
    std::string error;
    ASSERT_TRUE(ParseRegFile(utf16, "HKEY_CURRENT_USER", root, error)) << error;
    // The key was deleted by the [-...] section later in the file.
    EXPECT_EQ(root.Subkey("gone"), nullptr);
    // The key is found under the name K, so lookups ignore case.
    const TRegKey *k = root.Subkey("K");
    ASSERT_NE(k, nullptr);
    // The hex list continued on the next line with a trailing backslash joins into three bytes.
    EXPECT_EQ(k->Value("bin")->Data, "\x01\x02\x03");
    EXPECT_EQ(k->Value("s")->Data, "caf\xe9");
    // dword digits are hex: 0000000A is 10.
    EXPECT_EQ(k->Value("d")->DWord, 10u);
    // A value set to - is deleted, even after an earlier assignment in the same key.
    EXPECT_EQ(k->Value("dropped"), nullptr);
}

TEST(Registry, RejectsWhatItCannotRead) {
    std::string utf16Cut = "\xff\xfe";  // a whole file in UTF-16 but for its last byte
    for (const char c : std::string_view("Windows Registry Editor Version 5.00\r\n"))
        utf16Cut.append({c, '\0'});
    // Dropping the last byte leaves an odd count, cutting the final UTF-16 unit in half.
    utf16Cut.pop_back();
    // Each text has one defect: an older header, a value before any key, another hive's root, an
    // unclosed string, a bad hex digit, a dword of nine digits, an empty key name from a doubled
    // backslash, and the cut-short cases.
    const std::string_view bad[] = {
        "REGEDIT4\r\n",
        "Windows Registry Editor Version 5.00\r\n\"v\"=\"before any key\"\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\x]\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=\"unclosed\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=hex:1,2zz\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=dword:123456789\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x\\\\y]\r\n",
        // Cut short: a hex list after a comma, at its continuation, a last
        // line without its line break, UTF-16 inside a character.
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=hex:01,02,\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=hex:01,02,\\\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=dword:0000",
        utf16Cut,
    };
    for (const std::string_view text : bad) {
        TRegKey root;
        std::string error;
        // Every rejection also leaves an error message.
        EXPECT_FALSE(ParseRegFile(text, "HKEY_CURRENT_USER", root, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Registry, TheDefaultFolderFollowsXdgConfigHome) {
    const char *old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied, since setenv may overwrite the storage getenv pointed to.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/krel-xdg", 1);
    // The default folder is two fixed subfolders under XDG_CONFIG_HOME.
    EXPECT_EQ(TRegistryStore::DefaultFolder(), "/tmp/krel-xdg/Olvendar/KRELEdit");
    // Restores the environment as it was, unsetting the variable if it was not set before.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
