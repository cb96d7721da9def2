/*
 * Checks how the command reference turns an ofpcommands XML text into commands, each with a
 * display title and a rich-text description, and how it checks the file's format version first.
 * Each test calls ReadText to parse the text and then LoadCommands, which builds the list and
 * reports problems through the scripted prompt. Only after that do Count, DisplayOf, DescriptionOf
 * and CommandNames answer queries. Every test uses a fresh reference and prompt, so no state is
 * shared between tests.
 */
#include <gtest/gtest.h>

#include "CommandReference.h"
#include "Product.h"
#include "ScriptedPrompt.h"

namespace {

// The fixed rich-text prologue that every built description starts with: a font table and a
// five-entry colour table. The \cf numbers in the expected strings index this table from zero.
const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fcharset1 MS Sans Serif;}{\\f3\\froman\\fprq2 Times New Roman;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red200\\green200\\blue200;\\red150\\green0\\blue0;\\red50\\green50\\blue150;\\red100\\green100\\blue100;}";

// The required text is pasted as given between the root name and the closing bracket, so an empty
// string drops the attribute. For example, File(" required=\"1\"", "<command/>") gives
// "<ofpcommands required=\"1\">\n<command/>\n</ofpcommands>\n".
std::string File(const std::string &required, const std::string &commands) {
    return "<ofpcommands" + required + ">\n" + commands + "\n</ofpcommands>\n";
}

// With only a name, the title still writes an empty italic run on each side of the bold name.
// Because no section follows, the body is the single line "(none)" in colour 1. A required value
// of 1000 passes the version check, so no message is shown.
TEST(Comref, OnlyANameGivesTitleNoneAndClose) {
    TComrefXML comref;
    TScriptedPrompt prompt;
    comref.ReadText(File(" required=\"1000\"", "<command><name>exit</name></command>"));
    comref.LoadCommands(prompt);
    EXPECT_TRUE(prompt.Messages.empty());
    ASSERT_EQ(comref.Count(), 1);
    EXPECT_EQ(comref.DisplayOf(0), "exit");
    EXPECT_EQ(comref.DescriptionOf(0), kHeader +
                                           "\\deflang1031\\pard\\plain\\f3\\fs24\\b\\i \\plain\\f3\\fs24\\b exit "
                                           "\\plain\\f3\\fs24\\b\\i \\plain\\f3\\fs24\\b \\par\\cf1      (none)\\par }");
}

TEST(Comref, EveryPieceOfAFullCommand) {
    TComrefXML comref;
    TScriptedPrompt prompt;
    comref.ReadText(File(" required=\"1000\"",
                         "<command><name>setPos</name><loper>obj</loper><lopertype>Object</lopertype>"
                         "<roper>pos</roper><ropertype>Array</ropertype><returntype>Nothing</returntype>"
                         "<description>Moves it.</description><example>player setPos [0,0,0]</example>"
                         "<exResult></exResult><since>1.00</since><copyright>KREL team</copyright></command>"));
    comref.LoadCommands(prompt);
    ASSERT_EQ(comref.Count(), 1);
    EXPECT_EQ(comref.DisplayOf(0), "\x0eobj\x0f setPos \x0epos\x0f");
    EXPECT_EQ(comref.DescriptionOf(0),
              kHeader +
                  "\\deflang1031\\pard\\plain\\f3\\fs24\\b\\i obj \\plain\\f3\\fs24\\b setPos \\plain\\f3\\fs24\\b\\i "
                  "pos\\plain\\f3\\fs24\\b "
                  "\\par \\par \\plain\\f3\\fs20\\b Operand types:\\plain\\f3\\fs20"
                  "\\par\\plain\\f3\\fs20\\cf4       left Operand:\\par\\cf2              obj:  Object"
                  "\\par\\plain\\f3\\fs20\\cf4      right Operand:\\par\\cf3              pos: Array"
                  "\\par \\par \\plain\\f3\\fs20\\b Type of returned value:\\plain\\f3\\fs20"
                  "\\par      \\plain\\f3\\fs20\\ Nothing\\plain\\f3\\fs20"
                  "\\par \\par \\plain\\f3\\fs20\\b Description:\\plain\\f3\\fs20\\par Moves it."
                  "\\par \\par \\plain\\f3\\fs20\\b Example:\\plain\\f3\\fs20"
                  "\\par      \\plain\\f3\\fs20\\i player setPos [0,0,0]\\plain\\f3\\fs20, result is "
                  "\\par \\par \\plain\\f3\\fs20\\b Compatibility:\\plain\\f3\\fs20\\par      Version 1.00 required."
                  "\\par \\par \\par \\par \\plain\\f2\\fs14\\cf1  (c) KREL team"
                  "\\par }");
}

// A loper of one blank gives an empty operand between the markers, yet its presence alone still
// writes the "Operand types:" heading. No operand line follows the heading, so "(none)" closes the
// description.
TEST(Comref, BlankOperandsGiveTheHeadingAndNone) {
    TComrefXML comref;
    TScriptedPrompt prompt;
    comref.ReadText(File(" required=\"1\"", "<command><name>x</name><loper> </loper><lopertype/></command>"));
    comref.LoadCommands(prompt);
    EXPECT_EQ(comref.DisplayOf(0), "\x0e\x0f x");
    EXPECT_EQ(comref.DescriptionOf(0), kHeader +
                                           "\\deflang1031\\pard\\plain\\f3\\fs24\\b\\i \\plain\\f3\\fs24\\b x "
                                           "\\plain\\f3\\fs24\\b\\i \\plain\\f3\\fs24\\b "
                                           "\\par \\par \\plain\\f3\\fs20\\b Operand types:\\plain\\f3\\fs20"
                                           "\\par\\cf1      (none)\\par }");
}

// Entities are decoded in any case, so &LT; becomes <, but a literal &amp; in the name stays as
// written. A command inside a section is still found, and commands are numbered in document order.
// A command without a name is skipped and takes no index, which leaves 2 and -1 out of range:
// DisplayOf gives " " and DescriptionOf gives "".
TEST(Comref, EntitiesAnyCaseNestedCommandsInPreOrderAndNamelessSkipped) {
    TComrefXML comref;
    TScriptedPrompt prompt;
    comref.ReadText(File(" required=\"1000\"",
                         "<section><command><name>a &LT;= b</name></command></section>"
                         "<command><description>no name</description></command>"
                         "<command><name>&amp;&gt;</name><roper>x &lt; 1</roper></command>"));
    comref.LoadCommands(prompt);
    EXPECT_EQ(comref.CommandNames(), (std::vector<std::string>{"a <= b", "&amp;>"}));
    EXPECT_EQ(comref.DisplayOf(1), "&amp;> \x0ex < 1\x0f");
    EXPECT_EQ(comref.DisplayOf(2), " ");
    EXPECT_EQ(comref.DisplayOf(-1), " ");
    EXPECT_EQ(comref.DescriptionOf(2), "");
}

// Every case ends with no commands loaded and exactly one OK-button message. A missing attribute
// is a warning. When a declaration comes first, the declaration node holds the root, so the
// attribute is reported missing there too. Non-digits and values above 1000 are errors. A
// twenty-digit value counts as too high rather than as malformed.
TEST(Comref, FormatVersionIsCheckedBeforeAnythingLoads) {
    // The update line is appended only to the two error messages, never to the warning.
    const std::string update = "Please visit " + std::string(ProductHomePage) + " for updates.";
    struct TCase {
        std::string File;
        std::string Message;
        TPromptKind Kind;
    };
    const std::string command = "<command><name>x</name></command>";
    const TCase cases[] = {
        {File("", command),
         "The file 'comref.xml' is corrupt. Attribute 'required' missing...\r\n"
         "Programm will go on, but serveral errors can occur.",
         pkWarning},
        {"<?xml version=\"1.0\"?>" + File(" required=\"1\"", command),
         "The file 'comref.xml' is corrupt. Attribute 'required' missing...\r\n"
         "Programm will go on, but serveral errors can occur.",
         pkWarning},
        {File(" required=\"1.0\"", command),
         "Corrupt 'comref.xml'-file. Attribute 'required' not in correct format. Only digits are allowed.\r\n" + update,
         pkError},
        {File(" required=\"1001\"", command),
         "Incompatible 'comref.xml'-file. This file needs a higher version of KREL-Edit.\r\n" + update, pkError},
        {File(" required=\"99999999999999999999\"", command),
         "Incompatible 'comref.xml'-file. This file needs a higher version of KREL-Edit.\r\n" + update, pkError},
    };
    // Each case builds its own reference and prompt, so one case's message or commands cannot leak
    // into the next.
    for (const TCase &c : cases) {
        TComrefXML comref;
        TScriptedPrompt prompt;
        comref.ReadText(c.File);
        comref.LoadCommands(prompt);
        EXPECT_EQ(comref.Count(), 0) << c.File;
        ASSERT_EQ(prompt.Messages.size(), 1u) << c.File;
        EXPECT_EQ(prompt.Messages[0].Text, c.Message);
        EXPECT_EQ(prompt.Messages[0].Kind, c.Kind);
        EXPECT_EQ(prompt.Messages[0].Buttons, pbOK);
    }
}

}  // namespace
