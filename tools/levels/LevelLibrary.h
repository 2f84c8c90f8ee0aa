#pragma once

// Every level the data folder ships, found the way the game finds them (package list index ->
// package lists -> package files), but read so that one broken level does not hide the others: a
// package the game's reader refuses is read again level by level, and each level that fails keeps
// the reader's message (which names the file, the level and the field, "m_hints[2].m_nRingIdx").
// A package named by two lists is read once.

#include <optional>
#include <string>
#include <vector>

#include "core/LevelObject.h"
#include "core/LevelObjectContainer.h"

class LevelLibrary {
public:
    struct Level {
        int nIndex = 0;  // position in the package
        int nNumber = 0; // global number (m_nStartLevelNo + index); 0 when unknown
        std::optional<LevelObject> level;
        std::string error; // why it could not be read
    };

    struct Package {
        std::string path;                            // relative to data/
        int nList = 0;                               // index of the first list that names it
        int nInList = 0;                             // its position in that list
        std::optional<LevelObjectContainer> package; // read whole by the game's reader
        std::string error;                           // the game reader's message when it refused the package
        std::vector<Level> levels;
    };

    std::vector<std::string> m_listPaths;  // in index order
    std::vector<std::string> m_listErrors; // per list; empty when it read
    std::string m_indexError;
    std::vector<Package> m_packages;

    // Reads through engine::Resources (its root is the data folder).
    static LevelLibrary Load();

    // Every level that was read, in order.
    int LevelCount() const;
    int ErrorCount() const;
};
