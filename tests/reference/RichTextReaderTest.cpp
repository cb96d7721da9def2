// The reader of the descriptions' rich text: what the builders write comes out
// as styled runs, and broken input ends without a crash or a loop.

#include <gtest/gtest.h>

#include "CommandReference.h"
#include "ObjectReference.h"
#include "RichTextReader.h"
#include "ScriptedPrompt.h"

namespace {

// This header's colour table has three entries, and Trace prints each entry as hex. For example,
// \cf2 picks red150 green0 blue0, which prints as #960000.
const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fcharset1 MS Sans Serif;}{\\f3\\froman\\fprq2 Times New Roman;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red200\\green200\\blue200;\\red150\\green0\\blue0;}";

// Paragraphs joined by "|"; each run as [flags size colour]text.
std::string Trace(const TRichText &text) {
    // Each run prints as flags, size in half-points and colour, then its text. The colour is left
    // out when the run has none of its own.
    std::string trace;
    for (std::size_t p = 0; p < text.Paragraphs.size(); ++p) {
        if (p > 0)
            trace += "|";
        for (const TRichRun &run : text.Paragraphs[p].Runs) {
            trace += "[";
            trace += run.Style.Bold ? "b" : "";
            trace += run.Style.Italic ? "i" : "";
            trace += run.Style.Underline ? "u" : "";
            trace += std::to_string(run.Style.HalfPoints);
            if (run.Style.Colour) {
                // Eight bytes fit "#", six hex digits and the terminating NUL.
                char rgb[8];
                std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", RedOf(*run.Style.Colour), GreenOf(*run.Style.Colour),
                              BlueOf(*run.Style.Colour));
                trace += rgb;
            }
            trace += "]" + run.Text;
        }
    }
    return trace;
}

struct Row {
    const char *name;
    std::string body;  // read after the header
    const char *trace;
};

// Without \fs, a run keeps the default of 24 half-points. A closing \par starts a new, empty
// paragraph, which shows as a trailing "|". \cf9 lies outside the three-entry table, so that run
// has no colour.
const Row kRows[] = {
    {"title of a command: italic operands, bold name",
     "\\deflang1031\\pard\\plain\\f3\\fs24\\b\\i obj \\plain\\f3\\fs24\\b setPos \\plain\\f3\\fs24\\b\\i pos"
     "\\plain\\f3\\fs24\\b \\par }",
     "[bi24#000000]obj [b24#000000]setPos [bi24#000000]pos|"},
    {"colours by index, blanks after the delimiter kept",
     "\\par\\plain\\f3\\fs20\\cf2       left Operand:\\par\\cf1      (none)}",
     "|[20#960000]      left Operand:|[20#c8c8c8]     (none)"},
    {"a blank written as a control symbol",
     "\\par      \\plain\\f3\\fs20\\ Number\\plain\\f3\\fs20}",
     "|[24#000000]     [20#000000] Number"},
    {"switches with 0 turn off, groups restore",
     "\\b bold\\b0 plain {\\i\\ul both}\\ulnone after\\i1 it\\i0}",
     "[b24#000000]bold[24#000000]plain [iu24#000000]both[24#000000]after[i24#000000]it"},
    {"escaped braces and backslash, a byte and a tab",
     "a\\{b\\}c\\\\d \\'e9\\'FC\tx\\tab y}",
     "[24#000000]a{b}c\\d \xe9\xfc\tx\ty"},
    {"line break inside a paragraph; source line breaks are layout",
     "one\\line two\r\nthree}",
     "[24#000000]one\ntwothree"},
    {"a colour outside the table is the view's own",
     "\\cf9 x\\cf0 y}", "[24]x[24#000000]y"},
    {"an optional destination is skipped whole",
     "{\\*\\generator Writer 1.0;}{\\*\\x{\\b deep}}text}", "[24#000000]text"},
};

// The message after << is streamed only when the expectation fails, so front() is read only when
// Unknown holds at least one entry.
TEST(RichTextReader, ReadsWhatTheBuildersWrite) {
    for (const Row &row : kRows) {
        const TRichText text = ReadRichText(kHeader + row.body);
        EXPECT_EQ(Trace(text), row.trace) << row.name;
        EXPECT_TRUE(text.Unknown.empty()) << row.name << ": " << text.Unknown.front();
    }
}

// \fN picks the name from the font table, and a number the table lacks gives an empty name.
// \deftab720 sets the default tab to 720 twips. The second read shows \plain returning to the font
// named by \deff, here 3, not to font 0.
TEST(RichTextReader, TablesGiveFontsColoursAndTabStops) {
    const TRichText text = ReadRichText(kHeader + "\\plain\\f3 a\\f2 b\\f1 c\\f7 d}");
    ASSERT_EQ(text.Paragraphs.size(), 1u);
    const std::vector<TRichRun> &runs = text.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].Style.FontName, "Times New Roman");
    EXPECT_EQ(runs[1].Style.FontName, "MS Sans Serif");
    EXPECT_EQ(runs[2].Style.FontName, "Symbol");
    EXPECT_EQ(runs[3].Style.FontName, "");  // not in the table
    EXPECT_EQ(text.DefaultTabTwips, 720);
    // \plain returns to the default font \deff names.
    EXPECT_EQ(ReadRichText("{\\rtf1\\deff3{\\fonttbl\\f0 Arial;\\f3 Courier;}\\f0 a\\plain b}").Paragraphs[0].Runs[1]
                  .Style.FontName,
              "Courier");
}

TEST(RichTextReader, SkipsAndListsWhatItDoesNotKnow) {
    const TRichText text = ReadRichText("{\\rtf1 a\\foo12 b\\~c\\'zzd\\u8364?e}");
    EXPECT_EQ(PlainTextOf(text), "abczzd?e");
    EXPECT_EQ(text.Unknown, (std::vector<std::string>{"\\foo12", "\\~", "\\'", "\\u8364"}));
}

// Broken input: every case ends, and keeps the text read before the damage.
TEST(RichTextReader, BrokenInputEndsWithWhatWasRead) {
    // Each case must end and keep the text read before the damage. A truncated hex byte keeps its
    // one digit, surplus closing braces are ignored, and an unclosed font table yields no text.
    // Numbers too large to fit in an int do not stop the reading. NUL and other control bytes are
    // dropped, so the seven bytes "{a\0b\x01c}" read as "abc".
    const struct {
        const char *name;
        std::string rtf;
        const char *plain;
    } cases[] = {
        {"empty", "", ""},
        {"truncated inside a word", "{\\rtf1 abc\\pa", "abc"},
        {"truncated after a backslash", "{\\rtf1 abc\\", "abc"},
        {"truncated hex byte", "{\\rtf1 abc\\'4", "abc4"},
        {"unclosed groups", "{\\rtf1 {\\b a{\\i b", "ab"},
        {"surplus closing braces", "}}a}}{b}}}", "ab"},
        {"unclosed font table", "{\\rtf1{\\fonttbl{\\f0 Arial", ""},
        {"plain text without markup", "just text", "just text"},
        {"huge parameters", "{\\fs99999999999999999999 a\\cf-99999999999999 b\\red999;}", "ab;"},
        {"NUL bytes and control bytes", std::string("{a\0b\x01" "c}", 7), "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlainTextOf(ReadRichText(c.rtf)), c.plain) << c.name;
}

TEST(RichTextReader, DeepNestingIsSkippedNotFollowed) {
    // Text inside 100000 nested groups is dropped rather than read, while three levels still keep
    // their text. So the depth limit lies somewhere between those two.
    const std::string deep = std::string(100000, '{') + "x" + std::string(100000, '}') + "after";
    EXPECT_EQ(PlainTextOf(ReadRichText(deep)), "after");
    EXPECT_EQ(PlainTextOf(ReadRichText("{{{a}}}b")), "ab");
}

// Every description of both shipped reference files reads completely.
TEST(RichTextReader, EveryShippedDescriptionReadsWithNothingUnknown) {
    // These checks read the real data files and so depend on KREL_DATA_DIR. Every command's plain
    // text must contain its name and no stray "\", "{" or "}".
    TScriptedPrompt prompt;
    TComrefXML comref;
    ASSERT_TRUE(comref.ReadFile(KREL_DATA_DIR "/comref.xml"));
    comref.LoadCommands(prompt);
    ASSERT_GT(comref.Count(), 0);
    for (int i = 0; i < comref.Count(); ++i) {
        const TRichText text = ReadRichText(comref.DescriptionOf(i));
        // Count is an int, so the index is cast before it is used on the name vector.
        const std::string name = comref.CommandNames()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(text.Unknown.empty()) << name << ": " << text.Unknown.front();
        ASSERT_FALSE(text.Paragraphs[0].Runs.empty()) << name;
        EXPECT_NE(PlainTextOf(text).find(name), std::string::npos) << name;
        EXPECT_EQ(PlainTextOf(text).find_first_of("\\{}"), std::string::npos) << name;
    }
    TObjRefXML objref;
    ASSERT_TRUE(objref.ReadFile(KREL_DATA_DIR "/objref.xml"));
    objref.LoadObjects(prompt);
    ASSERT_FALSE(objref.Objects().empty());
    for (const TOfpScriptObject &object : objref.Objects()) {
        const TRichText text = ReadRichText(object.Description);
        EXPECT_TRUE(text.Unknown.empty()) << object.Name << ": " << text.Unknown.front();
        const std::string plain = PlainTextOf(text);
        EXPECT_TRUE(plain.starts_with(object.Name)) << object.Name;
        EXPECT_NE(plain.find("Class:\t" + object.Class), std::string::npos) << object.Name;
        if (!object.Scope.empty()) {
            EXPECT_NE(plain.find("Scope:\t" + object.Scope), std::string::npos) << object.Name << ": a number after a control word";
        }
        EXPECT_EQ(plain.find_first_of("\\{}"), std::string::npos) << object.Name;
    }
    EXPECT_TRUE(prompt.Messages.empty());
}

}  // namespace
