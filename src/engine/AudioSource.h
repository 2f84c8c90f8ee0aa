#pragma once

// A sound player attached to a scene object, as a game engine's audio source: one clip at a time
// with its volume, mute and loop flags, plus fire-and-forget one-shots. It only holds state; the
// desktop front end reads it every frame and plays it through its mixer (headless, nothing sounds,
// but the state runs the same, so tests can read what would be heard).
//
// What the front end reads: the clip, `GetEffectiveVolume()`, the loop flag, `IsPlaying()`,
// `GetPlaybackTime()`, `GetPlayCount()` (it changes whenever `Play` restarts the clip, even twice in one
// frame) and the queued one-shots (`TakeOneShots`).
//
// Playback position: while playing, `Update` advances it by the frame's real (unscaled) seconds,
// from the frame after `Play` on, because sound does not slow down with the game's time scale. A non-looping
// clip of known length stops by itself when the position reaches its end; a looping one wraps round.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class AudioMixer;

// One queued fire-and-forget sound.
struct AudioOneShot {
    AudioClip clip;
    float volumeScale = 1.0f; // in [0, 1], multiplied with the source's volume when played
};

class AudioSource : public Component {
public:
    // One-shots the front end has not taken yet; past this many the oldest are dropped, as a mixer
    // drops sounds when it runs out of channels (headless, nobody takes them at all).
    static constexpr std::size_t kMaxPendingOneShots = 16;

    // --- What it plays ---------------------------------------------------------------------
    const AudioClip& GetClip() const { return m_clip; }
    // Changing the clip stops what is playing (the new clip starts with the next `Play`).
    void SetClip(AudioClip clip);
    // In [0, 1]; values outside are clamped, NaN reads as 0. Tweens fade it through these.
    float GetVolume() const { return m_fVolume; }
    void SetVolume(float volume);
    // A muted source keeps playing (its position runs on) but is heard at volume 0.
    bool GetMute() const { return m_bMute; }
    void SetMute(bool mute) { m_bMute = mute; }
    bool GetLoop() const { return m_bLoop; }
    void SetLoop(bool loop) { m_bLoop = loop; }

    // --- Routing ---------------------------------------------------------------------------
    // Sends the source through a channel group of a mixer; an unknown group is logged and the
    // source then plays unattenuated. The mixer is linked weakly: once it is gone the source plays
    // unattenuated too.
    void SetOutput(AudioMixer* mixer, std::string group);
    const std::string& GetOutputGroup() const { return m_outputGroup; }
    AudioMixer* GetOutputMixer() const;
    // What is heard, in [0, 1]: 0 while muted, otherwise the volume times the group's effective
    // volume in the mixer (1 without a mixer).
    float GetEffectiveVolume() const;

    // --- Transport -------------------------------------------------------------------------
    // Plays the clip from the start, restarting it if it plays already. Without a clip it logs a
    // warning and does nothing.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Holds the position; `UnPause` goes on from there. Both do nothing unless playing / paused.
    void Pause();
    void UnPause();
    // Started, neither stopped, paused nor run to its end. One-shots do not count.
    bool IsPlaying() const { return m_bPlaying && !m_bPaused; }
    bool IsPaused() const { return m_bPlaying && m_bPaused; }
    // Playback position in seconds from the clip's start; 0 once stopped or run to its end.
    float GetPlaybackTime() const { return m_fTime; }
    // Counts the calls of `Play` that started the clip, so the front end sees every restart.
    std::uint32_t GetPlayCount() const { return m_nPlayCount; }

    // --- One-shots -------------------------------------------------------------------------
    // Queues `clip` to be played once over whatever the source plays, at `volumeScale` (clamped to
    // [0, 1]) times the source's volume. An empty clip is ignored.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Moves the queued one-shots, oldest first, to the end of `out` and empties the queue.
    void TakeOneShots(std::vector<AudioOneShot>& out);
    const std::vector<AudioOneShot>& PendingOneShots() const { return m_oneShots; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPlaying(bool playing);

    AudioClip m_clip;
    float m_fVolume = 1.0f;
    bool m_bMute = false;
    bool m_bLoop = false;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    float m_fTime = 0.0f;
    std::uint32_t m_nPlayCount = 0;
    std::int64_t m_nPlayFrame = -1; // the frame of the last Play: the position starts moving after it
    WeakRef<AudioMixer> m_mixer;
    std::string m_outputGroup;
    std::vector<AudioOneShot> m_oneShots;
};

} // namespace engine
