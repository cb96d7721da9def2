// When the application becoming active is a real return from another program.

#include <gtest/gtest.h>

#include "ActivationWatch.h"

namespace {

using namespace std::chrono_literals;

TEST(ActivationWatch, OnlyRealReturnsCountAndEachOnlyOnce) {
    const TActivationWatch::TClock::time_point start{10s};
    TActivationWatch watch;
    EXPECT_FALSE(watch.Activated()) << "becoming active without having left";

    watch.Deactivated(start, false);
    EXPECT_TRUE(watch.Activated()) << "the user came back from another program";
    EXPECT_FALSE(watch.Activated()) << "one check per return";

    // The program's own question closes: the focus wanders for a moment.
    watch.WindowShownOrHidden(start + 5s);
    watch.Deactivated(start + 5s + 20ms, false);
    EXPECT_FALSE(watch.Activated());

    watch.Deactivated(start + 9s, true);
    EXPECT_FALSE(watch.Activated()) << "a modal window of the program took the focus";

    watch.Deactivated(start + 9s, false);
    EXPECT_TRUE(watch.Activated()) << "after the windows settled, leaving counts again";
}

}  // namespace
