#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "BetterRegistry.h"

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(Registry, EveryValueTypeSurvivesAReload) {
    TTempDir dir;
    const std::string odd = "a \"quoted\" C:\\path\\ line\r\nbreak\ttab \xe9\x80\x81 end";
    {
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey("software\\Olvendar\\KRELEdit", true));
        EXPECT_TRUE(registry.WriteString("plain", "Courier New"));
        EXPECT_TRUE(registry.WriteString("odd", odd));
        EXPECT_TRUE(registry.WriteString("empty", ""));
        EXPECT_TRUE(registry.WriteString("", "default value"));
        EXPECT_TRUE(registry.WriteInteger("number", -2));
        EXPECT_TRUE(registry.WriteBool("flag", true));
        EXPECT_TRUE(registry.WriteBinary("layout", AllBytes()));
        EXPECT_TRUE(registry.WriteBinary("nothing", ""));
        ASSERT_TRUE(registry.OpenKey("Empty Subkey", true));
        ASSERT_TRUE(registry.CloseKey());
    }
    const std::string file = ReadTestFile(dir / "HKEY_CURRENT_USER.reg");
    EXPECT_TRUE(file.starts_with("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software]\r\n"));
    EXPECT_NE(file.find("[HKEY_CURRENT_USER\\software\\Olvendar\\KRELEdit]\r\n\"plain\""), std::string::npos);
    EXPECT_NE(file.find("\"plain\"=\"Courier New\"\r\n"), std::string::npos);
    EXPECT_NE(file.find("\"number\"=dword:fffffffe\r\n"), std::string::npos);

    TRegistryStore store(dir.Path().string());
    EXPECT_TRUE(store.Problems().empty());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\olvendar\\KRELEdit"));
    std::string text;
    int32_t number = 0;
    bool flag = false;
    std::string bytes;
    EXPECT_TRUE(registry.ReadString("odd", text));
    EXPECT_EQ(text, odd);
    EXPECT_TRUE(registry.ReadString("", text));
    EXPECT_EQ(text, "default value");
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
    EXPECT_EQ(registry.CurrentPath(), "software\\Olvendar\\KRELEdit");
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey("Software\\App", true));
    registry.WriteString("FontName", "a");
    registry.WriteString("FONTNAME", "b");
    EXPECT_EQ(registry.ValueNames(), std::vector<std::string>{"FontName"});
    std::string value;
    registry.ReadString("fontname", value);
    EXPECT_EQ(value, "b");
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\APP\\Sub", true));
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
    EXPECT_FALSE(registry.OpenKey("a\\b", false));
    EXPECT_FALSE(registry.KeyExists("a"));
    ASSERT_TRUE(registry.OpenKey("a\\b\\c", true));
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\a\\b"));
    EXPECT_FALSE(registry.WriteString("x", "y"));
    EXPECT_FALSE(registry.DeleteValue("x"));
    EXPECT_TRUE(registry.KeyExists("c"));  // relative to the open key
    EXPECT_TRUE(registry.KeyExists("\\a\\b\\c"));
    EXPECT_TRUE(registry.DeleteKey("\\a"));
    EXPECT_FALSE(registry.KeyExists("\\a\\b"));
    EXPECT_FALSE(registry.ValueExists("x")) << "the open key went with its parent";
    EXPECT_FALSE(registry.DeleteKey("\\"));
}

TEST(Registry, ACorruptHiveIsMovedAsideAndTheProgramGoesOn) {
    TTempDir dir;
    const std::string broken = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\k]\r\n\"v\"=qword:1\r\n";
    WriteTestFile(dir / "HKEY_CURRENT_USER.reg", broken);
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    EXPECT_FALSE(registry.KeyExists("\\k"));
    ASSERT_EQ(store.Problems().size(), 1u);
    EXPECT_NE(store.Problems()[0].find("line 4"), std::string::npos) << store.Problems()[0];
    EXPECT_EQ(ReadTestFile(dir / "HKEY_CURRENT_USER.reg.corrupt"), broken);
    ASSERT_TRUE(registry.OpenKey("k", true));
    registry.WriteInteger("v", 1);
    ASSERT_TRUE(registry.CloseKey());
    TRegistryStore reread(dir.Path().string());
    EXPECT_TRUE(reread.Problems().empty());
}

TEST(Registry, ReadsFilesOfTheSystemRegistryEditor) {
    // UTF-16LE with a byte-order mark, comments, wrapped hex lists, deletions.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n; a comment\r\n[HKEY_CURRENT_USER\\gone]\r\n\"x\"=\"1\"\r\n\r\n"
        "[-HKEY_CURRENT_USER\\gone]\r\n\r\n[HKEY_CURRENT_USER\\k]\r\n\"bin\"=hex:01,02,\\\r\n  03\r\n"
        "\"s\"=\"caf\xc3\xa9\"\r\n\"d\"=dword:0000000A\r\n\"dropped\"=\"y\"\r\n\"dropped\"=-\r\n";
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
    EXPECT_EQ(root.Subkey("gone"), nullptr);
    const TRegKey *k = root.Subkey("K");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Value("bin")->Data, "\x01\x02\x03");
    EXPECT_EQ(k->Value("s")->Data, "caf\xe9");
    EXPECT_EQ(k->Value("d")->DWord, 10u);
    EXPECT_EQ(k->Value("dropped"), nullptr);
}

TEST(Registry, RejectsWhatItCannotRead) {
    const char *const bad[] = {
        "REGEDIT4\r\n",
        "Windows Registry Editor Version 5.00\r\n\"v\"=\"before any key\"\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\x]\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=\"unclosed\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=hex:1,2zz\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=dword:123456789\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\x\\\\y]\r\n",
    };
    for (const char *text : bad) {
        TRegKey root;
        std::string error;
        EXPECT_FALSE(ParseRegFile(text, "HKEY_CURRENT_USER", root, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Registry, TheDefaultFolderFollowsXdgConfigHome) {
    const char *old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/krel-xdg", 1);
    EXPECT_EQ(TRegistryStore::DefaultFolder(), "/tmp/krel-xdg/Olvendar/KRELEdit");
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
