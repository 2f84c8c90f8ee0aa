/*
 * Runs an AudioMixer inside a small Runtime and checks how group volumes move between named
 * snapshots. The fixture builds one mixer with a Master group over Music and SFX, registers three
 * snapshots and steps once, so the tests begin from a mixer that has already been through a frame.
 * A test then asks for a transition, steps a chosen number of frames and reads the volumes back.
 * Frame counts matter throughout, because a timed transition advances only when the runtime steps.
 */
#include <gtest/gtest.h>

#include "engine/AudioMixer.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: world comes from runtime and mixer from world, so
    // the three must stay in this sequence.
    Runtime runtime{0.05f};
    World& world = runtime.GetWorld();
    AudioMixer& mixer = world.CreateObject("mixer").AddComponent<AudioMixer>();

    void SetUp() override
    {
        // Master has to exist before the two groups that name it as parent, since AddGroup refuses
        // an unknown parent.
        ASSERT_TRUE(mixer.AddGroup("Master"));
        ASSERT_TRUE(mixer.AddGroup("Music", 1.0f, "Master"));
        ASSERT_TRUE(mixer.AddGroup("SFX", 1.0f, "Master"));
        mixer.AddSnapshot("both", {{"Music", 1.0f}, {"SFX", 1.0f}});
        mixer.AddSnapshot("sfx", {{"Music", 0.0f}, {"SFX", 1.0f}});
        mixer.AddSnapshot("none", {{"Music", 0.0f}, {"SFX", 0.0f}});
        runtime.Step();
    }
};

} // namespace

TEST_F(AudioMixerTest, TransitionReachesTheSnapshotAfterItsTimeAndNotBefore)
{
    struct Case {
        float seconds;
        int frames; // at 0.05 s a frame
    };
    // Each time is a whole number of 0.05 s frames, such as 0.25 / 0.05 = 5. Stepping one frame
    // short must leave Music strictly between 1 and 0, and the last frame must land on exactly 0,
    // hence the exact comparison there.
    for (const Case& c : {Case{0.1f, 2}, Case{0.25f, 5}, Case{0.5f, 10}}) {
        // Zero time restores full volume at once, undoing the silence left by the previous case.
        mixer.TransitionTo("both", 0.0f);
        mixer.TransitionTo("none", c.seconds);
        // Asked for between frames: nothing moves until the next frame.
        EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 1.0f);
        runtime.Step(c.frames - 1);
        const float music = mixer.GetGroupVolume("Music");
        EXPECT_GT(music, 0.0f) << c.seconds << " s, one frame short";
        EXPECT_LT(music, 1.0f) << c.seconds << " s, one frame short";
        EXPECT_TRUE(mixer.IsTransitioning());
        runtime.Step();
        EXPECT_EQ(mixer.GetGroupVolume("Music"), 0.0f) << c.seconds << " s";
        EXPECT_EQ(mixer.GetGroupVolume("SFX"), 0.0f) << c.seconds << " s";
        EXPECT_FALSE(mixer.IsTransitioning());
    }
}

TEST_F(AudioMixerTest, GroupsMoveInAStraightLineAndUnnamedOnesStay)
{
    mixer.SetGroupVolume("Master", 0.5f);
    mixer.TransitionTo("sfx", 0.2f);
    // Two of four frames take Music from 1 to 0.5. Its effective volume is that times Master's
    // 0.5, so 0.25.
    runtime.Step(2);
    EXPECT_NEAR(mixer.GetGroupVolume("Music"), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("SFX"), 1.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Master"), 0.5f); // not in the snapshot
    EXPECT_NEAR(mixer.GetEffectiveVolume("Music"), 0.25f, 1e-5f);
    EXPECT_EQ(mixer.GetCurrentSnapshot(), "sfx");
}

TEST_F(AudioMixerTest, ANewTransitionStartsWhereTheVolumesStand)
{
    mixer.TransitionTo("none", 0.2f);
    runtime.Step(2); // half way: 0.5
    mixer.TransitionTo("both", 0.1f);
    runtime.Step();
    // The new transition runs from 0.5 to 1 over two frames, so one frame adds 0.25. Had it
    // started from the old snapshot's target of 0, this would read 0.5.
    EXPECT_NEAR(mixer.GetGroupVolume("Music"), 0.75f, 1e-5f);
    runtime.Step();
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 1.0f);
    // The interrupted transition is counted too.
    EXPECT_EQ(mixer.GetTransitionCount(), 2u);
}

TEST_F(AudioMixerTest, ZeroTimeAppliesAtOnce)
{
    mixer.TransitionTo("none", 0.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 0.0f);
    EXPECT_FALSE(mixer.IsTransitioning());
}

TEST_F(AudioMixerTest, TransitionsRunOnRealTime)
{
    world.GetTime().SetTimeScale(0.0f); // a paused game still switches its sound off
    mixer.TransitionTo("none", 0.1f);
    runtime.Step(2);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 0.0f);
}

TEST_F(AudioMixerTest, SettingAGroupTakesItOutOfTheRunningTransition)
{
    mixer.TransitionTo("none", 0.2f);
    runtime.Step();
    mixer.SetGroupVolume("Music", 0.9f);
    // Four more frames go past the transition's end, so a Music volume still under its control
    // would have been pulled to 0 like SFX.
    runtime.Step(4);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 0.9f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("SFX"), 0.0f);
}

TEST_F(AudioMixerTest, SnapshotHandleMovesItsMixerAndGoesInvalidWithIt)
{
    AudioMixerSnapshot sfx = mixer.FindSnapshot("sfx");
    ASSERT_TRUE(sfx.IsValid());
    sfx.TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 0.0f);

    // Destruction takes effect during a frame, so the handle is checked after the step.
    world.Destroy(mixer.GetGameObject());
    runtime.Step();
    EXPECT_FALSE(sfx.IsValid());
    LogCapture capture;
    sfx.TransitionTo(0.1f);
    // The handle can still report its snapshot's name after its mixer is gone.
    EXPECT_TRUE(capture.Contains("sfx")) << capture.Dump();
}

TEST_F(AudioMixerTest, BadNamesAreLoggedAndChangeNothing)
{
    LogCapture capture;
    EXPECT_FALSE(mixer.AddGroup("Music"));
    EXPECT_FALSE(mixer.AddGroup("Voice", 1.0f, "Nowhere"));
    EXPECT_FALSE(mixer.AddGroup(""));
    EXPECT_FALSE(mixer.FindSnapshot("loud").IsValid());
    mixer.TransitionTo("loud", 0.1f);
    mixer.AddSnapshot("half", {{"Music", 0.5f}, {"Drums", 0.5f}});
    // A snapshot with one unknown group still applies to the groups that exist: Music goes to 0.5
    // and Drums is reported.
    mixer.TransitionTo("half", 0.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Drums"), 1.0f); // unknown group reads unattenuated
    // Only "half" counts; the request for the unknown "loud" started nothing.
    EXPECT_EQ(mixer.GetTransitionCount(), 1u);
    for (const char* name : {"Music", "Nowhere", "loud", "Drums"})
        EXPECT_TRUE(capture.Contains(name)) << name << "\n" << capture.Dump();
}
