#pragma once

// The player's saved state: the cloud record (progress, hints, rate bookkeeping, tutorial flags)
// and the local record (sound switches, automatic sign-in, consent answers), kept on storage by the
// save pipeline (BasePlayerSave). The game's only access to saved state; reached through the game
// manager. Callers get values, never the records.
//
// Indices: a package index is the 0-based position in the active package list (and in
// m_levelData); a level index the 0-based position in its package. "In range" means
// 0 <= index < the length of the list concerned; getters answer 0 or false outside it, setters do
// nothing (and schedule only where noted).
//
// Stored values are never trusted blindly: m_nLastPackagePlayed and each m_nMaxLevelReached are
// clamped where they are read (to the active package list and the package's level count, and to
// no less than 0), with one log line per clamped value; the stored value itself is kept, so
// progress from a build with more packages or levels is not lost. Counters saturate.

#include <string>
#include <string_view>

#include "save/BasePlayerSave.h"
#include "save/CloudSaveData.h"
#include "save/IPlayerSaveData.h"
#include "save/LocalSaveData.h"
#include "save/SavePackageList.h"

class PlayerSave : public BasePlayerSave<CloudSaveData, LocalSaveData>, public IPlayerSaveData {
public:
    static constexpr std::string_view localSource = ISaveService::c_strLocalSource;
    static constexpr std::string_view cloudSource = ISaveService::c_strCloudSource;

    void Initialize(std::shared_ptr<ISaveService> cloudSaveService,
                    std::shared_ptr<ISaveService> localSaveService) override;
    // The active package list (counts only). Call before Initialize; a later call (another package
    // list became active) grows the record to it and schedules a cloud write.
    void SetPackageList(const SavePackageList& packages);

    // --- Local record; each set schedules a local write --------------------------------------
    bool GetSoundsOn() const override { return localSaveData.m_bSoundsOn; } // m_bSoundsOn
    void SetSoundsOn(bool value) override;
    bool GetSFXOn() const override { return localSaveData.m_bSFXOn; } // m_bSFXOn
    void SetSFXOn(bool value) override;
    bool GetMusicOn() const override { return localSaveData.m_bMusicOn; } // m_bMusicOn
    void SetMusicOn(bool value) override;
    bool GetGPSAutoAuthenticate() const override { return localSaveData.m_bGPSAutoAuthenticate; }
    void SetGPSAutoAuthenticate(bool value) override;
    bool GetIsGDPRShown() const override { return localSaveData.m_bIsGDPRShown; }
    void SetIsGDPRShown(bool value) override;
    bool GetIsGDPRAccepted() const override { return localSaveData.m_bIsGDPRAccepted; }
    void SetIsGDPRAccepted(bool value) override;

    // --- Cloud record; each set schedules a cloud write ---------------------------------------
    // m_nLastPackagePlayed, clamped to the active package list (0 when it is empty).
    int GetLastPackagePlayed() const override;
    // Stored only when 0 <= value < the number of m_levelData entries; otherwise ignored and
    // nothing is scheduled.
    void SetLastPackagePlayed(int value) override;
    bool GetRateEnabled() const override { return cloudSaveData.m_bRateEnabled; }
    void SetRateEnabled(bool value) override;
    // Day stamp, year * 1000 + day of the year (local time); 0 before the first prompt.
    int GetLastRateShown() const override { return cloudSaveData.m_nLastRateShown; }
    void SetLastRateShown(int value) override;
    std::string GetUASource() const override { return cloudSaveData.m_strUASource; }
    void SetUASource(const std::string& value) override;
    bool GetGameplayFinished() const override { return cloudSaveData.m_bGameplayFinished; }
    void SetGameplayFinished(bool value) override;
    bool GetFirstRingArranged() const override { return cloudSaveData.m_bFirstRingArranged; }
    void SetFirstRingArranged(bool value) override;

    // --- Progress -----------------------------------------------------------------------------
    // Sum of GetPackageMaxLevel over every m_levelData entry, saturating at INT_MAX.
    int GetLevelsPlayed() const override;
    int GetPlayedLevels() const override { return GetLevelsPlayed(); }
    // The package's m_nMaxLevelReached clamped to [0, its level count] (an entry beyond the active
    // list only to >= 0); 0 when nPackage is not in range.
    int GetPackageMaxLevel(int nPackage) const override;
    bool IsPackageUnlocked(int nPackage) const override;
    // Stores nLevel when nPackage is in range and nLevel is greater than the stored value; schedules
    // a cloud write only then.
    void SetPackageMaxLevel(int nPackage, int nLevel) override;
    int GetMaxLevelPlayedLastPackage() const override { return GetPackageMaxLevel(GetLastPackagePlayed()); }
    void SetMaxLevelPlayedLastPackage(int nLevel) override
    {
        SetPackageMaxLevel(GetLastPackagePlayed(), nLevel);
    }
    // Sets the won-flag (1.0) when both indices are in range; always schedules a cloud write.
    void SetLevelPlayed(int nPackage, int nLevel) override;
    // The won-flag is exactly 1.0.
    bool WasLevelPlayed(int nPackage, int nLevel) const override;
    void SetLevelPlayedCurrentPackage(int nLevel) override { SetLevelPlayed(GetLastPackagePlayed(), nLevel); }
    bool WasLevelPlayedCurrentPackage(int nLevel) const override
    {
        return WasLevelPlayed(GetLastPackagePlayed(), nLevel);
    }

    // --- Hints --------------------------------------------------------------------------------
    // Sets the flag when both indices are in range; schedules a cloud write only then.
    void SetHintRewardReceived(int nPackage, int nLevel) override;
    bool GetHintRewardReceived(int nPackage, int nLevel) const override;
    void SetHintRewardReceivedCurrentPkg(int nLevel) override
    {
        SetHintRewardReceived(GetLastPackagePlayed(), nLevel);
    }
    bool GetHintRewardReceivedCurrentPkg(int nLevel) const override
    {
        return GetHintRewardReceived(GetLastPackagePlayed(), nLevel);
    }
    void SetHintTutorialCompleted() override;
    bool IsHintTutorialCompleted() const override { return cloudSaveData.m_bHintTutorialCompleted; }
    // One more hint, saturating at INT_MAX (a negative stored count starts from 0).
    void IncrementHintsAvailable() override;
    // Never negative.
    int GetHintsAvailable() const override;
    void SetHintFreeCompleted() override;
    bool IsHintFree() const override { return cloudSaveData.m_bHintFree; }

    // --- Lists --------------------------------------------------------------------------------
    // Appends unless present; always schedules a local write.
    void SetCrossPromoClicked(const std::string& bundleID) override;
    bool GetCrossPromoClicked(const std::string& bundleID) const override;
    int GetNotificationClickedCount() const override;
    bool GetNotificationClicked(int id) const override;
    // Appends unless present; always schedules a cloud write.
    void SetNotificationClicked(int id) override;

private:
    // Package count and level counts of the active list; the record's own lists when none was set.
    int ActivePackageCount() const;
    const Levels* FindLevel(int nPackage, int nLevel) const;
    Levels* FindLevel(int nPackage, int nLevel);
    // Logs a clamped value once (again only after another value was clamped).
    void LogClamp(const std::string& message) const;

    mutable std::string m_strLastClampLog;
};
