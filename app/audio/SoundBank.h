#pragma once

// The game's sounds as SDL_mixer chunks, by clip name. Synthesis runs on worker threads from
// Start() on, so the first frame does not wait for it; a clip asked for before it is ready reads
// as not there yet. A name the synthesiser does not know gets a soft beep and one warning line.

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "SynthClip.h"

struct Mix_Chunk;

class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts synthesising every known clip at `sampleRate` (the mixer's, 16-bit stereo).
    void Start(int sampleRate);
    // Picks up the clips that are done; call once a frame on the main thread.
    void Poll();
    // Waits for every clip (used at exit and by tools that need them all).
    void WaitAll();

    // The chunk, or nullptr while it is being made.
    Mix_Chunk* Find(const std::string& name);
    bool IsComplete() const { return m_pending.empty(); }
    std::size_t SampleBytes() const;

private:
    struct Entry {
        std::unique_ptr<SynthClip> clip; // the samples the chunk plays from; must outlive it
        Mix_Chunk* chunk = nullptr;
    };
    void Add(SynthClip clip);

    int m_nRate = 44100;
    std::vector<std::future<SynthClip>> m_pending;
    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_set<std::string> m_reported;
};
