/*
 * Keeps three switches (sound as a whole, effects, music) and turns them into one mixer snapshot.
 * The single-switch setters also adjust the related switches and end in Refresh, which restarts
 * the delayed Apply routine; Apply then asks ChooseSnapshot what fits. SetModeValue adds rules for
 * coming back from silence, while SetEnabled stores its three values uncoupled.
 */
#include "ambience/SoundController.h"

#include "core/GameHub.h"
#include "engine/Log.h"
#include "save/PlayerSave.h"

void SoundController::Initialize()
{
    GameHub* hub = GameHub::Of(GetWorld());
    if (!hub || !hub->m_save) {
        engine::Log::Error(
            "SoundController.Initialize: there is no player save; the sound switches stay as they are");
        return;
    }
    Initialize(*hub->m_save);
}

void SoundController::Initialize(const IPlayerSaveData& save)
{
    // The two later calls rewrite m_bSoundsEnabled as well, so the result comes from the whole
    // sequence. From the default switches, a stored off/off/off goes: sound off, then on again
    // because music is still on, then off with music.
    SetSoundsEnabled(save.GetSoundsOn());
    SetModeValue(SoundMode::SFX, save.GetSFXOn());
    SetModeValue(SoundMode::Music, save.GetMusicOn());
}

void SoundController::SetSoundsEnabled(bool value)
{
    const bool wasOn = m_bSoundsEnabled;
    m_bSoundsEnabled = value;
    // Without this, sound would be on yet ChooseSnapshot would still return m_none.
    if (!wasOn && value && !m_bSFXEnabled && !m_bMusicEnabled) {
        m_bSFXEnabled = true;
        m_bMusicEnabled = true;
    }
    Refresh();
}

void SoundController::SetSfxEnabled(bool value)
{
    m_bSFXEnabled = value;
    m_bSoundsEnabled = value ? true : m_bMusicEnabled;
    Refresh();
}

void SoundController::SetMusicEnabled(bool value)
{
    m_bMusicEnabled = value;
    m_bSoundsEnabled = value || m_bSFXEnabled;
    Refresh();
}

void SoundController::SetModeValue(SoundMode mode, bool value)
{
    switch (mode) {
    case SoundMode::Music:
        // Music switched on from silence comes back alone: with sound off but both other switches
        // on, effects are cleared first and the result is music only.
        if (value && !m_bSoundsEnabled) {
            m_bSFXEnabled = false;
            m_bSoundsEnabled = m_bMusicEnabled;
            Refresh();
        }
        SetMusicEnabled(value);
        return;
    case SoundMode::SFX:
        if (value) {
            // The mirror case: music is cleared so that effects come back alone.
            if (!m_bSoundsEnabled) SetMusicEnabled(false);
            m_bSFXEnabled = true;
            m_bSoundsEnabled = true;
        } else {
            m_bSFXEnabled = false;
            m_bSoundsEnabled = m_bMusicEnabled;
        }
        Refresh();
        return;
    case SoundMode::Both:
        SetSoundsEnabled(value);
        return;
    case SoundMode::None:
        return;
    }
}

bool SoundController::GetModeValue(SoundMode mode) const
{
    switch (mode) {
    case SoundMode::Both:
        return m_bSoundsEnabled;
    case SoundMode::SFX:
        return m_bSoundsEnabled && m_bSFXEnabled;
    case SoundMode::Music:
        return m_bSoundsEnabled && m_bMusicEnabled;
    case SoundMode::None:
        return false;
    }
    return false;
}

void SoundController::SetEnabled(bool sounds, bool sfx, bool music)
{
    m_bSoundsEnabled = sounds;
    m_bSFXEnabled = sfx;
    m_bMusicEnabled = music;
    Refresh();
}

const engine::AudioMixerSnapshot& SoundController::ChooseSnapshot() const
{
    if (!m_bSoundsEnabled) return m_none;
    if (m_bSFXEnabled) return m_bMusicEnabled ? m_both : m_sfx;
    return m_bMusicEnabled ? m_music : m_none;
}

void SoundController::Refresh()
{
    StopAllRoutines();
    StartRoutine(Apply());
}

engine::Routine SoundController::Apply()
{
    co_await engine::NextFrame();
    // The transition is not awaited, so OnChange fires as it begins.
    ChooseSnapshot().TransitionTo(m_fTransitionDuration);
    OnChange.Invoke();
}
