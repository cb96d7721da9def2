/*
 * Checks TPrintSettings: its defaults, margin unit conversion, the byte form written by Serialise
 * and read by Deserialise, the refusal of damaged bytes, macro expansion in header and footer
 * text, and ReadLayoutFile. Customised sets many fields away from their defaults, so a round trip
 * shows each one stored and read back.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "LayoutFile.h"
#include "PrintSettings.h"

namespace {

// Moves margins, both header/footer parts, fonts, offsets and flags away from their defaults. The
// footer text holds non-ASCII bytes, and the negative LineOffset and font Height exercise signed
// fields.
TPrintSettings Customised() {
    TPrintSettings s;
    s.Margins.UnitSystem = usInch;
    s.Margins.Set(mfLeft, 1.5);
    s.Margins.SetMillimetres(mfGutter, 3.25);
    s.Margins.MirrorMargins = true;
    s.Header.FrameTypes = ftLine;
    s.Header.RomanNumbers = true;
    s.Header.DefaultFont.Name = "Times New Roman";
    s.Header.Items.push_back({"Page $PAGENUM$ of $PAGECOUNT$", {}, 1, haCenter});
    TPrintFont bold;
    bold.Name = "Arial Black";
    bold.Style = fsBold | fsItalic;
    bold.Color = RGBColor(10, 20, 30);
    bold.Size = 14;
    bold.Height = -19;
    s.Header.Items.push_back({"$TITLE$", bold, 2, haCenter});
    s.Footer.MirrorPosition = true;
    s.Footer.Items.push_back({"\xe9t\xe9 $DATE$", {}, 1, haRight});
    s.Title = "demo.krel";
    s.DocTitle = "KREL-Edit";
    s.Wrap = false;
    s.Colors = false;
    s.LineOffset = -3;
    s.PageOffset = 7;
    s.LineNumbersInMargin = true;
    return s;
}

TEST(PrintSettings, DefaultsAndUnitConversion) {
    TPrintSettings s;
    EXPECT_EQ(s.Header.FrameTypes, ftBox | ftShaded);
    EXPECT_EQ(s.Footer.FrameTypes, ftLine);
    EXPECT_DOUBLE_EQ(s.Margins.Get(mfHFInternalMargin), 0.5);
    // Set with the default unit stores 25.4, which reads back as 1 inch, 1000 thousandths and 2.54
    // cm: changing UnitSystem only re-expresses the same stored margin.
    s.Margins.Set(mfLeft, 25.4);
    s.Margins.UnitSystem = usInch;
    EXPECT_DOUBLE_EQ(s.Margins.Get(mfLeft), 1);
    s.Margins.UnitSystem = muThousandthsOfInches;
    EXPECT_DOUBLE_EQ(s.Margins.Get(mfLeft), 1000);
    s.Margins.UnitSystem = usCM;
    EXPECT_DOUBLE_EQ(s.Margins.Get(mfLeft), 2.54);
}

TEST(PrintSettings, ALayoutReadBackGivesTheSameSettingsButTheMarginNumbers) {
    const TPrintSettings written = Customised();
    TPrintSettings read;
    std::string error;
    ASSERT_TRUE(read.Deserialise(written.Serialise(), error)) << error;
    // LineNumbersInMargin is not in the byte form, so it is set back before the rest is compared.
    EXPECT_FALSE(read.LineNumbersInMargin) << "not part of the file";
    read.LineNumbersInMargin = true;
    EXPECT_EQ(read, written);
    // A second Deserialise into the same object replaces the item lists rather than adding to
    // them.
    ASSERT_TRUE(read.Deserialise(written.Serialise(), error));
    EXPECT_EQ(read.Header.Items.size(), 2u) << "reading twice leaves one copy of each item";
}

TEST(PrintSettings, TheFileLayoutIsLittleEndianAndInOrder) {
    TPrintSettings s;
    // The default settings' bytes are compared piece by piece with fixed values, so any change in
    // field order or width fails here.
    const std::string bytes = s.Serialise();
    // Header: frame types, shaded colour, line colour, roman, mirror, font block.
    EXPECT_EQ(bytes.substr(0, 11), std::string("\x06\xc0\xc0\xc0\x00\x00\x00\x00\x00\x00\x00", 11));
    EXPECT_EQ(bytes.substr(11, 9), std::string("\x01\x00\x00\x00\x00\xf3\xff\xff\xff", 9));  // charset, colour, height
    EXPECT_EQ(bytes.substr(20, 9), std::string("\x05\x00\x00\x00" "Arial", 9));
    // The tail: wrap, highlight, colours, line numbers, line offset, page offset.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\x01\x01\x01\x01\0\0\0\0\0\0\0\0", 12));
}

TEST(PrintSettings, BadFilesAreRejectedWholeAndChangeNothing) {
    const std::string good = Customised().Serialise();
    std::string hugeLength = good;
    // The header's item count follows its flags (11 bytes) and its default font block.
    const std::size_t countAt = 11 + 1 + 4 + 4 + 4 + std::string("Times New Roman").size() + 1 + 4 + 1;
    ASSERT_EQ(good.substr(countAt, 4), std::string("\x02\0\0\0", 4));
    // The item count becomes far larger than the bytes that follow it.
    hugeLength.replace(countAt, 4, "\xff\xff\xff\x7f");
    std::string badUnit = TPrintSettings().Serialise();
    // The unit's place is found by counting back from the end over the fields after it, and a
    // value the reader must refuse is put there.
    const std::size_t unitAt = badUnit.size() - (1 + 80 + 1 + 4 + 4 + 4 + 8);
    badUnit[unitAt] = 4;
    // One byte short, one byte too many, the huge count, the bad unit, a changed first byte and no
    // bytes at all.
    const std::string cases[] = {good.substr(0, good.size() - 1), good + "x", hugeLength, badUnit,
                                 std::string("\x09", 1) + good.substr(1), ""};
    for (const std::string &bytes : cases) {
        TPrintSettings settings;
        settings.Title = "unchanged";
        std::string error;
        EXPECT_FALSE(settings.Deserialise(bytes, error));
        EXPECT_FALSE(error.empty());
        // A failed read must report an error and leave every field, including the item lists, as
        // it was.
        EXPECT_EQ(settings.Title, "unchanged");
        EXPECT_TRUE(settings.Header.Items.empty());
    }
    // Every proper prefix of a valid file must be refused, not only the listed cases.
    for (std::size_t length = 0; length < good.size(); ++length) {
        TPrintSettings settings;
        std::string error;
        ASSERT_FALSE(settings.Deserialise(good.substr(0, length), error)) << length;
    }
}

TEST(PrintSettings, MacrosExpandInOnePass) {
    const TPrintMacroValues values{"3", "9", "$PAGENUM$.krel", "2026-12-12", "14:30"};
    // The title value itself contains $PAGENUM$ and stays as is, because the result is not scanned
    // again; an unknown macro such as $OTHER$ is left untouched.
    EXPECT_EQ(ExpandPrintMacros("Page $PAGENUM$ of $PAGECOUNT$ - $TITLE$", values), "Page 3 of 9 - $PAGENUM$.krel");
    EXPECT_EQ(ExpandPrintMacros("$DATETIME$|$TIMEDATE$|$DATE$|$TIME$|$OTHER$", values),
              "2026-12-12 14:30|14:30 2026-12-12|2026-12-12|14:30|$OTHER$");
}

TEST(PrintSettings, ReadingALayoutFileTakesAllOrNothing) {
    TTempDir dir;
    WriteFileAtomic(dir / "good.plf", Customised().Serialise());
    WriteFileAtomic(dir / "bad.plf", "not a layout");
    TPrintSettings settings;
    // A missing file and a file of other bytes both fail with an error, and the failed read leaves
    // the settings at their defaults.
    EXPECT_FALSE(ReadLayoutFile(dir / "missing.plf", settings).Error.empty());
    const TFileResult bad = ReadLayoutFile(dir / "bad.plf", settings);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Error.find("not a page layout"), std::string::npos) << bad.Error;
    EXPECT_EQ(settings, TPrintSettings());
    ASSERT_TRUE(ReadLayoutFile(dir / "good.plf", settings));
    EXPECT_EQ(settings.Header.Items.size(), 2u);
    EXPECT_EQ(settings.Title, "demo.krel");
}

}  // namespace
