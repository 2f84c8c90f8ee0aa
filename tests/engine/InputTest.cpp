/*
 * Drives input and time by hand through a Runtime. Pointer events are queued on Input and checked
 * after a Step, which also ends the one-frame flags. The clock moves only by the step the test
 * chose, so its sums are exact.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"

using namespace engine;

TEST(Input, OnePointerUnlessMultiTouchIsOn)
{
    Runtime runtime;
    Input& input = runtime.GetWorld().GetInput();
    // Both fingers go down before the same step, so the first pointer has to win by order of
    // arrival.
    input.PushPointer(PointerPhase::Down, {10.0f, 10.0f}, 0);
    input.PushPointer(PointerPhase::Down, {500.0f, 500.0f}, 1); // a second finger
    input.PushPointer(PointerPhase::Move, {600.0f, 600.0f}, 1);
    runtime.Step();
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_TRUE(input.WasPointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{10.0f, 10.0f})) << "the second finger is ignored";
    input.PushPointer(PointerPhase::Up, {600.0f, 600.0f}, 1);
    runtime.Step();
    EXPECT_TRUE(input.IsPointerHeld()) << "lifting the ignored finger does not release";
    EXPECT_FALSE(input.WasPointerPressedThisFrame());
    input.PushPointer(PointerPhase::Up, {12.0f, 12.0f}, 0);
    runtime.Step();
    EXPECT_FALSE(input.IsPointerHeld());
    EXPECT_TRUE(input.WasPointerReleasedThisFrame());
}

TEST(Input, BackKeyCountsForOneFrame)
{
    Runtime runtime;
    Input& input = runtime.GetWorld().GetInput();
    runtime.PressBackKey();
    // The key shows at once, before any step; the next step clears it.
    EXPECT_TRUE(input.WasBackKeyReleased());
    runtime.Step();
    EXPECT_FALSE(input.WasBackKeyReleased());
}

TEST(Time, HostDrivenClockWithScaleAndClampedSteps)
{
    Runtime runtime(0.5f);
    Time& time = runtime.GetWorld().GetTime();
    // Each 0.5 s step is cut to 0.25 s, so two steps give 0.5 s of real time.
    runtime.Step(2);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 0.5) << "steps are clamped to a quarter second";
    time.SetTimeScale(2.0f);
    runtime.Step();
    // The scale applies after the clamp: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(time.FrameCount(), 3);
    // A clock running backwards counts as no time passed.
    time.AdvanceFrame(-1.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.0f);
}
