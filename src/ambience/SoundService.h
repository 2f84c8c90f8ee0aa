#pragma once

#include <vector>

#include "core/RingTypes.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}

// Plays the game's sound: the background music, the button click, the win sound, and the loop of
// a ring while the player turns it, which fades in and out with the ring's movement and whose clip
// depends on the ring's type. What is audible at all is the sound switches' business: they move the
// audio mixer to which the four sources here are routed.
//
// Its clips and sources are authored on its template (scenes/SoundTemplate.h). Called by the
// service wiring (Initialize), every button and the game menu (click), the win ripples (win) and the
// ring container (ring loop).
class SoundService : public engine::Component {
public:
    // Ring loop clips in three groups by index: 0-1, 2-4 and 5-7 (see ChooseRotatingRingSound).
    std::vector<engine::AudioClip> m_ringLoopSounds;
    // Win clips; each win request picks one at random.
    std::vector<engine::AudioClip> m_winSound;
    engine::AudioClip m_buttonSound;
    // The background music (its clip and looping authored on the source).
    engine::WeakRef<engine::AudioSource> m_musicSource;
    // The ring loop: started muted at every press, then only muted and faded, never stopped.
    engine::WeakRef<engine::AudioSource> m_ringSource;
    engine::WeakRef<engine::AudioSource> m_winSource;
    // One-shot effects (the click).
    engine::WeakRef<engine::AudioSource> m_sfxSource;

    // The ring loop's target volume while the ring moves, in [0, 1].
    static constexpr float c_fRingSoundVolume = 0.1f;

    // Starts the music; it plays for the whole run.
    void Initialize();
    // The click, once, over whatever the effects source plays.
    void PlayButtonClick();
    // Restarts the win source with a clip chosen uniformly from m_winSound.
    void PlayWinSound();
    void StopWinSound();

    // The ring is pressed: picks the loop clip by the type's group (a type outside 0..6 keeps the
    // clip of the previous ring), restarts the ring source and mutes it.
    void ChooseRotatingRingSound(RingTypes::eRingTypes type);
    // The ring starts moving: unmuted, faded to c_fRingSoundVolume over FADE_RING_SOUND_DURATION
    // (from the current volume when a fade-out was under way, else from 0).
    void PlayRingSound();
    // The ring stops moving or is released: faded to 0 over FADE_RING_SOUND_DURATION, then muted.
    // Nothing when that is already under way.
    void StopRingSound();

    // The fade-out of the ring loop is under way.
    bool IsStoppingRingSound() const;

private:
    engine::Routine StopRingSoundRoutine();
    // A random index in [first, last) into m_ringLoopSounds set on the ring source; a list too short
    // for the index is logged and the clip stays.
    void SetRingClip(int first, int last);

    engine::RoutineHandle m_stopRoutine; // the ring loop's fade-out while it runs, else empty
};
