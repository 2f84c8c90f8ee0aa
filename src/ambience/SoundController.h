#pragma once

// Decides what is audible: sound on or off, effects on or off, music on or off, applied by moving
// the audio mixer (to which the sound service's sources are routed) to one of four snapshots. The
// service wiring calls Initialize once the player save has loaded; the game menu's sound toggle
// changes the switches (and stores the choice in the save itself).
//
// Every write of a switch ends with a refresh: the running apply routine is stopped and a new one
// waits one frame, picks the snapshot from the switches as they are then, moves the mixer to it over
// m_fTransitionDuration seconds and tells OnChange. So several writes in one frame apply once, with
// the final values, a frame later.

#include "engine/AudioMixer.h" // AudioMixerSnapshot.h alone does not compile: it needs the mixer complete
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class IPlayerSaveData;

class SoundController : public engine::Component {
public:
    enum class SoundMode { Both = 0, SFX = 1, Music = 2, None = 3 };

    float m_fTransitionDuration = 0.1f; // seconds of a snapshot transition (real time)
    engine::AudioMixerSnapshot m_both;  // music and effects audible
    engine::AudioMixerSnapshot m_sfx;   // effects only
    engine::AudioMixerSnapshot m_music; // music only
    engine::AudioMixerSnapshot m_none;  // silence
    bool m_bSoundsEnabled = true;       // any sound at all
    bool m_bSFXEnabled = true;
    bool m_bMusicEnabled = true;
    engine::Callback<> OnChange; // told after each applied change

    // Applies the stored choice of the player save the game manager holds (m_bSoundsOn, then
    // m_bSFXOn, then m_bMusicOn); logs and does nothing when there is none.
    void Initialize();
    // The same from a given save.
    void Initialize(const IPlayerSaveData& save);

    // soundsEnabled: turning sound on while effects and music are both off turns both on.
    bool GetSoundsEnabled() const { return m_bSoundsEnabled; }
    void SetSoundsEnabled(bool value);
    // sfxEnabled: sound follows (on with effects, else as music).
    bool GetSfxEnabled() const { return m_bSFXEnabled; }
    void SetSfxEnabled(bool value);
    // musicEnabled: sound is on while music or effects is.
    bool GetMusicEnabled() const { return m_bMusicEnabled; }
    void SetMusicEnabled(bool value);

    // The sound toggle's steps (see the source for each mode's rule).
    void SetModeValue(SoundMode mode, bool value);
    // Both: sound on; SFX / Music: sound and that switch on; None: false.
    bool GetModeValue(SoundMode mode) const;
    void SetEnabled(bool sounds, bool sfx, bool music);

    // The snapshot the switches call for now.
    const engine::AudioMixerSnapshot& ChooseSnapshot() const;

private:
    void Refresh();
    engine::Routine Apply();
};
