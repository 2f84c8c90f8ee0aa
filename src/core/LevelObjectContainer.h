#pragma once

// A package (level pack): consecutive levels with the picture, colour and difficulty the home
// screen shows for it. Level number = index in the package + m_nStartLevelNo, numbered from 1
// across packages.

#include <optional>
#include <string>
#include <vector>

#include "core/LevelObject.h"
#include "engine/Math.h"

class LevelObjectContainer {
public:
    int m_nStartLevelNo = 0;        // global number of the package's first level
    int m_nEndLevelNo = 0;          // global number of its last level
    int m_nDificulty = 0;           // difficulty shown on the home screen
    int m_nRequirementToUnlock = 0; // authored; not read
    std::string m_hpRing;           // sprite name of the package's ring on the home screen
    engine::Color m_color;          // the package's colour on the home screen
    bool m_bModified = false;       // editor-side flag; not read
    // The levels in playing order; an entry may be empty (none), which nothing counts.
    std::vector<std::optional<LevelObject>> m_levelObjects;

    // Recounts the hint-reward levels; the loaders call it once the levels are in (the asset
    // being enabled), and whoever edits m_levelObjects calls it again.
    void OnEnable();

    int GetNoOfHintsInContainer() const { return m_nNoOfHints; }

    // How many levels on the next hint reward is, counting level nLvlId itself as 1 and skipping
    // empty entries: 1 when nLvlId has the reward itself. -1 when nLvlId is not a level index,
    // -2 when no level from nLvlId on grants one.
    int GetNextHintStartingFrom(int nLvlId) const;

    // Stored members, in order; the hint count is computed, not stored.
    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nStartLevelNo", m_nStartLevelNo);
        f("m_nEndLevelNo", m_nEndLevelNo);
        f("m_nDificulty", m_nDificulty);
        f("m_nRequirementToUnlock", m_nRequirementToUnlock);
        f("m_hpRing", m_hpRing);
        f("m_color", m_color);
        f("m_bModified", m_bModified);
        f("m_levelObjects", m_levelObjects);
    }

private:
    int m_nNoOfHints = 0; // levels with m_bHasHintReward; see OnEnable
};
