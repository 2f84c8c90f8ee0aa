/*
 * Joins two copies of a level's flags; one set in either stays set.
 */
#include "save/Levels.h"

#include <algorithm>

void Levels::Merge(const Levels& data)
{
    m_bHintCollected = m_bHintCollected || data.m_bHintCollected;
    m_fCompletionTime = std::max(m_fCompletionTime, data.m_fCompletionTime);
}
