#include "audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "ambience/SoundService.h"
#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "scenes/SoundTemplate.h"

namespace {

constexpr int kRate = 44100;

// The step across the loop's seam (last sample to first) and the largest step near it on either
// side: a seamless loop steps across no further than it steps just before and after.
void Steps(const SynthClip& clip, int channel, int& nearby, int& seam)
{
    const std::size_t frames = clip.samples.size() / 2;
    auto at = [&](std::size_t frame) {
        return static_cast<int>(clip.samples[2 * (frame % frames) + channel]);
    };
    nearby = 0;
    for (std::size_t i = 1; i < 16; ++i) {
        nearby = std::max(nearby, std::abs(at(i) - at(i - 1)));
        nearby = std::max(nearby, std::abs(at(frames - i) - at(frames - i - 1)));
    }
    seam = std::abs(at(0) - at(frames - 1));
}

} // namespace

// Every clip the sound service is built with must be one the synthesiser makes, at the length the
// service declares, or the game hears a beep (or a win sound cut short).
TEST(SoundSynth, MakesEveryClipOfTheSoundServiceAtItsDeclaredLength)
{
    engine::Runtime rt;
    SoundService& service = BuildSoundService(rt.GetWorld());
    std::vector<engine::AudioClip> clips = service.m_ringLoopSounds;
    clips.insert(clips.end(), service.m_winSound.begin(), service.m_winSound.end());
    clips.push_back(service.m_buttonSound);
    if (engine::AudioSource* music = service.m_musicSource.Get()) clips.push_back(music->GetClip());
    ASSERT_EQ(clips.size(), 8u + 3u + 2u);
    for (const engine::AudioClip& clip : clips) {
        bool known = false;
        const SynthClip made = SoundSynth::Make(clip.name, kRate, known);
        EXPECT_TRUE(known) << clip.name;
        EXPECT_FALSE(made.samples.empty()) << clip.name;
        if (clip.HasKnownLength()) {
            EXPECT_NEAR(static_cast<double>(made.samples.size() / 2) / kRate, clip.length, 1.0 / kRate)
                << clip.name;
        }
    }
}

// A loop whose end does not meet its start clicks every time round.
TEST(SoundSynth, LoopsRepeatWithoutASeam)
{
    for (const std::string name : {"ring_loop_0", "ring_loop_3", "ring_loop_6", "music"}) {
        bool known = false;
        const SynthClip clip = SoundSynth::Make(name, kRate, known);
        ASSERT_TRUE(clip.loops) << name;
        for (int channel : {0, 1}) {
            int nearby = 0;
            int seam = 0;
            Steps(clip, channel, nearby, seam);
            EXPECT_LE(seam, 2 * nearby + 16) << name << " channel " << channel << ": the seam jumps";
        }
    }
}

TEST(SoundSynth, AnUnknownNameGivesAQuietBeep)
{
    bool known = true;
    const SynthClip clip = SoundSynth::Make("no_such_clip", kRate, known);
    EXPECT_FALSE(known);
    ASSERT_FALSE(clip.samples.empty());
    const auto peak = *std::max_element(clip.samples.begin(), clip.samples.end());
    EXPECT_LT(peak, 32767 / 2);
}

// The bank stops its synthesis when the game quits: with the stop already set the long clips give
// up at once (silence, fit only to be thrown away) instead of being made whole, and without it
// they come out as ever.
TEST(SoundSynth, GivesUpALongClipWhenToldToStop)
{
    for (const char* name : {"music", "ring_loop_7", "win_1"}) {
        bool known = false;
        const std::atomic<bool> stop{true};
        const SynthClip stopped = SoundSynth::Make(name, kRate, known, &stop);
        EXPECT_TRUE(known) << name;
        EXPECT_TRUE(std::all_of(stopped.samples.begin(), stopped.samples.end(), [](std::int16_t s) {
            return s == 0;
        })) << name;
        EXPECT_FALSE(stopped.samples.empty()) << name;
    }
    // (A short one, to keep the test quick.)
    bool known = false;
    const std::atomic<bool> go{false};
    EXPECT_EQ(SoundSynth::Make("win_1", kRate, known, &go).samples,
              SoundSynth::Make("win_1", kRate, known).samples);
}
