/*
 * Tests how editor options and highlighter colours travel through a registry kept in files: each
 * test builds a TRegistryStore in a temporary folder, wraps it in TBetterRegistry, opens the
 * settings key and then writes, saves or loads. Editor options are held as a ten-digit switch
 * string plus separate font and check-syntax values, and colours as one subkey per highlighter
 * attribute. The round-trip tests save through one store in an inner scope, then read back through
 * a second store opened on the same folder.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "BetterRegistry.h"
#include "EditorOptions.h"
#include "HighlighterColours.h"
#include "SynHighlighterSQS.h"

namespace {

// Path of the settings key as a relative name; the colour tests open style subkeys below it.
constexpr const char *kSettingsKey = "software\\Olvendar\\KRELEdit";

TEST(EditorOptions, FirstStartWritesTheDefaultsAndNeverOverwrites) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    // Written before the defaults so the test can see that WriteDefaults leaves an existing value
    // alone: the size stays 14 rather than taking the default.
    registry.WriteInteger("editoroptions_fontsize", 14);
    TSynEditOptions options;
    options.WriteDefaults(&registry);
    std::string switches, font;
    // checkSyntax starts at -1 so a read that fails cannot pass for the expected 1.
    int32_t size = 0, checkSyntax = -1;
    registry.ReadString("editoroptions", switches);
    registry.ReadString("editoroptions_fontname", font);
    registry.ReadInteger("editoroptions_fontsize", size);
    registry.ReadInteger("editoroptions_checksyntax", checkSyntax);
    EXPECT_EQ(switches, "0011100111") << "the switches added later keep values of their own";
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(size, 14);
    EXPECT_EQ(checkSyntax, 1);
    EXPECT_TRUE(registry.KeyNames().empty()) << "no style subkey before the first save";
    // The test only needs a call without a registry to return.
    options.WriteDefaults(nullptr);
}

TEST(EditorOptions, LoadReadsOnlyWhatTheSwitchStringCovers) {
    struct TCase {
        const char *Stored;
        const char *Loaded;
    };
    // The stored digits replace the defaults position by position, up to ten: "11" sets the first
    // two of "0011100111" to give "1111100111", the fourteen-digit string is cut to its first ten,
    // the 'x' leaves the first default 0 in place, and an empty string changes nothing.
    const TCase cases[] = {{"11", "1111100111"}, {"01010101011111", "0101010101"}, {"x1", "0111100111"}, {"", "0011100111"}};
    for (const TCase &c : cases) {
        TTempDir dir;
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
        registry.WriteString("editoroptions", c.Stored);
        TSynEditOptions options;
        options.Load(&registry);
        EXPECT_EQ(options.SwitchText(), c.Loaded) << c.Stored;
        EXPECT_EQ(options.FontName, "Courier New") << "a missing value keeps the field";
    }
}

TEST(EditorOptions, SavedOptionsComeBack) {
    TTempDir dir;
    TSynEditOptions saved;
    saved.SmartTabs = true;
    saved.ShowScrollBars = false;
    saved.FontName = "Lucida Console";
    saved.FontSize = 12;
    // CheckSyntaxWhileTyping has its own stored value rather than a switch digit, so it is checked
    // on its own after loading.
    saved.CheckSyntaxWhileTyping = false;
    {
        // The inner scope ends this store before a second one is opened on the same folder for
        // loading.
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
        saved.Save(&registry);
    }
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    // Opening read-only is enough for Load.
    ASSERT_TRUE(registry.OpenKeyReadOnly(kSettingsKey));
    TSynEditOptions loaded;
    loaded.Load(&registry);
    EXPECT_EQ(loaded.SwitchText(), "1011100110");
    EXPECT_EQ(loaded.FontName, "Lucida Console");
    EXPECT_EQ(loaded.FontSize, 12);
    EXPECT_FALSE(loaded.CheckSyntaxWhileTyping);
}

TEST(Colours, StoredStylesLoadPartByPartAndLeaveTheKeyReadOnly) {
    TTempDir dir;
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    // Only Style is written for Comment, so its foreground must keep the highlighter's default;
    // Space gets both colours but no style.
    ASSERT_TRUE(registry.OpenKey(std::string(kSettingsKey) + "\\Comment", true));
    registry.WriteInteger("Style", 5 | 0x30);
    // The leading backslash names the key from the root, not below the Comment subkey that is open
    // now.
    ASSERT_TRUE(registry.OpenKey(std::string("\\") + kSettingsKey + "\\Space", true));
    registry.WriteInteger("Foreground", static_cast<int32_t>(clNone));
    registry.WriteInteger("Background", static_cast<int32_t>(clWindow));
    // Back at the settings key without creating anything, so the test can check that LoadColours
    // returns to this same key.
    ASSERT_TRUE(registry.OpenKey(std::string("\\") + kSettingsKey, false));

    TCommandWordTable words;
    TSynSQSSyn highlighter(words);
    // Taken before loading, to show that a part missing from the store is left as it was.
    const TColor commentColour = highlighter.CommentAttri->Foreground();
    LoadColours(highlighter, registry);
    EXPECT_EQ(highlighter.CommentAttri->Style(), fsBold | fsUnderline);
    EXPECT_EQ(highlighter.CommentAttri->Foreground(), commentColour);
    EXPECT_EQ(highlighter.SpaceAttri->Foreground(), clNone);
    EXPECT_EQ(highlighter.SpaceAttri->Background(), clWindow);
    EXPECT_EQ(registry.CurrentPath(), kSettingsKey);
    EXPECT_FALSE(registry.WriteString("x", "y")) << "the settings key is open read-only afterwards";
}

TEST(Colours, SavedColoursComeBackInEveryStyle) {
    TTempDir dir;
    TCommandWordTable words;
    TSynSQSSyn saved(words);
    // Each attribute gets its own foreground, system background and style, so a value that crossed
    // to another attribute would fail the comparison below.
    for (std::size_t i = 0; i < saved.Attributes().size(); ++i) {
        saved.Attributes()[i]->SetForeground(RGBColor(static_cast<uint8_t>(i), 2, 3));
        saved.Attributes()[i]->SetBackground(clSystemColorBase + static_cast<TColor>(i));
        saved.Attributes()[i]->SetStyle(static_cast<TFontStyles>(i % 16));
    }
    {
        TRegistryStore store(dir.Path().string());
        TBetterRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
        SaveColours(saved, registry);
        EXPECT_EQ(registry.CurrentPath(), kSettingsKey);
        // SaveColours returns to the key it started at and leaves ten style subkeys under it.
        EXPECT_EQ(registry.KeyNames().size(), 10u);
    }
    TRegistryStore store(dir.Path().string());
    TBetterRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, false));
    TSynSQSSyn loaded(words);
    LoadColours(loaded, registry);
    for (std::size_t i = 0; i < saved.Attributes().size(); ++i) {
        EXPECT_EQ(loaded.Attributes()[i]->Foreground(), saved.Attributes()[i]->Foreground());
        EXPECT_EQ(loaded.Attributes()[i]->Background(), saved.Attributes()[i]->Background());
        EXPECT_EQ(loaded.Attributes()[i]->Style(), saved.Attributes()[i]->Style());
    }
}

}  // namespace
