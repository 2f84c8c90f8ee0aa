#pragma once

// The player's progress in one package: how many of its levels are solved in sequence, and the
// flags of each level.

#include <vector>

#include "save/Levels.h"

class SavePackageList;

class LevelData {
public:
    // Most levels one package entry may hold; longer stored lists are treated as damaged.
    static constexpr int c_nMaxLevels = 4096;

    // Levels of the package solved in sequence; also the index of the next level to play there.
    // Never decreases. Stored text may hold any value: readers clamp it (PlayerSave).
    int m_nMaxLevelReached = 0;
    bool m_bUnlocked = false;     // every package is open, so the game always writes true
    int m_nIDx = 0;               // the package index this entry belongs to
    std::vector<Levels> m_levels; // index = level index in the package

    // For reading JSON: no levels.
    LevelData() = default;
    // Stores both arguments and gives the entry one fresh Levels per level of the package at `id`
    // of the package list (none when the list has no such package).
    LevelData(int id, bool bUnlocked, const SavePackageList& packages);

    // Index: incoming; unlocked: OR; max level: the larger; levels element by element, growing the
    // own list to the incoming one's length. True when the max level reached rose.
    bool Merge(const LevelData& data);

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nMaxLevelReached", m_nMaxLevelReached);
        f("m_bUnlocked", m_bUnlocked);
        f("m_nIDx", m_nIDx);
        f("m_levels", m_levels);
    }
};
