/*
 * Counts the hint-reward levels of a package, as a stored total and as a distance worked out
 * afresh on each call.
 */
#include "core/LevelObjectContainer.h"

void LevelObjectContainer::OnEnable()
{
    // Starting again from zero keeps repeated calls from adding up.
    m_nNoOfHints = 0;
    for (const std::optional<LevelObject>& level : m_levelObjects)
        if (level && level->m_bHasHintReward) ++m_nNoOfHints;
}

int LevelObjectContainer::GetNextHintStartingFrom(int nLvlId) const
{
    if (nLvlId < 0 || static_cast<std::size_t>(nLvlId) >= m_levelObjects.size()) return -1;
    int nCount = 0;
    for (std::size_t i = static_cast<std::size_t>(nLvlId); i < m_levelObjects.size(); ++i) {
        const std::optional<LevelObject>& level = m_levelObjects[i];
        if (!level) continue;
        ++nCount;
        if (level->m_bHasHintReward) return nCount;
    }
    return -2;
}
