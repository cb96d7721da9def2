// The recently opened files and their menu entries.

#include <gtest/gtest.h>

#include "RecentFiles.h"

namespace {

// Six files in and five kept, newest first. A path differing only in case is neither added nor
// moved, and a blank path is ignored.
TEST(RescentFilelist, KeepsFiveDistinctPathsMostRecentFirst) {
    // Records entries by tag: AddEntry starts each one hidden and enabled, and SetEntry overwrites
    // it.
    struct TMenu : TRecentFilesMenu {
        std::vector<std::string> Captions;
        std::vector<bool> Visible, Enabled;
        void RemoveEntries() override { Captions.clear(), Visible.clear(), Enabled.clear(); }
        void AddEntry(int) override { Captions.emplace_back(), Visible.push_back(false), Enabled.push_back(true); }
        void SetEntry(int tag, const std::string &caption, bool visible, bool enabled) override {
            Captions[static_cast<std::size_t>(tag)] = caption;
            Visible[static_cast<std::size_t>(tag)] = visible;
            Enabled[static_cast<std::size_t>(tag)] = enabled;
        }
    } menu;
    TRescentFilelist recent(&menu);
    // An empty list shows a single disabled placeholder entry.
    EXPECT_EQ(menu.Captions[0], "<rescent files>");
    EXPECT_FALSE(menu.Enabled[0]);
    for (int i = 1; i <= 6; ++i)
        recent.AddFile("/m/f" + std::to_string(i) + ".sqs");
    recent.AddFile("/M/F3.SQS");
    recent.AddFile("  ");
    EXPECT_EQ(recent.Paths(),
              (std::vector<std::string>{"/m/f6.sqs", "/m/f5.sqs", "/m/f4.sqs", "/m/f3.sqs", "/m/f2.sqs"}));
    EXPECT_EQ(menu.Captions, (std::vector<std::string>{"f6.sqs", "f5.sqs", "f4.sqs", "f3.sqs", "f2.sqs"}));
    std::string chosen;
    recent.OnFileSelected = [&](const std::string &path, bool &) { chosen = path; };
    // Tag 3 is the fourth entry, f3.sqs, which becomes the newest after it is chosen.
    recent.ItemClicked(3);
    EXPECT_EQ(chosen, "/m/f3.sqs");
    EXPECT_EQ(recent.Paths().front(), "/m/f3.sqs");
}

}  // namespace
