#pragma once

// A handle to one snapshot of an audio mixer (a named set of group volumes), so a component can
// hold "the silent snapshot" as a field and move the mixer to it. It links the mixer weakly: once
// the mixer is gone the handle reads as invalid and a transition through it is logged and ignored.

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    AudioMixerSnapshot(AudioMixer& mixer, std::string name);

    // The mixer still lives and still knows this snapshot.
    bool IsValid() const;
    const std::string& GetName() const { return m_name; }
    AudioMixer* GetMixer() const { return m_mixer.Get(); }

    // Moves the mixer's group volumes to this snapshot over `seconds` of real time
    // (AudioMixer::TransitionTo).
    void TransitionTo(float seconds) const;

    bool operator==(const AudioMixerSnapshot& other) const
    {
        return m_mixer == other.m_mixer && m_name == other.m_name;
    }

private:
    WeakRef<AudioMixer> m_mixer;
    std::string m_name;
};

} // namespace engine
