// The reference files shipped in data/ load cleanly and hold every command and
// object of the game's fact tables.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "CommandReference.h"
#include "ObjectReference.h"
#include "ScriptedPrompt.h"

namespace {

// The first column of a fact table, header left out; empty when the table is absent.
std::vector<std::string> FactNames(const std::string &file) {
    std::ifstream in(std::string(KREL_FACTS_DIR) + "/" + file);
    std::vector<std::string> names;
    std::string line;
    for (bool header = true; std::getline(in, line); header = false)
        if (!header)
            names.push_back(line.substr(0, line.find('\t')));
    return names;
}

TEST(ShippedReference, CommandsLoadWithADescriptionEach) {
    TComrefXML comref;
    TScriptedPrompt prompt;
    ASSERT_TRUE(comref.ReadFile(KREL_DATA_DIR "/comref.xml"));
    comref.LoadCommands(prompt);
    EXPECT_TRUE(prompt.Messages.empty());
    ASSERT_GT(comref.Count(), 300);
    for (int i = 0; i < comref.Count(); ++i) {
        EXPECT_NE(comref.DescriptionOf(i).find("Description:"), std::string::npos) << comref.CommandNames()[i];
        EXPECT_NE(comref.DescriptionOf(i).find("Compatibility:"), std::string::npos) << comref.CommandNames()[i];
    }
    const std::vector<std::string> facts = FactNames("ofp-commands.tsv");
    if (!facts.empty()) {
        EXPECT_EQ(comref.CommandNames(), facts);
    }
}

TEST(ShippedReference, ObjectsLoadWithTheirClasses) {
    TObjRefXML objref;
    TScriptedPrompt prompt;
    ASSERT_TRUE(objref.ReadFile(KREL_DATA_DIR "/objref.xml"));
    objref.LoadObjects(prompt);
    EXPECT_TRUE(prompt.Messages.empty());
    ASSERT_GT(objref.Objects().size(), 300u);
    EXPECT_EQ(objref.NamesOfClasses(objref.ClassNames()).size(), objref.Objects().size());
    const std::vector<std::string> facts = FactNames("ofp-objects.tsv");
    if (!facts.empty()) {
        EXPECT_EQ(objref.NamesOfClasses(objref.ClassNames()).size(), facts.size());
    }
}

}  // namespace
