#pragma once

// Levels, packages and package lists as JSON files under data/ (layout in data/README.md): the
// writer puts every stored field in the order of the data model, and the reader refuses a file the
// board could not play, with one message that names the file, the level and the field:
//
//   packages/starter/package_01.json: level 3 (m_levelObjects[2]): m_connections[0].m_endID: 5 is
//   not a formation index (the level has 2 formations)
//
// What the reader insists on, beyond well-formed JSON of the right types:
// - every formation has exactly four ring slots (m_tileArray);
// - connection ends (m_startID, m_endID) and hint formations (m_nFormationIdx) index m_tiles, and a
//   connection joins two different formations; a hint's m_nRingIdx is 0..3 and names a slot that
//   holds a ring;
// - an existing ring's m_type is 0..6, m_introducesRing is 0..7, a ring has at most
//   c_nMaxCutsPerRing cuts;
// - rotations (m_fRotation, the hints' angles) lie within one turn either way, centres within
//   c_fMaxCoordinate of the board's centre, star scales in 0..c_fMaxStarScale;
// - a package's numbers match its levels: m_nEndLevelNo - m_nStartLevelNo + 1 levels, from 1 on;
//   colour channels lie in 0..1.
// A broken level rejects its whole package; a broken package is left out of its list (logged).
// Nothing here throws or trusts the text: any input gives a result or a message.

#include <string>
#include <string_view>
#include <vector>

#include "core/LevelObject.h"
#include "core/LevelObjectContainer.h"
#include "core/PackageObjectContainer.h"

class LevelJson {
public:
    // The index of package lists (its order is m_nCurrentPackageContainer's), relative to data/.
    static constexpr const char* c_strPackageListsPath = "packages/package_lists.json";

    static constexpr int c_nMaxCutsPerRing = 20;         // 18-degree gaps: 20 fill a ring
    static constexpr float c_fMaxCoordinate = 100000.0f; // board canvas units
    static constexpr float c_fMaxStarScale = 10.0f;

    // --- Writing (readable text, members in data-model order) --------------------------------
    static std::string WriteLevel(const LevelObject& level);
    static std::string WritePackage(const LevelObjectContainer& package);
    // A package list: {"m_packages": [paths of package files, relative to data/]}.
    static std::string WritePackageList(const std::vector<std::string>& packagePaths);
    // The index: {"m_packageLists": [paths of package list files, relative to data/]}.
    static std::string WritePackageListIndex(const std::vector<std::string>& listPaths);

    // --- Reading text ------------------------------------------------------------------------
    // Each returns true and fills `out`, or returns false, leaves `out` as it was and puts the
    // message in `error`. `fileName` only names the file in messages.
    static bool ReadLevel(std::string_view text, std::string_view fileName, LevelObject& out,
                          std::string& error);
    // Also recounts the package's hint rewards (OnEnable).
    static bool ReadPackage(std::string_view text, std::string_view fileName, LevelObjectContainer& out,
                            std::string& error);
    // A package list: the package files it names (relative to data/), in order.
    static bool ReadPackageList(std::string_view text, std::string_view fileName,
                                std::vector<std::string>& out, std::string& error);
    // The index: the package list files it names, in order.
    static bool ReadPackageListIndex(std::string_view text, std::string_view fileName,
                                     std::vector<std::string>& out, std::string& error);

    // The checks above on a level already in memory (the editor's, a generator's): an empty string,
    // or "<field path>: <what is wrong>".
    static std::string CheckLevel(const LevelObject& level);

    // --- Loading from the data folder (engine::Resources; errors are logged) -----------------
    static bool LoadPackage(std::string_view relativePath, LevelObjectContainer& out);
    // Every package the list names that loads; false when the list or any package failed.
    static bool LoadPackageList(std::string_view relativePath, PackageObjectContainer& out);
    // Every package list of the index, in order. A list that cannot be read stays in its place as
    // an empty list, so the indices of the others do not move.
    static std::vector<PackageObjectContainer>
    LoadPackageLists(std::string_view indexPath = c_strPackageListsPath);
};
