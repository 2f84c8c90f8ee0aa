/*
 * Calls LightImpact() five times on one object and checks that the counter reaches 5 while the log
 * gains just one line.
 */
#include "app/platform/DesktopHaptics.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

TEST(DesktopHaptics, CountsEveryLightImpactAndLogsOnlyTheFirst)
{
    engine::LogCapture capture;
    DesktopHaptics haptics;
    for (int i = 0; i < 5; ++i)
        haptics.LightImpact();
    EXPECT_EQ(haptics.GetLightImpactCount(), 5);
    EXPECT_EQ(capture.Lines().size(), 1u) << "a ring passing locks must not flood the log\n"
                                          << capture.Dump();
}
