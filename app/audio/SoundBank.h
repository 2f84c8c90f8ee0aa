#pragma once

// The game's sounds as SDL_mixer chunks, by clip name. Synthesis runs on one worker thread from
// Start() on, a clip at a time, the short ones first, so the first frames do not wait for it and
// it holds one clip's mixing buffers at a time; a clip asked for before it is ready reads as not
// there yet. Destroying the bank stops the worker within moments, mid-clip. A name the
// synthesiser does not know gets a soft beep and one warning line.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    bool IsComplete() const { return m_nPending == 0; }
    std::size_t SampleBytes() const;

private:
    struct Entry {
        std::unique_ptr<SynthClip> clip; // the samples the chunk plays from; must outlive it
        Mix_Chunk* chunk = nullptr;
    };
    void Add(SynthClip clip);
    // Stops the worker (mid-clip when `early`) and joins it.
    void StopWorker(bool early);

    int m_nRate = 44100;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::mutex m_doneMutex;
    std::vector<SynthClip> m_done; // made by the worker, not yet picked up (under m_doneMutex)
    std::size_t m_nPending = 0;    // clips started and not yet picked up (main thread)
    bool m_bStarted = false;       // before Start every clip is still to come
    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_set<std::string> m_reported;
};
