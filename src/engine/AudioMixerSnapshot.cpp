/*
 * Passes requests on to the mixer by snapshot name, looked up afresh on each call, so a handle
 * follows a snapshot that is replaced under its name.
 */
#include "engine/AudioMixerSnapshot.h"

#include <utility>

#include "engine/AudioMixer.h"
#include "engine/Log.h"

namespace engine {

// The name is not checked here; IsValid does that.
AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name)
    : m_mixer(&mixer), m_name(std::move(name))
{
}

bool AudioMixerSnapshot::IsValid() const
{
    const AudioMixer* mixer = m_mixer.Get();
    return mixer && mixer->HasSnapshot(m_name);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const
{
    AudioMixer* mixer = m_mixer.Get();
    if (!mixer) {
        Log::Warning("AudioMixerSnapshot \"{}\": its mixer is gone, transition ignored", m_name);
        return;
    }
    mixer->TransitionTo(m_name, seconds);
}

} // namespace engine
