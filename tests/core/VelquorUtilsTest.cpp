/*
 * Checks the angle, platform and screen helpers of VelquorUtils against fixed expected values. The
 * angle tests run tables of inputs through pure functions, with tolerances where trigonometry
 * rounds. The app query is state shared through static calls, so the test that installs one also
 * removes it. The screen test needs a runtime and a world, because the canvas has to be set before
 * a transform is fitted to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/World.h"

using engine::Vec2;
using engine::Vec3;

TEST(VelquorUtils, TrimFoldsNegativeAnglesUpToAFullTurn)
{
    struct Case {
        float angle;
        float trimmed;
    };
    // Results span 0 to 360 with both ends possible: whole turns from zero up give 0, but -360
    // gives 360. For -725, dropping two turns leaves -5, and adding 360 gives 355.
    for (const Case& c : {Case{-30.0f, 330.0f},
                          {725.0f, 5.0f},
                          {-360.0f, 360.0f},
                          {360.0f, 0.0f},
                          {0.0f, 0.0f},
                          {-0.5f, 359.5f},
                          {-725.0f, 355.0f},
                          {359.75f, 359.75f},
                          {1080.0f, 0.0f}})
        EXPECT_FLOAT_EQ(VelquorUtils::Trim(c.angle), c.trimmed) << "Trim(" << c.angle << ")";
}

TEST(VelquorUtils, VectorAngleRunsClockwiseFromStraightUp)
{
    struct Case {
        Vec2 vector;
        float angle;
    };
    // Angles are measured from +y towards +x, so {3, 3} reads 45 and {-3, 3} reads 315 rather than
    // -45. A vector without a direction reads 0, the same as straight up.
    for (const Case& c : {Case{{1.0f, 0.0f}, 90.0f},
                          {{-1.0f, 0.0f}, 270.0f},
                          {{0.0f, -1.0f}, 180.0f},
                          {{0.0f, 0.0f}, 0.0f},
                          {{0.0f, 5.0f}, 0.0f},
                          {{3.0f, 3.0f}, 45.0f},
                          {{-3.0f, 3.0f}, 315.0f},
                          {{-2.0f, -2.0f}, 225.0f},
                          {{1e-9f, 0.0f}, 90.0f},  // tiny, yet a direction
                          {{1e-16f, 0.0f}, 0.0f}}) // below 1e-15 long: none
        EXPECT_NEAR(VelquorUtils::GetVectorAngle(c.vector), c.angle, 1e-3f)
            << "GetVectorAngle(" << c.vector.x << ", " << c.vector.y << ")";
}

TEST(VelquorUtils, AngleBetweenGivesTheTurnFromThePreviousDirection)
{
    // `from` is where the pointer is now, `to` where it was: a counter-clockwise turn of d reads d,
    // a clockwise one 360 - d, whatever the starting direction.
    for (float start : {0.0f, 37.0f, 90.0f, 200.0f, 350.0f}) {
        const float rad = start * engine::kDegToRad;
        // The two radii, 120 here and 80 below, differ so that a result depending on vector length
        // would fail.
        const Vec3 previous(std::cos(rad) * 120.0f, std::sin(rad) * 120.0f, 0.0f);
        for (float d : {1.0f, 10.0f, 45.0f, 170.0f}) {
            const float ccw = (start + d) * engine::kDegToRad;
            const float cw = (start - d) * engine::kDegToRad;
            const Vec3 turnedCcw(std::cos(ccw) * 80.0f, std::sin(ccw) * 80.0f, 0.0f);
            const Vec3 turnedCw(std::cos(cw) * 80.0f, std::sin(cw) * 80.0f, 0.0f);
            EXPECT_NEAR(VelquorUtils::GetAngleBetween(turnedCcw, previous), d, 2e-3f) << start << " + " << d;
            // With start 0 and d 10, the pointer moves to -10 degrees and the expected reading is
            // 350.
            EXPECT_NEAR(VelquorUtils::GetAngleBetween(turnedCw, previous), 360.0f - d, 2e-3f)
                << start << " - " << d;
        }
    }
    // A zero vector has no direction and gives exactly 0. Parallel vectors of different length
    // must also give 0, not a full turn.
    EXPECT_EQ(VelquorUtils::GetAngleBetween({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(VelquorUtils::GetAngleBetween({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), 0.0f);
}

TEST(VelquorUtils, StoreLinkAndInstalledAppsComeFromThePlatformHook)
{
    EXPECT_EQ(VelquorUtils::GetStoreURL("com.example.orbitra"), "market://details?id=com.example.orbitra");
    EXPECT_FALSE(VelquorUtils::IsAppInstalled("com.example.social"));
    VelquorUtils::SetAppInstalledQuery([](std::string_view id) { return id == "com.example.social"; });
    EXPECT_TRUE(VelquorUtils::IsAppInstalled("com.example.social"));
    EXPECT_FALSE(VelquorUtils::IsAppInstalled("com.example.other"));
    // The query outlives this test unless cleared; with null, lookups answer false again.
    VelquorUtils::SetAppInstalledQuery(nullptr);
    EXPECT_FALSE(VelquorUtils::IsAppInstalled("com.example.social"));
}

TEST(VelquorUtils, TransformForScreenStretchesOnlyWiderThanNineBySixteen)
{
    engine::Runtime rt;
    engine::World& world = rt.GetWorld();
    engine::GameObject& background = world.CreateObject("Background");
    background.Transform().SetLocalScale({2.0f, 3.0f, 4.0f});

    world.SetCanvas({1080.0f, 1920.0f}, 0.5f); // exactly 9:16
    VelquorUtils::TransformForScreen(background.Transform());
    EXPECT_FLOAT_EQ(background.Transform().GetLocalScale().x, 2.0f);

    world.SetCanvas({1440.0f, 1920.0f}, 2.0f); // 3:4
    VelquorUtils::TransformForScreen(background.Transform());
    const Vec3 scale = background.Transform().GetLocalScale();
    // The width ratio is 1440 / 1920 = 0.75 against 0.5625 for 9:16, so x grows by 4/3 to about
    // 2.67. The base is still 2 because the first call left x alone.
    EXPECT_FLOAT_EQ(scale.x, 2.0f * (0.75f / 0.5625f));
    EXPECT_EQ(scale.y, 3.0f);
    EXPECT_EQ(scale.z, 4.0f);
}

TEST(VelquorUtils, VectorTextHasTwoDecimals)
{
    EXPECT_EQ(VelquorUtils::ToString({1080.0f, 1920.0f}), "(1080.00, 1920.00)");
    // -0.125 is exact in binary, a true tie between -0.12 and -0.13, and the expected text takes
    // the even digit.
    EXPECT_EQ(VelquorUtils::ToString({-0.125f, 2.5f}), "(-0.12, 2.50)");
}
