#pragma once

// The record that follows the player across devices: progress per package and level, hint
// counters, the last package played, rate-prompt bookkeeping, tutorial flags, the acquisition
// source and the notifications the player opened. Stored on the device and in the games service's
// saved game; copies meet through Merge.
//
// Merge rules (own value vs incoming), field by field:
//   m_bRateEnabled, m_bHintFree   logical AND: both start true and the player only ever clears
//                                 them, so a flag cleared on any copy stays cleared
//   m_nLastRateShown              incoming, unless the incoming one is 0 (never shown): kept
//   m_strUASource                 incoming, unless the incoming one is empty: kept
//   m_bHintTutorialCompleted, m_bGameplayFinished, m_bFirstRingArranged   logical OR
//   m_nHintsAvailable, m_nLastPackagePlayed                               maximum
//   m_levelData                   element by element (LevelData::Merge), growing the own list
//   m_notificationsClicked        not merged: the own list is kept
// Merge returns true only when the incoming copy raised some package's m_nMaxLevelReached: that
// is progress this device lacked. A higher m_nLastPackagePlayed alone is taken but is no progress.

#include <string>
#include <vector>

#include "save/BaseSaveData.h"
#include "save/LevelData.h"
#include "save/SavePackageList.h"

class CloudSaveData : public BaseSaveData {
public:
    // Most package entries and clicked notifications a record may hold.
    static constexpr int c_nMaxPackages = 1024;
    static constexpr int c_nMaxNotifications = 4096;

    bool m_bRateEnabled = true; // the automatic rate prompt may still be offered
    int m_nLastRateShown = 0;   // day stamp of the last rate prompt: year * 1000 + day of year
    bool m_bHintTutorialCompleted = false;
    bool m_bHintFree = true;                 // cleared by the level manager past the free-hint limit
    int m_nHintsAvailable = 0;               // hints earned; readers treat a negative stored value as 0
    int m_nLastPackagePlayed = 0;            // index of the package last opened; readers clamp it
    bool m_bGameplayFinished = false;        // the end-of-game message has been shown
    std::vector<LevelData> m_levelData;      // progress per package, in package order
    std::string m_strUASource;               // user-acquisition source from a deep link
    bool m_bFirstRingArranged = false;       // the first level's hand tutorial is done
    std::vector<int> m_notificationsClicked; // ids of opened notifications, each once

    // The package list the record builds new entries from (not stored). Set before InitializeData.
    void SetPackageList(const SavePackageList& packages) { m_packages = packages; }
    const SavePackageList& GetPackageList() const { return m_packages; }

    bool Merge(const BaseSaveData& data) override;
    // When m_levelData is empty: one open LevelData per package of the package list.
    void InitializeData() override;
    // Takes every stored value as it is, then GrowToPackageList.
    void Load(const BaseSaveData& stored) override;
    std::string FindOversizedList() const override;

    // Adds an entry for each package the list has beyond m_levelData, and fresh Levels to entries
    // shorter than their package, so a save from a build with fewer packages or levels fits this
    // one. Entries beyond the package list are kept.
    void GrowToPackageList();

    // Appends the id unless present. Schedules nothing.
    void SetNotificationClicked(int notificationID);
    bool GetNotificationClicked(int notificationID) const;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_bRateEnabled", m_bRateEnabled);
        f("m_nLastRateShown", m_nLastRateShown);
        f("m_bHintTutorialCompleted", m_bHintTutorialCompleted);
        f("m_bHintFree", m_bHintFree);
        f("m_nHintsAvailable", m_nHintsAvailable);
        f("m_nLastPackagePlayed", m_nLastPackagePlayed);
        f("m_bGameplayFinished", m_bGameplayFinished);
        f("m_levelData", m_levelData);
        f("m_strUASource", m_strUASource);
        f("m_bFirstRingArranged", m_bFirstRingArranged);
        f("m_notificationsClicked", m_notificationsClicked);
    }

private:
    SavePackageList m_packages;
};
