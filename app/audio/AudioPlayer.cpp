/*
 * Mirrors the state of the world's audio sources onto mixer channels once per call to Sync().
 * Sync() gathers the sources of active objects, lets Follow() update or create a voice for each,
 * then drops the voices whose source was not met. A voice holds one channel from the free list for
 * as long as it exists and remembers what was last sent to the mixer, so only changes restart,
 * pause or resume playback.
 */
#include "AudioPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "AudioDevice.h"
#include "SoundBank.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Puts the generation in the upper 32 bits and the index in the lower. Generation 2 with index 5
// gives 0x200000005, so an index used again under another generation does not match the old voice.
std::uint64_t KeyOf(const engine::Object& object)
{
    const engine::ObjectId id = object.GetId();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

// Maps 0..1 onto the mixer's 0..128, rounded to the nearest step: 0.5 gives 64.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME));
}

} // namespace

AudioPlayer::AudioPlayer(SoundBank& bank) : m_bank(bank)
{
    // Filled from the highest down, so that taking from the back hands out channel 0 first.
    for (int channel = AudioDevice::kSourceChannels - 1; channel >= 0; --channel)
        m_freeChannels.push_back(channel);
}

AudioPlayer::~AudioPlayer()
{
    for (Voice& voice : m_voices)
        Stop(voice);
}

// Leaves the channel number in the voice; Sync() returns it to the free list when it erases the
// voice.
void AudioPlayer::Stop(Voice& voice)
{
    if (voice.channel >= 0 && voice.playing) Mix_HaltChannel(voice.channel);
    voice.playing = false;
    voice.paused = false;
}

// An inactive object ends the walk for its whole subtree, so sources below it are not met and
// their voices are dropped.
void AudioPlayer::Collect(engine::GameObject& object)
{
    if (!object.IsActiveSelf()) return;
    if (auto* source = object.GetComponent<engine::AudioSource>()) m_sources.push_back(source);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        Collect(*object.GetChild(i));
}

void AudioPlayer::Sync(const engine::World& world)
{
    m_sources.clear();
    for (const auto& root : world.Roots())
        Collect(*root);
    for (Voice& voice : m_voices)
        voice.seen = false;
    for (engine::AudioSource* source : m_sources)
        Follow(*source);

    // Sources that are gone or inactive fall silent and give their channel back.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->seen) {
            ++it;
            continue;
        }
        Stop(*it);
        if (it->channel >= 0) m_freeChannels.push_back(it->channel);
        it = m_voices.erase(it);
    }
}

void AudioPlayer::Follow(engine::AudioSource& source)
{
    const std::uint64_t key = KeyOf(source);
    auto found =
        std::find_if(m_voices.begin(), m_voices.end(), [key](const Voice& v) { return v.source == key; });
    const bool wanted = source.IsPlaying() || source.IsPaused();
    if (found == m_voices.end()) {
        // An idle source with nothing queued takes no channel.
        if (!wanted && source.PendingOneShots().empty()) return;
        if (m_freeChannels.empty()) return; // more sources than channels: the newest stay silent
        Voice voice;
        voice.source = key;
        voice.channel = m_freeChannels.back();
        m_freeChannels.pop_back();
        m_voices.push_back(voice);
        // Looked up again because push_back may have moved the vector's storage.
        found = m_voices.end() - 1;
    }
    Voice& voice = *found;
    voice.seen = true;
    const float volume = source.GetEffectiveVolume();

    if (wanted) {
        const engine::AudioClip& clip = source.GetClip();
        // The play count catches the same clip being played again, which the name alone would not
        // show.
        const bool restart =
            !voice.playing || voice.clip != clip.name || voice.playCount != source.GetPlayCount();
        if (restart) {
            // Without a chunk nothing is recorded in the voice, so the restart is tried again on
            // the next frame.
            if (Mix_Chunk* chunk = m_bank.Find(clip.name)) {
                // Set before playing, so the clip does not begin at the volume the channel last
                // had.
                Mix_Volume(voice.channel, MixVolume(volume));
                if (Mix_PlayChannel(voice.channel, chunk, source.GetLoop() ? -1 : 0) >= 0) {
                    voice.playing = true;
                    voice.paused = false;
                    voice.clip = clip.name;
                    voice.playCount = source.GetPlayCount();
                }
            }
        }
        if (voice.playing) {
            Mix_Volume(voice.channel, MixVolume(volume));
            if (source.IsPaused() != voice.paused) {
                voice.paused = source.IsPaused();
                if (voice.paused)
                    Mix_Pause(voice.channel);
                else
                    Mix_Resume(voice.channel);
            }
        }
    } else if (voice.playing) {
        Stop(voice);
    }

    m_oneShots.clear();
    source.TakeOneShots(m_oneShots);
    for (const engine::AudioOneShot& shot : m_oneShots) {
        Mix_Chunk* chunk = m_bank.Find(shot.clip.name);
        if (!chunk) continue;
        // The mixer picks a free unreserved channel, so its volume can only be set afterwards. If
        // none is free the result is negative and the shot is not heard.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume * shot.volumeScale));
    }
}
