/*
 * Builds one package's level list and joins two copies of it, keeping the progress of both.
 */
#include "save/LevelData.h"

#include <algorithm>

#include "save/SavePackageList.h"

LevelData::LevelData(int id, bool bUnlocked, const SavePackageList& packages)
    : m_bUnlocked(bUnlocked), m_nIDx(id)
{
    m_levels.resize(static_cast<std::size_t>(std::min(packages.GetLevelCount(id), c_nMaxLevels)));
}

bool LevelData::Merge(const LevelData& data)
{
    // Kept before the maximum is taken: own 4 and incoming 7 return true, own 7 and incoming 4
    // return false.
    const int before = m_nMaxLevelReached;
    m_nIDx = data.m_nIDx;
    m_bUnlocked = m_bUnlocked || data.m_bUnlocked;
    m_nMaxLevelReached = std::max(m_nMaxLevelReached, data.m_nMaxLevelReached);
    // Own levels beyond the end of the incoming list stay untouched.
    for (std::size_t i = 0; i < data.m_levels.size(); ++i) {
        if (i >= m_levels.size()) m_levels.emplace_back();
        m_levels[i].Merge(data.m_levels[i]);
    }
    return before < m_nMaxLevelReached;
}
