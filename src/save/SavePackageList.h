#pragma once

// What the save needs to know of the active package list: how many packages it holds and how many
// levels each has (a package's m_nEndLevelNo - m_nStartLevelNo + 1). The start-up code builds it
// from the package list; the save keeps a copy, so it never reaches into the board's data.

#include <vector>

class SavePackageList {
public:
    SavePackageList() = default;
    // One entry per package, in package order: its number of levels (a negative count reads as 0).
    explicit SavePackageList(std::vector<int> levelCounts) : m_levelCounts(std::move(levelCounts)) {}

    int GetPackageCount() const { return static_cast<int>(m_levelCounts.size()); }
    // Levels of the package at that index; 0 for an index outside the list.
    int GetLevelCount(int nPackage) const
    {
        if (nPackage < 0 || nPackage >= GetPackageCount()) return 0;
        const int count = m_levelCounts[static_cast<std::size_t>(nPackage)];
        return count > 0 ? count : 0;
    }
    bool IsEmpty() const { return m_levelCounts.empty(); }

private:
    std::vector<int> m_levelCounts;
};
