#pragma once

// Plays the world's audio sources through SDL_mixer. Every frame it reads each active source's
// clip, play state, loop flag and effective volume (its own volume and mute times its mixer
// group's volume, which is where the sound switches' snapshots act) and mirrors them onto one
// mixer channel per source; queued one-shots play on the shared channels above those.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class SoundBank;

class AudioPlayer {
public:
    explicit AudioPlayer(SoundBank& bank);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // After the frame's updates and tweens.
    void Sync(const engine::World& world);
    // Channels currently following a source.
    std::size_t VoiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        std::uint64_t source = 0; // the AudioSource's id
        int channel = -1;
        std::string clip;
        std::uint32_t playCount = 0;
        bool playing = false;
        bool paused = false;
        bool seen = false; // met this frame
    };

    void Collect(engine::GameObject& object);
    void Follow(engine::AudioSource& source);
    void Stop(Voice& voice);

    SoundBank& m_bank;
    std::vector<Voice> m_voices;
    std::vector<int> m_freeChannels;
    std::vector<engine::AudioSource*> m_sources;  // this frame's, reused
    std::vector<engine::AudioOneShot> m_oneShots; // reused
};
