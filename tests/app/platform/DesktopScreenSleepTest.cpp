#include "app/platform/DesktopScreenSleep.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

// A rewarded video keeps the screen awake while it plays, then hands it back.
TEST(DesktopScreenSleep, EverySettingReachesTheSystemInOrder)
{
    std::vector<bool> applied;
    DesktopScreenSleep sleep([&](bool neverSleep) { applied.push_back(neverSleep); });
    EXPECT_FALSE(sleep.IsNeverSleep());

    engine::LogCapture capture;
    sleep.SetNeverSleep(true);
    EXPECT_TRUE(sleep.IsNeverSleep());
    sleep.SetNeverSleep(false);
    EXPECT_FALSE(sleep.IsNeverSleep());
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
    EXPECT_TRUE(capture.Contains("Screen set never to sleep")) << capture.Dump();
}
