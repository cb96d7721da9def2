/*
 * Checks how the object reference loads an ofpobjects XML text into object records, the classes
 * they belong to, and a rich-text description for each object. ReadText parses the text and
 * LoadObjects then fills the records, reporting version problems through the scripted prompt. The
 * class list, the name lookup by class and the description lookup by name are all read from those
 * records, so they are empty when loading stops. As the cases show, class names compare with case
 * respected.
 */
#include <gtest/gtest.h>

#include "ObjectReference.h"
#include "Product.h"
#include "ScriptedPrompt.h"

namespace {

const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fcharset1 MS Sans Serif;}{\\f3\\froman\\fprq2 Times New Roman;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red200\\green200\\blue200;}";

// The version goes into the root's required attribute. The default of 1000 passes the check, so
// most tests get a loaded reference without any message.
void Load(TObjRefXML &objref, const std::string &objects, TScriptedPrompt &prompt,
          const std::string &required = "1000") {
    objref.ReadText("<ofpobjects required=\"" + required + "\">" + objects + "</ofpobjects>");
    objref.LoadObjects(prompt);
}

// Classes are listed once, in the order they first appear, and "men (west)" stays apart from "Men
// (West)". An object without a class adds neither a class nor a name. NamesOfClasses gives names
// in object order rather than class order, keeping duplicate names. DescriptionOf returns the
// first object of a given name and null for an unknown name.
TEST(Objref, ClassesInFirstOrderAndNamesByClass) {
    TScriptedPrompt prompt;
    TObjRefXML objref;
    Load(objref, "<object><name>SoldierWB</name><class>Men (West)</class></object>"
             "<group><object><name>Jeep</name><class>Cars</class></object></group>"
             "<object><name>SoldierWB</name><class>Men (West)</class><description>second</description></object>"
             "<object><name>NoClass</name></object>"
             "<object><name>Box</name><class>men (west)</class></object>"
             "<object><name>T&lt;1&gt;</name><class>A&lt;B</class></object>",
             prompt);
    EXPECT_TRUE(prompt.Messages.empty());
    EXPECT_EQ(objref.ClassNames(), (std::vector<std::string>{"Men (West)", "Cars", "men (west)", "A<B"}));
    EXPECT_EQ(objref.NamesOfClasses(objref.ClassNames()),
              (std::vector<std::string>{"SoldierWB", "Jeep", "SoldierWB", "Box", "T<1>"}));
    EXPECT_EQ(objref.NamesOfClasses({"Men (West)", "A<B"}), (std::vector<std::string>{"SoldierWB", "SoldierWB", "T<1>"}));
    EXPECT_TRUE(objref.NamesOfClasses({}).empty());
    ASSERT_NE(objref.DescriptionOf("SoldierWB"), nullptr);
    EXPECT_EQ(objref.DescriptionOf("SoldierWB")->find("second"), std::string::npos) << "the first object's";
    EXPECT_EQ(objref.DescriptionOf("Nobody"), nullptr);
}

TEST(Objref, Descriptions) {
    TScriptedPrompt prompt;
    TObjRefXML objref;
    Load(objref, "<object><name>Jeep</name><class>Cars</class></object>"
             "<object><name>M113</name><class>Armored</class><scope>2</scope><base>APC</base>"
             "<description>A tracked carrier.</description><copyright>KREL team</copyright></object>",
             prompt);
    EXPECT_EQ(*objref.DescriptionOf("Jeep"), kHeader +
                                                 "\\plain\\f3\\fs24\\b Jeep\\plain\\f3\\fs20\\b "
                                                 "\\par \\par \\plain\\f3\\fs20\\b Class:\t\\plain\\f3\\fs20 Cars"
                                                 "\\par \\par }");
    EXPECT_EQ(*objref.DescriptionOf("M113"),
              kHeader +
                  "\\plain\\f3\\fs24\\b M113\\plain\\f3\\fs20\\b "
                  "\\par \\par \\plain\\f3\\fs20\\b Class:\t\\plain\\f3\\fs20 Armored\\par "
                  "\\par \\plain\\f3\\fs20\\b Scope:\t\\plain\\f3\\fs20 2"
                  "\\par \\plain\\f3\\fs20\\b Base:\t\\plain\\f3\\fs20 APC"
                  "\\par \\par \\plain\\f3\\fs20\\b Description:\\plain\\f3\\fs20\\par A tracked carrier."
                  "\\par \\par \\par \\par \\plain\\f2\\fs14\\cf1  (c) KREL team\\par }");
    // The raw element text is kept on each record, and a missing element leaves its field empty.
    EXPECT_EQ(objref.Objects()[1].Scope, "2");
    EXPECT_EQ(objref.Objects()[0].Base, "");
}

// A malformed or too-high version leaves both the objects and the classes empty and shows one
// error. The texts differ from the command reference's: the update line follows after a space, and
// the incompatibility text breaks its line before the last word.
TEST(Objref, FormatVersionIsCheckedBeforeAnythingLoads) {
    const std::string update = "Please visit " + std::string(ProductHomePage) + " for updates.";
    const std::string object = "<object><name>x</name><class>c</class></object>";
    struct TCase {
        std::string Required;
        std::string Message;
    };
    const TCase cases[] = {
        {"x1", "Corrupt 'objref.xml'-file. Attribute 'required' not in correct format. Only digits are allowed. " +
                   update},
        {"1001", "Incompatible 'objref.xml'-file. This file needs a higher version of \r\nKREL-Edit. " + update},
    };
    for (const TCase &c : cases) {
        TScriptedPrompt prompt;
        TObjRefXML objref;
        Load(objref, object, prompt, c.Required);
        EXPECT_TRUE(objref.Objects().empty());
        EXPECT_TRUE(objref.ClassNames().empty());
        ASSERT_EQ(prompt.Messages.size(), 1u);
        EXPECT_EQ(prompt.Messages[0].Text, c.Message);
        EXPECT_EQ(prompt.Messages[0].Kind, pkError);
    }
    // A root of another name carries no required attribute, so the check warns that the attribute
    // is missing.
    TObjRefXML missing;
    TScriptedPrompt prompt;
    missing.ReadText("<objects/>");
    missing.LoadObjects(prompt);
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_EQ(prompt.Messages[0].Text, "The file 'objref.xml' is corrupt. Attribute 'required' missing...\r\n"
                                       "Programm will go on, but serveral errors can occur.");
    EXPECT_EQ(prompt.Messages[0].Kind, pkWarning);
}

}  // namespace
