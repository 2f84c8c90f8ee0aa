/*
 * Combines, loads and bounds the cloud record. A fresh record is filled from the package list,
 * stored text then replaces it wholesale through Load, and copies arriving later are folded in
 * field by field through Merge. Package entries are matched by their position in the list, so
 * growing only ever appends. The size limits applied while growing are the ones FindOversizedList
 * checks.
 */
#include "save/CloudSaveData.h"

#include <algorithm>

#include "engine/Log.h"

bool CloudSaveData::Merge(const BaseSaveData& data)
{
    // The type check comes before any assignment, so a record of another type leaves every field
    // as it was.
    const auto* incoming = dynamic_cast<const CloudSaveData*>(&data);
    if (!incoming) {
        engine::Log::Error(
            "[BI.SaveService] CloudSaveData.Merge: the incoming record is not a CloudSaveData");
        return false;
    }
    m_bRateEnabled = m_bRateEnabled && incoming->m_bRateEnabled;
    if (incoming->m_nLastRateShown != 0) m_nLastRateShown = incoming->m_nLastRateShown;
    m_bHintTutorialCompleted = m_bHintTutorialCompleted || incoming->m_bHintTutorialCompleted;
    m_bHintFree = m_bHintFree && incoming->m_bHintFree;
    // With 2 hints here and 5 in the incoming copy the result is 5; hints spent on one side do not
    // lower the merged count.
    m_nHintsAvailable = std::max(m_nHintsAvailable, incoming->m_nHintsAvailable);
    m_bGameplayFinished = m_bGameplayFinished || incoming->m_bGameplayFinished;

    // Only the level merges below feed the result: a changed flag or a higher hint count is taken
    // but still returns false, and the pipeline then raises no OnNewerSave.
    bool changed = false;
    for (std::size_t i = 0; i < incoming->m_levelData.size(); ++i) {
        const LevelData& entry = incoming->m_levelData[i];
        // A package this build does not know gets an empty level list, which the merge fills.
        if (i >= m_levelData.size()) m_levelData.emplace_back(entry.m_nIDx, entry.m_bUnlocked, m_packages);
        // Merge stands left of the ||, so it runs for every entry; the other way round, the first
        // change would short-circuit the rest away.
        changed = m_levelData[i].Merge(entry) || changed;
    }

    m_nLastPackagePlayed = std::max(m_nLastPackagePlayed, incoming->m_nLastPackagePlayed);
    if (!incoming->m_strUASource.empty()) m_strUASource = incoming->m_strUASource;
    m_bFirstRingArranged = m_bFirstRingArranged || incoming->m_bFirstRingArranged;
    // A union: a reminder the player tapped on any device stays tapped, also on a new device whose
    // first commit would otherwise carry an empty list over the cloud's. Held to the list's limit,
    // so the merged record can still be read back.
    for (const int id : incoming->m_notificationsClicked)
        if (m_notificationsClicked.size() < static_cast<std::size_t>(c_nMaxNotifications))
            SetNotificationClicked(id);
    return changed;
}

void CloudSaveData::InitializeData()
{
    // Entries already present are left alone, so a second call adds no duplicates.
    if (!m_levelData.empty()) return;
    for (int id = 0; id < m_packages.GetPackageCount(); ++id)
        m_levelData.emplace_back(id, true, m_packages);
}

void CloudSaveData::Load(const BaseSaveData& stored)
{
    const auto* record = dynamic_cast<const CloudSaveData*>(&stored);
    if (!record) {
        engine::Log::Error("[BI.SaveService] CloudSaveData.Load: the stored record is not a CloudSaveData");
        return;
    }
    // The assignment below copies the stored record's package list too; this build's list is put
    // back before growing, which depends on it.
    const SavePackageList packages = m_packages;
    *this = *record;
    m_packages = packages;
    GrowToPackageList();
}

void CloudSaveData::GrowToPackageList()
{
    const int packageCount = std::min(m_packages.GetPackageCount(), c_nMaxPackages);
    // Starts at the current size: with 3 stored entries and 5 packages, ids 3 and 4 are added.
    for (int id = static_cast<int>(m_levelData.size()); id < packageCount; ++id)
        m_levelData.emplace_back(id, true, m_packages);
    for (int id = 0; id < packageCount; ++id) {
        std::vector<Levels>& levels = m_levelData[static_cast<std::size_t>(id)].m_levels;
        const auto wanted =
            static_cast<std::size_t>(std::min(m_packages.GetLevelCount(id), LevelData::c_nMaxLevels));
        // Grows only: 20 stored levels in a package of 30 gain 10 default ones, while 40 stay 40.
        if (levels.size() < wanted) levels.resize(wanted);
    }
}

std::string CloudSaveData::FindOversizedList() const
{
    // A list exactly at its limit passes; the first one over it is reported.
    if (m_levelData.size() > static_cast<std::size_t>(c_nMaxPackages))
        return "m_levelData holds " + std::to_string(m_levelData.size()) + " entries (at most " +
               std::to_string(c_nMaxPackages) + ")";
    for (std::size_t i = 0; i < m_levelData.size(); ++i)
        if (m_levelData[i].m_levels.size() > static_cast<std::size_t>(LevelData::c_nMaxLevels))
            return "m_levelData[" + std::to_string(i) + "].m_levels holds " +
                   std::to_string(m_levelData[i].m_levels.size()) + " entries (at most " +
                   std::to_string(LevelData::c_nMaxLevels) + ")";
    if (m_notificationsClicked.size() > static_cast<std::size_t>(c_nMaxNotifications))
        return "m_notificationsClicked holds " + std::to_string(m_notificationsClicked.size()) +
               " entries (at most " + std::to_string(c_nMaxNotifications) + ")";
    return {};
}

void CloudSaveData::SetNotificationClicked(int notificationID)
{
    if (!GetNotificationClicked(notificationID)) m_notificationsClicked.push_back(notificationID);
}

bool CloudSaveData::GetNotificationClicked(int notificationID) const
{
    return std::find(m_notificationsClicked.begin(), m_notificationsClicked.end(), notificationID) !=
           m_notificationsClicked.end();
}
