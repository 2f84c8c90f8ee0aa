// Loading the shipped level with the most rings, as the game does when a level opens: its JSON text
// read (every field checked), then the board built from it by the level manager's path (LoadLevel,
// Initialize) and one frame run so that everything has started. The previous board is destroyed
// first, as at a level change. Goal: at most 4 ms, a quarter of a frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessBoard.h"
#include "LevelLibrary.h"
#include "core/ConfigJson.h"
#include "core/LevelJson.h"
#include "core/LevelObject.h"
#include "engine/Log.h"

namespace {

std::size_t RingCount(const LevelObject& level)
{
    std::size_t rings = 0;
    for (const auto& group : level.m_tiles)
        for (const auto& tile : group.m_tileArray)
            if (tile.m_bExists) ++rings;
    return rings;
}

void BM_LoadLargestLevel(benchmark::State& state)
{
    engine::Log::SetLevel(engine::LogLevel::Error);
    const LevelObject* largest = nullptr;
    const LevelLibrary library = LevelLibrary::Load();
    for (const auto& package : library.m_packages)
        for (const auto& entry : package.levels)
            if (entry.level && (!largest || RingCount(*entry.level) > RingCount(*largest)))
                largest = &*entry.level;
    if (!largest) {
        state.SkipWithError("no shipped levels");
        return;
    }
    const std::string text = LevelJson::WriteLevel(*largest);
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    std::int64_t failures = 0;
    for (auto _ : state) {
        LevelObject level;
        std::string error;
        if (!LevelJson::ReadLevel(text, "largest level", level, error)) {
            ++failures;
            continue;
        }
        benchmark::DoNotOptimize(&board.Load(level, 1));
    }
    state.counters["formations"] = static_cast<double>(largest->m_tiles.size());
    state.counters["rings"] = static_cast<double>(RingCount(*largest));
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
