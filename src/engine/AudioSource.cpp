/*
 * Tracks what a source plays, where it stands in the clip and how loud it is heard. Play, Stop,
 * Pause and UnPause set two flags, playing and paused, and keep the per-frame update on only while
 * the position has to advance. One-shots go through a separate queue that those calls leave alone
 * and that is emptied by whoever takes them.
 */
#include "engine/AudioSource.h"

#include <cmath>

#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
float ClampVolume(float value)
{
    if (std::isnan(value)) return 0.0f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

void AudioSource::Awake()
{
    // Idle until something plays: only a playing clip needs its position moved on.
    SetUpdateEnabled(false);
}

void AudioSource::SetClip(AudioClip clip)
{
    // Setting an equal clip (same name and length) returns before Stop, so a sound that is playing
    // goes on undisturbed.
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_fVolume = ClampVolume(volume);
}

void AudioSource::SetOutput(AudioMixer* mixer, std::string group)
{
    m_mixer = mixer;
    m_outputGroup = std::move(group);
    if (mixer && !mixer->HasGroup(m_outputGroup))
        Log::Warning("AudioSource {}: mixer has no group \"{}\", playing unattenuated",
                     GetGameObject().GetName(), m_outputGroup);
}

AudioMixer* AudioSource::GetOutputMixer() const
{
    return m_mixer.Get();
}

float AudioSource::GetEffectiveVolume() const
{
    if (m_bMute) return 0.0f;
    const AudioMixer* mixer = m_mixer.Get();
    const float group =
        mixer && mixer->HasGroup(m_outputGroup) ? mixer->GetEffectiveVolume(m_outputGroup) : 1.0f;
    return m_fVolume * group;
}

void AudioSource::Play()
{
    if (!m_clip.IsValid()) {
        Log::Warning("AudioSource {}: Play without a clip", GetGameObject().GetName());
        return;
    }
    m_fTime = 0.0f;
    // Cleared before SetPlaying, which reads it; otherwise a restart from pause would leave the
    // update off.
    m_bPaused = false;
    ++m_nPlayCount;
    m_nPlayFrame = Component::GetTime().FrameCount();
    SetPlaying(true);
}

void AudioSource::Stop()
{
    m_fTime = 0.0f;
    m_bPaused = false;
    SetPlaying(false);
}

void AudioSource::Pause()
{
    if (!m_bPlaying || m_bPaused) return;
    // The playing flag stays set, which is how IsPaused tells a pause from a stop.
    m_bPaused = true;
    SetUpdateEnabled(false);
}

void AudioSource::UnPause()
{
    if (!m_bPlaying || !m_bPaused) return;
    m_bPaused = false;
    SetUpdateEnabled(true);
}

void AudioSource::SetPlaying(bool playing)
{
    m_bPlaying = playing;
    SetUpdateEnabled(playing && !m_bPaused);
}

void AudioSource::Update()
{
    if (!IsPlaying()) {
        SetUpdateEnabled(false);
        return;
    }
    const Time& time = Component::GetTime();
    if (time.FrameCount() == m_nPlayFrame) return; // started during this frame's updates
    m_fTime += time.UnscaledDeltaTime();
    if (!m_clip.HasKnownLength() || m_fTime < m_clip.length) return;
    if (m_bLoop) {
        // Keeps the overshoot so that loops do not drift: a 2 s clip at 2.1 s goes on from 0.1 s.
        // The length is above zero, as checked above.
        m_fTime = std::fmod(m_fTime, m_clip.length);
        return;
    }
    // Ran to its end: stopped and rewound, as if `Stop` had been called.
    Stop();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    if (!clip.IsValid()) return;
    // Dropping the oldest before adding keeps the queue at 16 or fewer.
    if (m_oneShots.size() >= kMaxPendingOneShots) m_oneShots.erase(m_oneShots.begin());
    m_oneShots.push_back({clip, ClampVolume(volumeScale)});
}

void AudioSource::TakeOneShots(std::vector<AudioOneShot>& out)
{
    for (AudioOneShot& shot : m_oneShots)
        out.push_back(std::move(shot));
    // The moved-from entries must go, or the next call would hand them out again.
    m_oneShots.clear();
}

} // namespace engine
