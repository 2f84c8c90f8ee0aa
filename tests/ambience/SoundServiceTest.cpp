/*
 * Drives SoundService frame by frame in a small world and checks it through the state of its audio
 * sources. For the ring, ChooseRotatingRingSound picks a clip and starts it muted, PlayRingSound
 * unmutes it and fades it in, and StopRingSound fades it out and mutes it while the source keeps
 * playing. A fade moves on only when the runtime steps, so values read right after a call show
 * what the call did by itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ambience/SoundService.h"
#include "core/RingTypes.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "scenes/SoundTemplate.h"

using namespace engine;

namespace {

// 0.05 s a frame: the 0.5 s ring fade takes ten frames.
class SoundServiceTest : public ::testing::Test {
protected:
    // Declaration order matters: the world comes from the runtime, the service is built in that
    // world, and the ring source is taken from the service.
    Runtime runtime{0.05f};
    World& world = runtime.GetWorld();
    SoundService& sound = BuildSoundService(world);
    AudioSource& ring = *sound.m_ringSource;

    void SetUp() override
    {
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(7);
        runtime.Step();
    }

    // The index of the ring source's clip in the ring loop list, or -1.
    int RingClipIndex() const
    {
        for (std::size_t i = 0; i < sound.m_ringLoopSounds.size(); ++i)
            if (sound.m_ringLoopSounds[i] == ring.GetClip()) return static_cast<int>(i);
        // In the drawing test a -1 would land in the drawn set and fail the comparison with the
        // group.
        return -1;
    }

    // A press, then the ring starts moving.
    void PressAndMove(RingTypes::eRingTypes type = RingTypes::eRingRotateTypeSame)
    {
        sound.ChooseRotatingRingSound(type);
        sound.PlayRingSound();
    }
};

} // namespace

TEST_F(SoundServiceTest, EachRingTypeDrawsItsLoopFromItsGroup)
{
    struct Case {
        RingTypes::eRingTypes type;
        int first;
        int last; // excluded
    };
    // Seven types share eight loops: indices 0 to 1, 2 to 4 and 5 to 7.
    for (const Case& c :
         {Case{RingTypes::eRingRotateTypeSame, 0, 2}, Case{RingTypes::eRingRotateFormationOpposite, 0, 2},
          Case{RingTypes::eRingRotateFormationDifferent, 0, 2}, Case{RingTypes::eRingRotateAllSame, 2, 5},
          Case{RingTypes::eRingRotateAllSameButType, 2, 5}, Case{RingTypes::eRingRotateFormationSame, 5, 8},
          Case{RingTypes::eRingRotateTypeOpposite, 5, 8}}) {
        std::set<int> drawn;
        // With even draws, 60 presses miss a given clip of a group of three with a chance of
        // (2/3)^60, about 3 in 10^11, so comparing whole sets shows both a clip left out and one
        // from another group.
        for (int press = 0; press < 60; ++press) {
            sound.ChooseRotatingRingSound(c.type);
            drawn.insert(RingClipIndex());
        }
        std::set<int> group;
        for (int i = c.first; i < c.last; ++i)
            group.insert(i);
        EXPECT_EQ(drawn, group) << "type " << int(c.type);
    }
}

TEST_F(SoundServiceTest, APressRestartsTheLoopMuted)
{
    sound.ChooseRotatingRingSound(RingTypes::eRingRotateAllSame);
    EXPECT_TRUE(ring.IsPlaying());
    EXPECT_TRUE(ring.GetMute());
    EXPECT_TRUE(ring.GetLoop());
    // The second press asks for the same type, so the count rises only if the loop is restarted
    // even then.
    const std::uint32_t plays = ring.GetPlayCount();
    sound.ChooseRotatingRingSound(RingTypes::eRingRotateAllSame);
    EXPECT_EQ(ring.GetPlayCount(), plays + 1);
}

TEST_F(SoundServiceTest, ATypeOutsideTheSevenKeepsThePreviousRingsClip)
{
    for (auto type : {RingTypes::eRingTypeTotal, static_cast<RingTypes::eRingTypes>(200)}) {
        sound.ChooseRotatingRingSound(RingTypes::eRingRotateTypeOpposite);
        // Held as its own copy, so the later comparison is with the clip from before the odd
        // press.
        const AudioClip before = ring.GetClip();
        sound.ChooseRotatingRingSound(type);
        EXPECT_EQ(ring.GetClip(), before) << "type " << int(type);
        EXPECT_TRUE(ring.IsPlaying());
        EXPECT_TRUE(ring.GetMute());
    }
}

TEST_F(SoundServiceTest, MovingFadesTheLoopInFromSilenceOverHalfASecond)
{
    ring.SetVolume(0.7f); // whatever was left: a fresh start begins at 0
    PressAndMove();
    EXPECT_FALSE(ring.GetMute());
    EXPECT_FLOAT_EQ(ring.GetVolume(), 0.0f);
    // Nine frames are 0.45 s of the 0.5 s fade, so the volume is still below full; the tenth frame
    // completes it.
    runtime.Step(9);
    EXPECT_GT(ring.GetVolume(), 0.0f);
    EXPECT_LT(ring.GetVolume(), SoundService::c_fRingSoundVolume);
    runtime.Step();
    EXPECT_FLOAT_EQ(ring.GetVolume(), SoundService::c_fRingSoundVolume);
}

TEST_F(SoundServiceTest, StoppingFadesOutThenMutesAndASecondStopDoesNotRestartIt)
{
    PressAndMove();
    runtime.Advance(1.0f);
    sound.StopRingSound();
    // Six frames are 0.3 s into the fade-out. The second stop comes here, three more frames make
    // 0.45 s, still audible, and two more make 0.55 s, past the end. Had the second stop started a
    // new fade, only 0.25 s of it would have run by then and the ring would still be heard.
    runtime.Step(6);
    EXPECT_TRUE(sound.IsStoppingRingSound());
    sound.StopRingSound(); // already fading: must not start over
    runtime.Step(3);
    EXPECT_FALSE(ring.GetMute());
    EXPECT_GT(ring.GetVolume(), 0.0f);
    runtime.Step(2);
    EXPECT_FLOAT_EQ(ring.GetVolume(), 0.0f);
    EXPECT_TRUE(ring.GetMute());
    EXPECT_FALSE(sound.IsStoppingRingSound());
    EXPECT_TRUE(ring.IsPlaying()); // only ever muted, never stopped
}

TEST_F(SoundServiceTest, RestartWithinTheFadeOutStaysAudibleAndFadesFromWhereItWas)
{
    PressAndMove();
    runtime.Advance(1.0f);
    sound.StopRingSound();
    // Four of the ten fade-out frames leave the volume between silence and full. The old fade
    // would have ended six frames after the restart, so the check ten frames after it also shows
    // that the old fade no longer mutes the ring.
    runtime.Step(4);
    const float reached = ring.GetVolume();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, SoundService::c_fRingSoundVolume);

    sound.PlayRingSound();
    EXPECT_FLOAT_EQ(ring.GetVolume(), reached) << "must not drop to 0 first";
    EXPECT_FALSE(sound.IsStoppingRingSound());
    runtime.Step();
    EXPECT_GT(ring.GetVolume(), reached);
    // Past the moment the old fade-out would have muted it.
    runtime.Step(9);
    EXPECT_FALSE(ring.GetMute());
    EXPECT_FLOAT_EQ(ring.GetVolume(), SoundService::c_fRingSoundVolume);
}

TEST_F(SoundServiceTest, AStopBeforeAnyPressLeavesNothingBehind)
{
    // Nothing plays yet, so the fade-out ends at once; it must not be taken for one still running,
    // or every later stop would be ignored and the loop would never fall silent.
    sound.StopRingSound();
    EXPECT_FALSE(sound.IsStoppingRingSound());
    PressAndMove();
    runtime.Advance(1.0f);
    sound.StopRingSound();
    runtime.Advance(0.6f);
    EXPECT_TRUE(ring.GetMute());
    EXPECT_FLOAT_EQ(ring.GetVolume(), 0.0f);
}

TEST_F(SoundServiceTest, EveryWinRequestRestartsTheWinSourceWithANewDraw)
{
    AudioSource& win = *sound.m_winSource;
    const std::uint32_t before = win.GetPlayCount();
    // Three formations ask in the same frame.
    for (int i = 0; i < 3; ++i)
        sound.PlayWinSound();
    // Requests made in one frame are not merged: each one counts as a play.
    EXPECT_EQ(win.GetPlayCount(), before + 3);
    EXPECT_TRUE(win.IsPlaying());

    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        sound.PlayWinSound();
        drawn.insert(win.GetClip().name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"win_0", "win_1", "win_2"}));

    sound.StopWinSound();
    EXPECT_FALSE(win.IsPlaying());
}

TEST_F(SoundServiceTest, AWinClipPlaysToItsEndAndStops)
{
    AudioSource& win = *sound.m_winSource;
    sound.PlayWinSound();
    // The two checks stand 0.1 s, or two frames, before and after the clip's end.
    runtime.Advance(win.GetClip().length - 0.1f);
    EXPECT_TRUE(win.IsPlaying());
    runtime.Advance(0.2f);
    EXPECT_FALSE(win.IsPlaying());
}

TEST_F(SoundServiceTest, WithoutWinClipsAWinIsLoggedAndSilent)
{
    sound.m_winSound.clear();
    // Capturing starts just before the call, so the count of one covers this request alone.
    LogCapture capture;
    sound.PlayWinSound();
    EXPECT_FALSE(sound.m_winSource->IsPlaying());
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
}

TEST_F(SoundServiceTest, AShortRingLoopListIsLoggedAndKeepsTheClip)
{
    sound.ChooseRotatingRingSound(RingTypes::eRingRotateTypeSame);
    const AudioClip before = ring.GetClip();
    // Only indices 0 and 1 remain, so whichever of 5 to 7 is drawn lies beyond the list.
    sound.m_ringLoopSounds.resize(2);
    LogCapture capture;
    sound.ChooseRotatingRingSound(RingTypes::eRingRotateTypeOpposite); // wants 5..7
    EXPECT_EQ(ring.GetClip(), before);
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
}

TEST_F(SoundServiceTest, ClickIsAOneShotOverTheEffectsSource)
{
    sound.PlayButtonClick();
    sound.PlayButtonClick();
    // No frame is stepped after the clicks, so both shots are still pending; two entries show that
    // the second click did not replace the first.
    const auto& shots = sound.m_sfxSource->PendingOneShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, sound.m_buttonSound);
    EXPECT_FALSE(sound.m_sfxSource->IsPlaying());
}

TEST_F(SoundServiceTest, MusicStartsWithInitializeAndLoops)
{
    AudioSource& music = *sound.m_musicSource;
    EXPECT_FALSE(music.IsPlaying());
    sound.Initialize();
    runtime.Advance(10.0f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.GetLoop());
}

TEST_F(SoundServiceTest, SnapshotsSilenceTheSourcesRoutedToTheirGroups)
{
    auto* mixer = sound.GetGameObject().GetComponent<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    sound.Initialize();
    PressAndMove();
    runtime.Advance(1.0f);
    AudioSource& music = *sound.m_musicSource;
    // Both sources must be audible beforehand, or the silent cases below would pass without the
    // mixer doing anything.
    ASSERT_GT(music.GetEffectiveVolume(), 0.0f);
    ASSERT_GT(ring.GetEffectiveVolume(), 0.0f);

    struct Case {
        const char* snapshot;
        bool musicHeard;
        bool effectsHeard;
    };
    // The order matters: starting from silence, later snapshots must bring each source back, not
    // just cut it.
    for (const Case& c : {Case{c_szSnapshotNone, false, false}, Case{c_szSnapshotMusic, true, false},
                          Case{c_szSnapshotSFX, false, true}, Case{c_szSnapshotBoth, true, true}}) {
        mixer->TransitionTo(c.snapshot, 0.1f);
        // 0.15 s outlasts the 0.1 s transition, so the volumes are read once it has settled.
        runtime.Advance(0.15f);
        EXPECT_EQ(music.GetEffectiveVolume() > 0.0f, c.musicHeard) << c.snapshot;
        EXPECT_EQ(ring.GetEffectiveVolume() > 0.0f, c.effectsHeard) << c.snapshot;
        // Nothing here starts the win or effects source, so their routing is checked by group name
        // rather than by volume.
        EXPECT_EQ(sound.m_winSource->GetOutputGroup(), c_szMixerGroupSFX);
        EXPECT_EQ(sound.m_sfxSource->GetOutputGroup(), c_szMixerGroupSFX);
    }
}
