/*
 * Reads and changes the two in-memory records and asks the base pipeline to write them. A setter
 * changes its field first and then calls SyncLocal or SyncCloud for the record that holds it.
 * Getters leave the records as they are: a package or level number that doesn't fit is clamped on
 * the way out and reported through LogClamp. Index checks use the length of m_levelData, which may
 * be longer than the active package list.
 */
#include "save/PlayerSave.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Log.h"

void PlayerSave::Initialize(std::shared_ptr<ISaveService> cloudSaveService,
                            std::shared_ptr<ISaveService> localSaveService)
{
    BasePlayerSave::Initialize(std::move(cloudSaveService), std::move(localSaveService));
}

void PlayerSave::SetPackageList(const SavePackageList& packages)
{
    // The list goes in first because GrowToPackageList works from it. Before Initialize, storing
    // the list is all that happens.
    cloudSaveData.SetPackageList(packages);
    if (!initialized) return;
    cloudSaveData.GrowToPackageList();
    SyncCloud();
}

// --- Local record ------------------------------------------------------------------------------

void PlayerSave::SetSoundsOn(bool value)
{
    localSaveData.m_bSoundsOn = value;
    SyncLocal();
}

void PlayerSave::SetSFXOn(bool value)
{
    localSaveData.m_bSFXOn = value;
    SyncLocal();
}

void PlayerSave::SetMusicOn(bool value)
{
    localSaveData.m_bMusicOn = value;
    SyncLocal();
}

void PlayerSave::SetGPSAutoAuthenticate(bool value)
{
    localSaveData.m_bGPSAutoAuthenticate = value;
    SyncLocal();
}

void PlayerSave::SetIsGDPRShown(bool value)
{
    // Answering and accepting are separate flags: shown without accepted means the player refused,
    // and neither means no answer yet, so a caller records both.
    localSaveData.m_bIsGDPRShown = value;
    SyncLocal();
}

void PlayerSave::SetIsGDPRAccepted(bool value)
{
    localSaveData.m_bIsGDPRAccepted = value;
    SyncLocal();
}

// --- Cloud record ------------------------------------------------------------------------------

int PlayerSave::GetLastPackagePlayed() const
{
    const int stored = cloudSaveData.m_nLastPackagePlayed;
    const int count = ActivePackageCount();
    // std::clamp needs its lower bound not above its upper one, so an empty list gives the range 0
    // to 0 rather than 0 to -1. With 5 packages a stored 7 reads as 4.
    const int clamped = std::clamp(stored, 0, std::max(count - 1, 0));
    if (clamped != stored)
        LogClamp("[BI.SaveService] m_nLastPackagePlayed " + std::to_string(stored) + " is outside the " +
                 std::to_string(count) + " packages; using " + std::to_string(clamped));
    return clamped;
}

void PlayerSave::SetLastPackagePlayed(int value)
{
    // Checked against the record, not the active list: with 8 entries and 5 active packages, 6 is
    // stored, yet GetLastPackagePlayed answers 4 until the list grows.
    if (value < 0 || value >= static_cast<int>(cloudSaveData.m_levelData.size())) return;
    cloudSaveData.m_nLastPackagePlayed = value;
    SyncCloud();
}

void PlayerSave::SetRateEnabled(bool value)
{
    cloudSaveData.m_bRateEnabled = value;
    SyncCloud();
}

void PlayerSave::SetLastRateShown(int value)
{
    cloudSaveData.m_nLastRateShown = value;
    SyncCloud();
}

void PlayerSave::SetUASource(const std::string& value)
{
    cloudSaveData.m_strUASource = value;
    SyncCloud();
}

void PlayerSave::SetGameplayFinished(bool value)
{
    cloudSaveData.m_bGameplayFinished = value;
    SyncCloud();
}

void PlayerSave::SetFirstRingArranged(bool value)
{
    cloudSaveData.m_bFirstRingArranged = value;
    SyncCloud();
}

// --- Progress ----------------------------------------------------------------------------------

int PlayerSave::ActivePackageCount() const
{
    const SavePackageList& packages = cloudSaveData.GetPackageList();
    return packages.IsEmpty() ? static_cast<int>(cloudSaveData.m_levelData.size())
                              : packages.GetPackageCount();
}

int PlayerSave::GetLevelsPlayed() const
{
    // Summed in 64 bits, since adding large int values could overflow before the result is capped.
    std::int64_t sum = 0;
    for (int i = 0; i < static_cast<int>(cloudSaveData.m_levelData.size()); ++i)
        sum += GetPackageMaxLevel(i);
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

int PlayerSave::GetPackageMaxLevel(int nPackage) const
{
    if (nPackage < 0 || nPackage >= static_cast<int>(cloudSaveData.m_levelData.size())) return 0;
    const LevelData& entry = cloudSaveData.m_levelData[static_cast<std::size_t>(nPackage)];
    const int stored = entry.m_nMaxLevelReached;
    const SavePackageList& packages = cloudSaveData.GetPackageList();
    // Starts without a real upper limit and is then narrowed by the level count that applies; an
    // entry beyond the active list keeps this start value. A stored 25 in a 20-level package reads
    // as 20, and a stored -3 reads as 0.
    int upper = std::max(stored, 0);
    if (packages.IsEmpty())
        upper = std::min(upper, static_cast<int>(entry.m_levels.size()));
    else if (nPackage < packages.GetPackageCount())
        upper = std::min(upper, packages.GetLevelCount(nPackage));
    const int clamped = std::clamp(stored, 0, upper);
    if (clamped != stored)
        LogClamp("[BI.SaveService] m_nMaxLevelReached " + std::to_string(stored) + " of package " +
                 std::to_string(nPackage) + " is outside its levels; using " + std::to_string(clamped));
    return clamped;
}

bool PlayerSave::IsPackageUnlocked(int nPackage) const
{
    if (nPackage < 0 || nPackage >= static_cast<int>(cloudSaveData.m_levelData.size())) return false;
    return cloudSaveData.m_levelData[static_cast<std::size_t>(nPackage)].m_bUnlocked;
}

void PlayerSave::SetPackageMaxLevel(int nPackage, int nLevel)
{
    if (nPackage < 0 || nPackage >= static_cast<int>(cloudSaveData.m_levelData.size())) return;
    LevelData& entry = cloudSaveData.m_levelData[static_cast<std::size_t>(nPackage)];
    // Compares with the raw stored value, not the clamped one, so progress never goes down: with
    // 25 stored in a package that now has 20 levels, reaching 20 changes nothing.
    if (nLevel <= entry.m_nMaxLevelReached) return;
    entry.m_nMaxLevelReached = nLevel;
    SyncCloud();
}

const Levels* PlayerSave::FindLevel(int nPackage, int nLevel) const
{
    if (nPackage < 0 || nPackage >= static_cast<int>(cloudSaveData.m_levelData.size())) return nullptr;
    const std::vector<Levels>& levels =
        cloudSaveData.m_levelData[static_cast<std::size_t>(nPackage)].m_levels;
    if (nLevel < 0 || nLevel >= static_cast<int>(levels.size())) return nullptr;
    // Points into the record's vector, so use it at once and don't keep it across a call that may
    // grow the list.
    return &levels[static_cast<std::size_t>(nLevel)];
}

Levels* PlayerSave::FindLevel(int nPackage, int nLevel)
{
    return const_cast<Levels*>(static_cast<const PlayerSave*>(this)->FindLevel(nPackage, nLevel));
}

void PlayerSave::SetLevelPlayed(int nPackage, int nLevel)
{
    if (Levels* level = FindLevel(nPackage, nLevel)) level->m_fCompletionTime = 1.0f;
    SyncCloud();
}

bool PlayerSave::WasLevelPlayed(int nPackage, int nLevel) const
{
    const Levels* level = FindLevel(nPackage, nLevel);
    // A float holds 1.0 exactly, so == works as a flag test; another value, such as 0.5, counts as
    // not played.
    return level && level->m_fCompletionTime == 1.0f;
}

// --- Hints -------------------------------------------------------------------------------------

void PlayerSave::SetHintRewardReceived(int nPackage, int nLevel)
{
    Levels* level = FindLevel(nPackage, nLevel);
    if (!level) return;
    level->m_bHintCollected = true;
    SyncCloud();
}

bool PlayerSave::GetHintRewardReceived(int nPackage, int nLevel) const
{
    const Levels* level = FindLevel(nPackage, nLevel);
    return level && level->m_bHintCollected;
}

void PlayerSave::SetHintTutorialCompleted()
{
    cloudSaveData.m_bHintTutorialCompleted = true;
    SyncCloud();
}

void PlayerSave::IncrementHintsAvailable()
{
    int& hints = cloudSaveData.m_nHintsAvailable;
    // A stored -4 is lifted to 0 and then becomes 1; at INT_MAX the increment is skipped, as
    // signed overflow is undefined.
    hints = std::max(hints, 0);
    if (hints < std::numeric_limits<int>::max()) ++hints;
    SyncCloud();
}

int PlayerSave::GetHintsAvailable() const
{
    return std::max(cloudSaveData.m_nHintsAvailable, 0);
}

void PlayerSave::SetHintFreeCompleted()
{
    cloudSaveData.m_bHintFree = false;
    SyncCloud();
}

// --- Lists -------------------------------------------------------------------------------------

void PlayerSave::SetCrossPromoClicked(const std::string& bundleID)
{
    localSaveData.SetCrossPromoClicked(bundleID);
    SyncLocal();
}

bool PlayerSave::GetCrossPromoClicked(const std::string& bundleID) const
{
    return localSaveData.GetCrossPromoClicked(bundleID);
}

int PlayerSave::GetNotificationClickedCount() const
{
    return static_cast<int>(cloudSaveData.m_notificationsClicked.size());
}

bool PlayerSave::GetNotificationClicked(int id) const
{
    return cloudSaveData.GetNotificationClicked(id);
}

void PlayerSave::SetNotificationClicked(int id)
{
    cloudSaveData.SetNotificationClicked(id);
    SyncCloud();
}

void PlayerSave::LogClamp(const std::string& message) const
{
    // The text holds the numbers, so repeated reads of one bad value log once, while a changed
    // value logs again. The member is mutable because const getters end up here.
    if (message == m_strLastClampLog) return;
    m_strLastClampLog = message;
    engine::Log::Warning(message);
}
