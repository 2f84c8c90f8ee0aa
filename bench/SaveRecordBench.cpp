// The saved game of a player who has finished every level of the shipped package list, turned into
// its stored text (JSON, then scrambled) and read back, as the save pipeline does on every write
// and at start-up. Goal: each at most 1 ms, a small slice of one frame.
//
//   BM_SaveEncode  SaveRecordText::Encode of the record
//   BM_SaveDecode  SaveRecordText::Decode of its stored text (every field checked)

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/ConfigJson.h"
#include "core/LevelJson.h"
#include "engine/Log.h"
#include "save/CloudSaveData.h"
#include "save/SavePackageList.h"
#include "save/SaveRecordText.h"

namespace {

// A record with one entry per package of the played list, every level solved with its hint taken
// and a completion time, and a few opened notifications.
CloudSaveData FinishedGame()
{
    const GameConfig config = ConfigJson::LoadGameConfig();
    const std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    std::vector<int> counts;
    if (!lists.empty()) {
        const int index = config.m_nCurrentPackageContainer;
        const PackageObjectContainer& list =
            lists[static_cast<std::size_t>(index >= 0 && index < static_cast<int>(lists.size()) ? index : 0)];
        for (const LevelObjectContainer& package : list.m_packages)
            counts.push_back(static_cast<int>(package.m_levelObjects.size()));
    }
    CloudSaveData record;
    record.SetPackageList(SavePackageList(counts));
    record.InitializeData();
    for (LevelData& package : record.m_levelData) {
        package.m_nMaxLevelReached = static_cast<int>(package.m_levels.size());
        for (std::size_t i = 0; i < package.m_levels.size(); ++i) {
            package.m_levels[i].m_bHintCollected = i % 3 == 0;
            package.m_levels[i].m_fCompletionTime = 12.5f + static_cast<float>(i);
        }
    }
    record.m_nHintsAvailable = 7;
    record.m_bGameplayFinished = true;
    record.m_notificationsClicked = {1, 2, 3, 5, 8};
    return record;
}

std::size_t LevelCount(const CloudSaveData& record)
{
    std::size_t levels = 0;
    for (const LevelData& package : record.m_levelData)
        levels += package.m_levels.size();
    return levels;
}

void BM_SaveEncode(benchmark::State& state)
{
    engine::Log::SetLevel(engine::LogLevel::Error);
    const CloudSaveData record = FinishedGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SaveRecordText::Encode(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["levels"] = static_cast<double>(LevelCount(record));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state)
{
    engine::Log::SetLevel(engine::LogLevel::Error);
    const CloudSaveData record = FinishedGame();
    const std::string text = SaveRecordText::Encode(record);
    std::int64_t failures = 0;
    for (auto _ : state) {
        SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
        const CloudSaveData read = SaveRecordText::Decode<CloudSaveData>(text, &status);
        if (status != SaveRecordText::eReadStatus::eRead) ++failures;
        benchmark::DoNotOptimize(read.m_levelData.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
