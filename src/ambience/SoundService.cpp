/*
 * Drives four audio sources held by weak references, so each use first checks that the source
 * still exists. The ring loop has the only lasting state: ChooseRotatingRingSound starts it muted,
 * PlayRingSound unmutes it and fades it in, and StopRingSound runs a routine that fades it out and
 * mutes it. m_stopRoutine tells these methods whether that fade-out is still running.
 */
#include "ambience/SoundService.h"

#include "core/VelquorUtils.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

// Fades the source's volume to `volume` over `seconds` of game time, replacing any fade under way.
void FadeVolume(engine::AudioSource& source, float volume, float seconds)
{
    // Without the kill, the old and the new fade would both write the volume.
    engine::Tweens::Kill(source);
    engine::Tweens::FadeVolume(source, volume, seconds);
}

} // namespace

void SoundService::Initialize()
{
    if (engine::AudioSource* music = m_musicSource.Get())
        music->Play();
    else
        engine::Log::Error("SoundService: no music source");
}

void SoundService::PlayButtonClick()
{
    if (engine::AudioSource* sfx = m_sfxSource.Get()) sfx->PlayOneShot(m_buttonSound);
}

void SoundService::PlayWinSound()
{
    engine::AudioSource* win = m_winSource.Get();
    if (!win) return;
    // An empty list has no valid index to draw, so it must be caught before the pick below.
    if (m_winSound.empty()) {
        engine::Log::Error("SoundService: no win clips");
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(m_winSound.size()));
    win->SetClip(m_winSound[static_cast<std::size_t>(index)]);
    win->Play();
}

void SoundService::StopWinSound()
{
    if (engine::AudioSource* win = m_winSource.Get()) win->Stop();
}

void SoundService::SetRingClip(int first, int last)
{
    // The upper bound is exclusive: (5, 8) gives 5, 6 or 7. With only six clips loaded, 5 is used
    // while 6 and 7 are logged and change nothing.
    const int index = engine::Random::Range(first, last);
    if (index < 0 || static_cast<std::size_t>(index) >= m_ringLoopSounds.size()) {
        engine::Log::Error("SoundService: no ring loop clip {} (have {}); keeping the current one", index,
                           m_ringLoopSounds.size());
        return;
    }
    if (engine::AudioSource* ring = m_ringSource.Get())
        ring->SetClip(m_ringLoopSounds[static_cast<std::size_t>(index)]);
}

void SoundService::ChooseRotatingRingSound(RingTypes::eRingTypes type)
{
    switch (type) {
    case RingTypes::eRingRotateTypeSame:
    case RingTypes::eRingRotateFormationOpposite:
    case RingTypes::eRingRotateFormationDifferent:
        SetRingClip(0, 2);
        break;
    case RingTypes::eRingRotateFormationSame:
    case RingTypes::eRingRotateTypeOpposite:
        SetRingClip(5, 8);
        break;
    case RingTypes::eRingRotateAllSame:
    case RingTypes::eRingRotateAllSameButType:
        SetRingClip(2, 5);
        break;
    default:
        break; // no type: the previous ring's clip stays
    }
    engine::AudioSource* ring = m_ringSource.Get();
    if (!ring) return;
    // The loop runs silently from the press on, so movement only has to unmute and fade it.
    ring->Play();
    ring->SetMute(true);
}

bool SoundService::IsStoppingRingSound() const
{
    return m_stopRoutine && GetWorld().Routines().IsRunning(m_stopRoutine);
}

void SoundService::PlayRingSound()
{
    engine::AudioSource* ring = m_ringSource.Get();
    if (!ring) return;
    ring->SetMute(false);
    // A fade-out left running would mute the ring once its wait ended, in the middle of the new
    // sound. If it had reached 0.04, the volume now rises from 0.04 to 0.1.
    if (IsStoppingRingSound())
        StopRoutine(m_stopRoutine); // fade in from wherever the fade-out had got to
    else
        ring->SetVolume(0.0f);
    m_stopRoutine = {};
    FadeVolume(*ring, c_fRingSoundVolume, VelquorUtils::FADE_RING_SOUND_DURATION);
}

void SoundService::StopRingSound()
{
    // A second fade-out would restart the fade and put off the mute.
    if (IsStoppingRingSound()) return;
    const engine::RoutineHandle handle = StartRoutine(StopRingSoundRoutine());
    // A routine with nothing to fade has already ended and forgotten itself; keep no stale handle,
    // or the next stop would think a fade-out still runs.
    m_stopRoutine = GetWorld().Routines().IsRunning(handle) ? handle : engine::RoutineHandle{};
}

engine::Routine SoundService::StopRingSoundRoutine()
{
    engine::AudioSource* ring = m_ringSource.Get();
    if (ring && ring->IsPlaying()) {
        FadeVolume(*ring, 0.0f, VelquorUtils::FADE_RING_SOUND_DURATION);
        // The wait matches the length of the fade, so the mute falls at its end. The source is
        // looked up again afterwards because it may have gone in the meantime.
        co_await engine::WaitForSeconds(VelquorUtils::FADE_RING_SOUND_DURATION);
        if (engine::AudioSource* still = m_ringSource.Get()) still->SetMute(true);
    }
    m_stopRoutine = {};
}
