/*
 * Builds sound clips on worker threads and keeps them by name as mixer chunks. Start() launches
 * one task per known name, and Poll() or WaitAll() moves finished clips into the map through
 * Add(). The workers touch no member of the bank, so the map needs no lock as long as the other
 * calls stay on one thread.
 */
#include "SoundBank.h"

#include <SDL_mixer.h>

#include <chrono>

#include "SoundSynth.h"
#include "engine/Log.h"

SoundBank::~SoundBank()
{
    // Collects clips still being made, so that their chunks are freed below as well.
    WaitAll();
    for (auto& [name, entry] : m_entries)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
}

void SoundBank::Start(int sampleRate)
{
    m_nRate = sampleRate;
    for (const std::string& name : SoundSynth::Names())
        m_pending.push_back(std::async(std::launch::async, [name, sampleRate] {
            bool known = false;
            return SoundSynth::Make(name, sampleRate, known);
        }));
}

void SoundBank::Add(SynthClip clip)
{
    auto owned = std::make_unique<SynthClip>(std::move(clip));
    auto* bytes = reinterpret_cast<Uint8*>(owned->samples.data());
    const auto length = static_cast<Uint32>(owned->samples.size() * sizeof(std::int16_t));
    // The chunk points at the samples without copying them, which is why the entry keeps the clip
    // alongside it.
    Mix_Chunk* chunk = length > 0 ? Mix_QuickLoad_RAW(bytes, length) : nullptr;
    if (!chunk) engine::Log::Error("Sound: cannot make a chunk of '{}': {}", owned->name, Mix_GetError());
    const std::string name = owned->name;
    Entry& entry = m_entries[name];
    // A replaced chunk is freed before the assignment below destroys the samples it plays from.
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entry.clip = std::move(owned);
    entry.chunk = chunk;
}

void SoundBank::Poll()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A zero wait only asks whether the result is there, so a clip still in the making does
        // not hold up the frame.
        if (it->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Add(it->get());
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundBank::WaitAll()
{
    for (auto& pending : m_pending)
        Add(pending.get());
    m_pending.clear();
}

Mix_Chunk* SoundBank::Find(const std::string& name)
{
    if (auto found = m_entries.find(name); found != m_entries.end()) return found->second.chunk;
    if (!m_pending.empty()) return nullptr; // perhaps still being made
    // The insert succeeds once per name, so the warning and the substitute clip are made a single
    // time; later calls find the entry in the map.
    if (m_reported.insert(name).second) {
        engine::Log::Warning("Sound: no clip named '{}'; playing a soft beep instead", name);
        bool known = false;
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
