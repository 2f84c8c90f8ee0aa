/*
 * Tests the three sound switches (sounds, effects, music), how they are derived from a stored
 * choice, and how they move the mixer between snapshots. A write changes the switches at once,
 * while the mixer follows a frame later and then fades over a short transition. Tests of the
 * switch rules therefore read the getters straight away, and tests of the mixer first let the
 * runtime advance. The fixture puts the controller on the same object as the mixer; the last test
 * leaves the mixer out.
 */
#include "ambience/SoundController.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ambience/SoundService.h"
#include "engine/AudioMixer.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "flow/GameManager.h"
#include "save/PlayerSave.h"
#include "save/RecordingSaveService.h"
#include "save/SaveRecordText.h"
#include "scenes/SoundControllerTemplate.h"
#include "scenes/SoundTemplate.h"

namespace {

using Mode = SoundController::SoundMode;

// The order matches the arguments of SetEnabled, so a braced triple reads the same as a call.
struct Switches {
    bool sounds;
    bool sfx;
    bool music;
};

// The members are initialised in declaration order, and that order matters: the capture comes
// first so that it also sees messages from the building steps, the runtime supplies the world for
// the service, and the mixer and the controller both come from the service's object. Each test
// gets a fresh fixture, so no switch state carries over.
class SoundControllerTest : public testing::Test {
protected:
    engine::LogCapture capture;
    engine::Runtime runtime;
    SoundService& service = BuildSoundService(runtime.GetWorld());
    engine::AudioMixer& mixer = *service.GetGameObject().GetComponent<engine::AudioMixer>();
    SoundController& controller = BuildSoundController(service.GetGameObject());

    Switches Now() const
    {
        return {controller.GetSoundsEnabled(), controller.GetSfxEnabled(), controller.GetMusicEnabled()};
    }
    // A player save whose local record holds the given sound choice.
    PlayerSave& SaveWith(bool sounds, bool sfx, bool music)
    {
        // The encoded record goes into the local service; the other service passed to Initialize
        // is given no record.
        LocalSaveData stored;
        stored.m_bSoundsOn = sounds;
        stored.m_bSFXOn = sfx;
        stored.m_bMusicOn = music;
        auto local = std::make_shared<save_test::RecordingSaveService>(SaveRecordText::Encode(stored));
        PlayerSave& save = runtime.GetWorld().CreateObject("PlayerSave").AddComponent<PlayerSave>();
        save.Initialize(std::make_shared<save_test::RecordingSaveService>(), local);
        return save;
    }
    // The mixer after the apply frame and the whole transition.
    void LetItApply() { runtime.Advance(0.5f); }
};

// A macro, so that a failure is reported at the line of the test using it. A braced triple needs
// its own parentheses, or the preprocessor would split it at the commas. It calls Now(), so it
// works inside the fixture only.
#define EXPECT_SWITCHES(expected, what)                                                                      \
    do {                                                                                                     \
        const Switches now = Now();                                                                          \
        EXPECT_EQ(now.sounds, (expected).sounds) << what << ": sounds";                                      \
        EXPECT_EQ(now.sfx, (expected).sfx) << what << ": effects";                                           \
        EXPECT_EQ(now.music, (expected).music) << what << ": music";                                         \
    } while (false)

TEST_F(SoundControllerTest, TheTemplateLinksTheFourSnapshots)
{
    EXPECT_TRUE(controller.m_both.IsValid());
    EXPECT_TRUE(controller.m_sfx.IsValid());
    EXPECT_TRUE(controller.m_music.IsValid());
    EXPECT_TRUE(controller.m_none.IsValid());
    // The waits in the tests below rest on this value: LetItApply's 0.5 s leaves ample room for
    // one frame plus 0.1 s.
    EXPECT_FLOAT_EQ(controller.m_fTransitionDuration, 0.1f);
    EXPECT_SWITCHES((Switches{true, true, true}), "at start");
}

// The stored sounds flag is true in every case, yet with effects and music both off the sounds
// switch comes out off.
TEST_F(SoundControllerTest, TheStoredChoiceMapsToSwitchesAndASnapshot)
{
    struct Case {
        const char* what;
        bool sfx;
        bool music;
        Switches switches;
        const char* snapshot;
        float musicVolume;
        float sfxVolume;
    };
    for (const Case& c :
         {Case{"effects and music", true, true, {true, true, true}, c_szSnapshotBoth, 1.0f, 1.0f},
          Case{"effects only", true, false, {true, true, false}, c_szSnapshotSFX, 0.0f, 1.0f},
          Case{"music only", false, true, {true, false, true}, c_szSnapshotMusic, 1.0f, 0.0f},
          Case{"neither", false, false, {false, false, false}, c_szSnapshotNone, 0.0f, 0.0f}}) {
        // Brings the switches and the mixer back to everything on, so a case does not start from
        // the state the previous one left.
        controller.SetEnabled(true, true, true);
        LetItApply();
        controller.Initialize(SaveWith(true, c.sfx, c.music)); // the toggle always stores sounds on
        // Checked before any frame has run: Initialize sets the switches immediately, and the
        // mixer is looked at after the wait.
        EXPECT_SWITCHES(c.switches, c.what);
        LetItApply();
        EXPECT_EQ(mixer.GetCurrentSnapshot(), c.snapshot) << c.what;
        EXPECT_FLOAT_EQ(mixer.GetGroupVolume(c_szMixerGroupMusic), c.musicVolume) << c.what;
        EXPECT_FLOAT_EQ(mixer.GetGroupVolume(c_szMixerGroupSFX), c.sfxVolume) << c.what;
    }
}

// Without an argument, Initialize finds the save through the GameManager's m_save pointer, so that
// has to be set beforehand.
TEST_F(SoundControllerTest, InitializeReadsTheSaveOfTheGameManager)
{
    GameManager& manager = runtime.GetWorld().CreateObject("GameManager").AddComponent<GameManager>();
    manager.m_save = &SaveWith(true, false, true);
    controller.Initialize();
    EXPECT_SWITCHES((Switches{true, false, true}), "from the game manager's save");
    // A manager without a save is reported as an error in the log and does not crash.
    manager.m_save = nullptr;
    controller.Initialize();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "there is no player save"));
}

// Sounds going from off to on with neither effects nor music chosen would stay silent, so both are
// switched on. If either flag was kept while sound was off, the choice is respected.
TEST_F(SoundControllerTest, SoundOnWhileEverythingIsOffTurnsBothOn)
{
    controller.SetEnabled(false, false, false);
    controller.SetSoundsEnabled(true);
    EXPECT_SWITCHES((Switches{true, true, true}), "from all off");

    // {false, true, false} becomes {true, true, false}: only the sounds switch moves.
    for (Switches start : {Switches{false, true, false}, Switches{false, false, true}}) {
        controller.SetEnabled(start.sounds, start.sfx, start.music);
        controller.SetSoundsEnabled(true);
        EXPECT_SWITCHES((Switches{true, start.sfx, start.music}), "one of them on: left as it is");
    }
    // SetEnabled stores this odd combination as given. Setting sounds to the value it already has
    // is no change, so the rule that turns both on does not apply.
    controller.SetEnabled(true, false, false);
    controller.SetSoundsEnabled(true);
    EXPECT_SWITCHES((Switches{true, false, false}), "already on: nothing switched");
}

// Switching effects or music off leaves sounds equal to the other one, so losing the last of them
// turns sounds off as well.
TEST_F(SoundControllerTest, SwitchWritesFollowTheirRules)
{
    struct Case {
        const char* what;
        Switches start;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*write)(SoundController&);
        Switches after;
    };
    // Switching a single mode on depends on the sounds switch. With sound off, the mode becomes
    // the sole choice: music mode turns {false, true, false} into {true, false, true}, dropping
    // the effects flag that was kept. With sound on, it is added to what is there. Both mode acts
    // on the sounds switch and leaves the other flags alone when switched off.
    const Case cases[] = {
        {"effects on brings sound on",
         {false, false, false},
         [](SoundController& s) { s.SetSfxEnabled(true); },
         {true, true, false}},
        {"effects off leaves sound as music",
         {true, true, true},
         [](SoundController& s) { s.SetSfxEnabled(false); },
         {true, false, true}},
        {"effects off with music off: silence",
         {true, true, false},
         [](SoundController& s) { s.SetSfxEnabled(false); },
         {false, false, false}},
        {"music off keeps sound with effects",
         {true, true, true},
         [](SoundController& s) { s.SetMusicEnabled(false); },
         {true, true, false}},
        {"music off without effects: silence",
         {true, false, true},
         [](SoundController& s) { s.SetMusicEnabled(false); },
         {false, false, false}},
        {"music mode on while sound is off",
         {false, true, false},
         [](SoundController& s) { s.SetModeValue(Mode::Music, true); },
         {true, false, true}},
        {"music mode on while sound is on",
         {true, true, false},
         [](SoundController& s) { s.SetModeValue(Mode::Music, true); },
         {true, true, true}},
        {"music mode off",
         {true, true, true},
         [](SoundController& s) { s.SetModeValue(Mode::Music, false); },
         {true, true, false}},
        {"effects mode on while sound is off",
         {false, false, true},
         [](SoundController& s) { s.SetModeValue(Mode::SFX, true); },
         {true, true, false}},
        {"effects mode on while sound is on",
         {true, false, true},
         [](SoundController& s) { s.SetModeValue(Mode::SFX, true); },
         {true, true, true}},
        {"effects mode off",
         {true, true, true},
         [](SoundController& s) { s.SetModeValue(Mode::SFX, false); },
         {true, false, true}},
        {"effects mode off without music",
         {true, true, false},
         [](SoundController& s) { s.SetModeValue(Mode::SFX, false); },
         {false, false, false}},
        {"both mode off",
         {true, true, true},
         [](SoundController& s) { s.SetModeValue(Mode::Both, false); },
         {false, true, true}},
        {"both mode on from all off",
         {false, false, false},
         [](SoundController& s) { s.SetModeValue(Mode::Both, true); },
         {true, true, true}},
        {"none mode changes nothing",
         {true, false, true},
         [](SoundController& s) { s.SetModeValue(Mode::None, false); },
         {true, false, true}},
    };
    for (const Case& c : cases) {
        // Sets the full start state for each case; no frame runs in this loop, so the mixer plays
        // no part.
        controller.SetEnabled(c.start.sounds, c.start.sfx, c.start.music);
        c.write(controller);
        EXPECT_SWITCHES(c.after, c.what);
    }
}

// Both mode reports the sounds switch by itself, so {true, true, false} reads as true although
// music is off. Effects and music read as off while sound is off, even if their flags are kept.
TEST_F(SoundControllerTest, ReadingAModeNeedsSoundOn)
{
    for (Switches s : {Switches{false, true, true}, Switches{false, true, false}, Switches{true, true, false},
                       Switches{true, false, true}}) {
        controller.SetEnabled(s.sounds, s.sfx, s.music);
        EXPECT_EQ(controller.GetModeValue(Mode::Both), s.sounds);
        EXPECT_EQ(controller.GetModeValue(Mode::SFX), s.sounds && s.sfx);
        EXPECT_EQ(controller.GetModeValue(Mode::Music), s.sounds && s.music);
        EXPECT_FALSE(controller.GetModeValue(Mode::None));
    }
}

TEST_F(SoundControllerTest, WritesInOneFrameApplyOnceWithTheFinalValuesAFrameLater)
{
    // Lets any change still pending from the set-up go through first, so that it is not counted
    // below.
    LetItApply();
    int changes = 0;
    controller.OnChange = [&] { ++changes; };
    const std::uint32_t before = mixer.GetTransitionCount();
    // From everything on, the writes give {true, true, false}, then {false, false, false}, then
    // {true, false, true}: the last finds sound off and so picks music alone. Hence the music
    // snapshot below.
    controller.SetMusicEnabled(false);
    controller.SetSfxEnabled(false);
    controller.SetModeValue(Mode::Music, true);
    EXPECT_EQ(mixer.GetTransitionCount(), before) << "nothing moves in the frame of the writes";
    runtime.Step();
    EXPECT_EQ(mixer.GetTransitionCount(), before + 1);
    EXPECT_EQ(mixer.GetCurrentSnapshot(), c_szSnapshotMusic);
    // OnChange fires with the apply, once for the three writes together.
    EXPECT_EQ(changes, 1);
    // Thirty further frames show that an applied change is not applied again.
    runtime.Step(30);
    EXPECT_EQ(mixer.GetTransitionCount(), before + 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(SoundControllerTest, TheMixerReachesTheSnapshotOverTheTransition)
{
    LetItApply();
    // Effects and music keep their flags here; the sounds switch alone has to silence both groups.
    controller.SetEnabled(false, true, true);
    runtime.Step(); // the apply frame: the transition starts
    // Half of the 0.1 s transition. The bounds are loose on purpose: the music must be on its way,
    // at no particular volume.
    runtime.Advance(0.05f);
    const float halfway = mixer.GetGroupVolume(c_szMixerGroupMusic);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Now 0.15 s have passed since the apply frame, which is beyond the end of the transition.
    runtime.Advance(0.1f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(c_szMixerGroupMusic), 0.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(c_szMixerGroupSFX), 0.0f);
}

// Does not use the fixture, since that builds a mixer.
TEST(SoundControllerWithoutAMixer, SwitchesStillWorkAndNothingBreaks)
{
    engine::LogCapture capture;
    engine::Runtime runtime;
    engine::GameObject& object = runtime.GetWorld().CreateObject("Bare");
    SoundController& controller = BuildSoundController(object);
    controller.SetSoundsEnabled(false);
    // Gives the pending change frames in which to run, which is when a mixer is needed; its
    // absence is logged and the switch keeps its value.
    runtime.Step(3);
    EXPECT_FALSE(controller.GetSoundsEnabled());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no AudioMixer"));
}

} // namespace
