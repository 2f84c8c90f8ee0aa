/*
 * Pairs each synthesised sample buffer with the mixer chunk that plays it. The worker only fills
 * m_done under the mutex; Poll() takes that list on its caller's thread and Add() makes the chunks
 * there, so m_entries and m_nPending need no lock. Find() makes a substitute only once Start() has
 * run and nothing is pending.
 */
#include "SoundBank.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "SoundSynth.h"
#include "engine/Log.h"

SoundBank::~SoundBank()
{
    // Joined first, so the worker no longer uses m_done or m_stop when the members are destroyed.
    StopWorker(true);
    for (auto& [name, entry] : m_entries)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
}

void SoundBank::Start(int sampleRate)
{
    if (m_worker.joinable()) return;
    m_nRate = sampleRate;
    m_bStarted = true;
    std::vector<std::string> names = SoundSynth::Names();
    // The music loop takes longer than all the rest together: the short clips are ready first.
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& name) { return name != "music"; });
    m_nPending = names.size();
    m_stop = false;
    m_worker = std::thread([this, names = std::move(names), sampleRate] {
        for (const std::string& name : names) {
            if (m_stop.load()) return;
            bool known = false;
            SynthClip clip = SoundSynth::Make(name, sampleRate, known, &m_stop);
            if (m_stop.load()) return; // perhaps unfinished
            const std::lock_guard lock(m_doneMutex);
            m_done.push_back(std::move(clip));
        }
    });
}

void SoundBank::StopWorker(bool early)
{
    if (early) m_stop = true;
    if (m_worker.joinable()) m_worker.join();
}

void SoundBank::Add(SynthClip clip)
{
    auto owned = std::make_unique<SynthClip>(std::move(clip));
    auto* bytes = reinterpret_cast<Uint8*>(owned->samples.data());
    const auto length = static_cast<Uint32>(owned->samples.size() * sizeof(std::int16_t));
    // The chunk points into the vector's buffer without copying it: a 2 s ring loop at 44100 Hz is
    // 88200 frames of 4 bytes, 352800 in all. Moving the unique_ptr later leaves that buffer in
    // place.
    Mix_Chunk* chunk = length > 0 ? Mix_QuickLoad_RAW(bytes, length) : nullptr;
    if (!chunk) engine::Log::Error("Sound: cannot make a chunk of '{}': {}", owned->name, Mix_GetError());
    const std::string name = owned->name;
    Entry& entry = m_entries[name];
    // The old chunk goes before the next line releases the samples it points to.
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entry.clip = std::move(owned);
    entry.chunk = chunk;
}

void SoundBank::Poll()
{
    std::vector<SynthClip> done;
    {
        const std::lock_guard lock(m_doneMutex);
        done.swap(m_done);
    }
    m_nPending -= std::min(m_nPending, done.size());
    for (SynthClip& clip : done)
        Add(std::move(clip));
}

void SoundBank::WaitAll()
{
    // Joining before Poll() ensures the last clips are already in m_done.
    StopWorker(false);
    Poll();
    m_nPending = 0;
}

Mix_Chunk* SoundBank::Find(const std::string& name)
{
    if (auto found = m_entries.find(name); found != m_entries.end()) return found->second.chunk;
    if (!m_bStarted || m_nPending > 0) return nullptr; // perhaps still being made
    if (m_reported.insert(name).second) {
        engine::Log::Warning("Sound: no clip named '{}'; playing a soft beep instead", name);
        bool known = false;
        // Stored under the requested name, so later calls find the beep in m_entries.
        Add(SoundSynth::Make(name, m_nRate, known));
        return m_entries[name].chunk;
    }
    return nullptr;
}

std::size_t SoundBank::SampleBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [name, entry] : m_entries)
        if (entry.clip) bytes += entry.clip->samples.size() * sizeof(std::int16_t);
    return bytes;
}
