/*
 * Checks an AudioSource as a playback clock and as a queue of requests, with no sound device
 * involved. Playing, stepping the runtime and reading the position back shows when a clip ends,
 * loops, pauses or restarts. Other tests follow the heard volume from the source through its mixer
 * group and that group's parents. The play counter and the one-shot queue are what a front end
 * reads between frames, so the tests check that no play request is lost there and that the queue
 * stays bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// 0.125 s steps are exact in binary, so clip ends fall on frame boundaries without rounding.
class AudioSourceTest : public ::testing::Test {
protected:
    // The later members are built from the earlier ones, so runtime, world, object and source must
    // keep this order.
    Runtime runtime{0.125f};
    World& world = runtime.GetWorld();
    GameObject& object = world.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

} // namespace

TEST_F(AudioSourceTest, ClipOfKnownLengthEndsByItselfUnlessLooping)
{
    struct Case {
        float length;
        bool loop;
        int frames;
        bool playing;
        float position;
    };
    // A 0.5 s clip lasts 4 frames: after 3 it stands at 0.375, and on the 4th it stops and its
    // position returns to 0. When looping, 5 frames make 0.625, which wraps to 0.125. Length 0
    // means the length is not known, so the clip runs on without ending: 40 frames give 5.0.
    for (const Case& c : {Case{0.5f, false, 3, true, 0.375f}, Case{0.5f, false, 4, false, 0.0f},
                          Case{0.5f, false, 9, false, 0.0f}, Case{0.5f, true, 5, true, 0.125f},
                          Case{0.0f, false, 40, true, 5.0f}}) {
        source.SetClip(AudioClip("clip", c.length));
        source.SetLoop(c.loop);
        source.Play();
        runtime.Step(c.frames);
        EXPECT_EQ(source.IsPlaying(), c.playing)
            << "length " << c.length << " loop " << c.loop << " after " << c.frames;
        EXPECT_FLOAT_EQ(source.GetPlaybackTime(), c.position)
            << "length " << c.length << " loop " << c.loop << " after " << c.frames;
        // Every case starts from a stopped source, even after one that would play on.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, PositionRunsOnRealTimeWhateverTheTimeScale)
{
    world.GetTime().SetTimeScale(0.0f);
    source.SetClip(AudioClip("clip", 10.0f));
    source.Play();
    // Four frames of 0.125 s give 0.5 although scaled time stands still.
    runtime.Step(4);
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.5f);
}

TEST_F(AudioSourceTest, EveryPlayRestartsFromTheStartAndIsCounted)
{
    source.SetClip(AudioClip("win_0", 2.0f));
    source.Play();
    runtime.Step(4);
    ASSERT_FLOAT_EQ(source.GetPlaybackTime(), 0.5f);

    // Two restarts between two frames: the front end must see both, not one.
    const std::uint32_t before = source.GetPlayCount();
    source.Play();
    source.Play();
    EXPECT_EQ(source.GetPlayCount(), before + 2);
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayingOne)
{
    source.SetClip(AudioClip("ring_loop_0"));
    source.Play();
    runtime.Step(2);
    // This is a separate AudioClip object with equal contents, so clips are compared by value and
    // not by identity.
    source.SetClip(AudioClip("ring_loop_0")); // the same clip again changes nothing
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(AudioClip("ring_loop_5"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn)
{
    source.SetClip(AudioClip("music", 100.0f));
    source.UnPause(); // nothing to go on with
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    runtime.Step(2);
    source.Pause();
    // The five paused frames add nothing. The position stays at the 0.25 reached in two frames,
    // and two more after UnPause bring it to 0.5.
    runtime.Step(5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.25f);
    source.UnPause();
    runtime.Step(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.5f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWithoutStopping)
{
    struct Case {
        float set;
        float read;
    };
    // NaN has a case of its own because it fails every ordered comparison, so a plain min/max
    // clamp could let it through. It must read as silence.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.GetVolume(), c.read) << "set " << c.set;
    }
    source.SetVolume(0.8f);
    source.SetClip(AudioClip("ring_loop_2"));
    source.SetLoop(true);
    source.Play();
    source.SetMute(true);
    runtime.Step(3);
    EXPECT_TRUE(source.IsPlaying());
    // Mute affects only the effective volume. The set volume is kept, so unmuting brings back 0.8
    // without another SetVolume.
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 0.8f);
    source.SetMute(false);
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.8f);
}

TEST_F(AudioSourceTest, HeardVolumeFollowsTheMixerGroupAndItsParent)
{
    AudioMixer& mixer = world.CreateObject("mixer").AddComponent<AudioMixer>();
    ASSERT_TRUE(mixer.AddGroup("Master", 0.5f));
    ASSERT_TRUE(mixer.AddGroup("SFX", 0.5f, "Master"));
    source.SetVolume(0.8f);
    source.SetOutput(&mixer, "SFX");
    // The source's 0.8 is multiplied by SFX 0.5 and by its parent Master 0.5, giving 0.2.
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.2f);

    // Once the mixer is gone the source plays unattenuated rather than reading a dangling link.
    world.Destroy(mixer.GetGameObject());
    runtime.Step();
    EXPECT_EQ(source.GetOutputMixer(), nullptr);
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.8f);
}

TEST_F(AudioSourceTest, RoutingToAnUnknownGroupIsLoggedAndPlaysUnattenuated)
{
    AudioMixer& mixer = world.CreateObject("mixer").AddComponent<AudioMixer>();
    // A volume of 0.25 makes a wrong match visible: if "Musik" were resolved to this group, the
    // source would read 0.25 and not 1.
    mixer.AddGroup("Music", 0.25f);
    LogCapture capture;
    source.SetOutput(&mixer, "Musik");
    EXPECT_TRUE(capture.Contains("Musik")) << capture.Dump();
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsLoggedAndDoesNothing)
{
    LogCapture capture;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetPlayCount(), 0u);
    // The warning names the game object, so the log tells which source lacks a clip.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "speaker")) << capture.Dump();
}

TEST_F(AudioSourceTest, OneShotsQueueForTheFrontEndBesideTheClip)
{
    source.SetClip(AudioClip("music", 100.0f));
    source.Play();
    source.PlayOneShot(AudioClip("click"), 0.5f);
    // The scale is limited to 1, which is what the second taken entry must show.
    source.PlayOneShot(AudioClip("click"), 3.0f);
    source.PlayOneShot(AudioClip(), 1.0f); // no clip: ignored
    // A frame passes before the queue is taken: stepping neither drops pending one-shots nor
    // disturbs the playing clip.
    runtime.Step();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetClip().name, "music");

    std::vector<AudioOneShot> taken;
    // Taking moves the pending entries out in the order they were asked for and leaves the queue
    // empty, so none is delivered twice.
    source.TakeOneShots(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].clip.name, "click");
    EXPECT_FLOAT_EQ(taken[0].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(taken[1].volumeScale, 1.0f);
    EXPECT_TRUE(source.PendingOneShots().empty());
}

TEST_F(AudioSourceTest, UntakenOneShotsAreCappedOldestFirst)
{
    // Headless nobody takes them; the queue must not grow for the whole run.
    for (int i = 0; i < 40; ++i)
        source.PlayOneShot(AudioClip("click_" + std::to_string(i)));
    // The oldest entries make room for new ones. Of 40 requests, 24 to 39 remain, which puts the
    // cap at 16; changing kMaxPendingOneShots also means changing the names expected below.
    ASSERT_EQ(source.PendingOneShots().size(), AudioSource::kMaxPendingOneShots);
    EXPECT_EQ(source.PendingOneShots().front().clip.name, "click_24");
    EXPECT_EQ(source.PendingOneShots().back().clip.name, "click_39");
}
