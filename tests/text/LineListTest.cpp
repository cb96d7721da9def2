/*
 * Checks TLineList: FromText splits at CR LF, lone CR and lone LF, with no empty line after a
 * final break, and Text writes CR LF after every line, so any break style comes back as CR LF.
 */
#include <gtest/gtest.h>

#include "LineList.h"

namespace {

TEST(LineList, SplitsAtEveryKindOfBreak) {
    struct TCase {
        const char *Text;
        std::vector<std::string> Lines;
    };
    // In the last case CR, CR LF, LF and a trailing CR make four breaks, giving a, an empty line,
    // b and an empty line.
    const TCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\n", {"a", "b"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb\n\r", {"a", "", "b", ""}},
    };
    for (const TCase &c : cases) {
        const TLineList list = TLineList::FromText(c.Text);
        EXPECT_EQ(list.ToVector(), c.Lines) << c.Text;
        std::string joined;
        for (const std::string &line : c.Lines)
            joined += line + "\r\n";
        EXPECT_EQ(list.Text(), joined) << c.Text;
    }
    // A NUL is a byte like any other.
    EXPECT_EQ(TLineList::FromText(std::string_view("a\0b\r", 4))[0], std::string_view("a\0b", 3));
}

TEST(LineList, TextIsEveryLineFollowedByCrLf) {
    // A line may hold a break itself; Text copies it as it is and Count still sees three lines.
    TLineList list{"a", "", "b\r\nc"};
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\nc\r\n");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[2], "b\r\nc");
    list.RemoveLast();
    EXPECT_EQ(list.Text(), "a\r\n\r\n");
}

TEST(LineList, RemoveUnlessKeepsOrderAndText) {
    TLineList list{"keep1", "drop", "keep2", "drop", "drop", "keep3"};
    list.RemoveUnless([](std::string_view line) { return line != "drop"; });
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"keep1", "keep2", "keep3"}));
    EXPECT_EQ(list.Text(), "keep1\r\nkeep2\r\nkeep3\r\n");
}

}  // namespace
