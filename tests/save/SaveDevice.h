#pragma once

// One headless game instance's save, wired as the start-up code wires it: social services over a
// games service, the cloud save service with its device copy, the local save service, and a
// PlayerSave in its own world. Frame() runs a frame as the app does: games-service callbacks first,
// then the world.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "platform/IGamesService.h"
#include "save/AndroidCloudSaveService.h"
#include "save/CloudSaveData.h"
#include "save/PlayerSave.h"
#include "save/PrefsSaveService.h"
#include "save/SaveConfig.h"
#include "save/SaveRecordText.h"
#include "save/SocialServices.h"

namespace save_test {

// Three packages of 5, 3 and 4 levels.
inline const SavePackageList kPackages({5, 3, 4});
inline constexpr float kStep = 1.0f / 64.0f;

// A cloud record of kPackages with the given (package, level) pairs won in sequence.
inline CloudSaveData RecordWithWins(std::initializer_list<std::pair<int, int>> wins, int lastPackage = 0)
{
    CloudSaveData record;
    record.SetPackageList(kPackages);
    record.InitializeData();
    for (auto [package, level] : wins) {
        LevelData& entry = record.m_levelData[static_cast<std::size_t>(package)];
        entry.m_levels[static_cast<std::size_t>(level)].m_fCompletionTime = 1.0f;
        entry.m_nMaxLevelReached = std::max(entry.m_nMaxLevelReached, level + 1);
    }
    record.m_nLastPackagePlayed = lastPackage;
    return record;
}

inline IGamesService::Bytes BytesOf(const std::string& text)
{
    return IGamesService::Bytes(text.begin(), text.end());
}
inline IGamesService::Bytes BytesOf(const CloudSaveData& record)
{
    return BytesOf(SaveRecordText::Encode(record));
}

// The (package, level) pairs a record holds as won.
inline std::vector<std::pair<int, int>> WonLevels(const CloudSaveData& record)
{
    std::vector<std::pair<int, int>> won;
    for (std::size_t p = 0; p < record.m_levelData.size(); ++p)
        for (std::size_t l = 0; l < record.m_levelData[p].m_levels.size(); ++l)
            if (record.m_levelData[p].m_levels[l].m_fCompletionTime == 1.0f)
                won.emplace_back(static_cast<int>(p), static_cast<int>(l));
    return won;
}

inline CloudSaveData RecordOfBytes(const std::optional<IGamesService::Bytes>& bytes)
{
    if (!bytes) return CloudSaveData{};
    return SaveRecordText::Decode<CloudSaveData>(std::string(bytes->begin(), bytes->end()));
}

class SaveDevice {
public:
    enum class eStart { eNow, eLater };

    SaveDevice(std::shared_ptr<IGamesService> gamesService, const std::filesystem::path& settingsFile,
               eStart start = eStart::eNow)
        : store(settingsFile), games(std::move(gamesService))
    {
        social = std::make_shared<SocialServices>(games.get());
        if (start == eStart::eNow) Start();
    }

    // Creates the services and the save, and initialises it (the start-up order).
    void Start()
    {
        CreateServices();
        StartSave();
    }
    void CreateServices()
    {
        cloud = std::make_shared<AndroidCloudSaveService>(store, config.m_strSavedGameName,
                                                          config.m_strCloudSaveKey, social);
        local = std::make_shared<PrefsSaveService>(store, config.m_strLocalSaveKey);
    }
    void StartSave()
    {
        save = &runtime.GetWorld().CreateObject("PlayerSave").AddComponent<PlayerSave>();
        save->SetPackageList(kPackages);
        save->Initialize(cloud, local);
        save->OnNewerSave.Add([this] { ++newerSaves; });
    }

    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            games->DispatchCallbacks();
            runtime.Step();
        }
    }
    // Enough frames for any due cloud write (more than the one-second delay) and its callbacks.
    void Settle() { Frame(80); }

    // Wins a level as the level manager records it.
    void Win(int package, int level)
    {
        save->SetLevelPlayed(package, level);
        save->SetPackageMaxLevel(package, level + 1);
    }

    CloudSaveData DeviceCopy()
    {
        return SaveRecordText::Decode<CloudSaveData>(store.GetString(config.m_strCloudSaveKey));
    }

    SaveConfig config;
    engine::SettingsStore store;
    std::shared_ptr<IGamesService> games;
    std::shared_ptr<SocialServices> social;
    std::shared_ptr<AndroidCloudSaveService> cloud;
    std::shared_ptr<PrefsSaveService> local;
    engine::Runtime runtime{kStep}; // destroyed first, with the save in it
    PlayerSave* save = nullptr;
    int newerSaves = 0;
};

// Two instances win different levels in turn, each one's write going out (`frames` runs both side
// by side) before the other plays; a's last change then brings b's last win to a. Every win of both
// must end in the cloud and on both devices: kTurnWinsOfBoth.
inline const std::vector<std::pair<int, int>> kTurnWinsOfBoth = {{0, 0}, {0, 1}, {0, 2}, {0, 3},
                                                                 {1, 0}, {1, 1}, {2, 0}, {2, 1}};
template <class Frames> void WinInTurns(SaveDevice& a, SaveDevice& b, Frames frames)
{
    const std::vector<std::pair<int, int>> turns = {{0, 0}, {1, 0}, {0, 1}, {2, 0},
                                                    {0, 2}, {1, 1}, {0, 3}, {2, 1}};
    for (std::size_t i = 0; i < turns.size(); ++i) {
        (i % 2 == 0 ? a : b).Win(turns[i].first, turns[i].second);
        frames(80);
    }
    a.save->SetHintTutorialCompleted();
    frames(80);
}

} // namespace save_test
