/*
 * Takes in other copies of the local record and notes clicked ids. Load replaces the whole record
 * with the stored copy, while Merge takes over four settings and adds the incoming ids to the own
 * ones. Neither writes to storage.
 */
#include "save/LocalSaveData.h"

#include <algorithm>

#include "engine/Log.h"

bool LocalSaveData::Merge(const BaseSaveData& data)
{
    const auto* incoming = dynamic_cast<const LocalSaveData*>(&data);
    if (!incoming) {
        engine::Log::Error(
            "[BI.SaveService] LocalSaveData.Merge: the incoming record is not a LocalSaveData");
        return false;
    }
    m_bSFXOn = incoming->m_bSFXOn;
    m_bMusicOn = incoming->m_bMusicOn;
    m_bSoundsOn = incoming->m_bSoundsOn;
    m_bGPSAutoAuthenticate = incoming->m_bGPSAutoAuthenticate;
    // Adding through the setter skips ids already present: own a, b and incoming b, c give a, b,
    // c.
    for (const std::string& bundleID : incoming->m_crossPromoClicked)
        SetCrossPromoClicked(bundleID);
    // Settings and clicks do not count as progress, so even a changed record reports false.
    return false;
}

void LocalSaveData::Load(const BaseSaveData& stored)
{
    const auto* record = dynamic_cast<const LocalSaveData*>(&stored);
    if (!record) {
        engine::Log::Error("[BI.SaveService] LocalSaveData.Load: the stored record is not a LocalSaveData");
        return;
    }
    *this = *record;
}

std::string LocalSaveData::FindOversizedList() const
{
    if (m_crossPromoClicked.size() > static_cast<std::size_t>(c_nMaxCrossPromo))
        return "m_crossPromoClicked holds " + std::to_string(m_crossPromoClicked.size()) +
               " entries (at most " + std::to_string(c_nMaxCrossPromo) + ")";
    return {};
}

void LocalSaveData::SetCrossPromoClicked(const std::string& bundleID)
{
    if (!GetCrossPromoClicked(bundleID)) m_crossPromoClicked.push_back(bundleID);
}

bool LocalSaveData::GetCrossPromoClicked(const std::string& bundleID) const
{
    // Whole strings are compared, so ids that differ only in case are separate entries.
    return std::find(m_crossPromoClicked.begin(), m_crossPromoClicked.end(), bundleID) !=
           m_crossPromoClicked.end();
}
