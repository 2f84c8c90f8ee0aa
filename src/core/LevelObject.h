#pragma once

// One level: its formations, the connections between them and its recorded solution, plus the
// flags that make it a guided level, a hint-reward level or the level that introduces a ring type.
// Levels are authored solved (every ring at 0) and store each ring's scrambled start rotation.

#include <vector>

#include "core/ConnectionElement.h"
#include "core/RingTypes.h"
#include "core/SerializedMove.h"
#include "core/SerializedTileGroup.h"

class LevelObject {
public:
    int m_levelSaveVersion = 0;      // version of the editor that wrote the level (it writes 1); not read
    bool m_bHasHintsEnabled = false; // a guided level: hints on at load, with the pointing hand
    bool m_bHasHintReward = false;   // finishing it grants a hint reward
    // The ring type this level introduces (its tooltip is shown at start); eRingTypeTotal for none.
    RingTypes::eRingTypes m_introducesRing = RingTypes::eRingTypeTotal;
    int m_nID = 0;                            // the editor writes 0; not read
    std::vector<SerializedTileGroup> m_tiles; // the formations; position = formation index
    std::vector<ConnectionElement> m_connections;
    std::vector<SerializedMove> m_hints; // the recorded solution, in playing order

    LevelObject() = default;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_levelSaveVersion", m_levelSaveVersion);
        f("m_bHasHintsEnabled", m_bHasHintsEnabled);
        f("m_bHasHintReward", m_bHasHintReward);
        f("m_introducesRing", m_introducesRing);
        f("m_nID", m_nID);
        f("m_tiles", m_tiles);
        f("m_connections", m_connections);
        f("m_hints", m_hints);
    }
};
