#pragma once

// One formation as a level stores it: its index, its centre on the board, its four ring slots and
// the scale of its star.

#include <array>

#include "core/SerializedTile.h"
#include "engine/Math.h"

class SerializedTileGroup {
public:
    // Slots per formation; entry i is ring slot i of the formation template, outermost (0) first.
    static constexpr int c_nNoOfSlots = 4;

    // The formation's index; equals the group's position in LevelObject::m_tiles.
    int m_nID = 0;
    // The formation's centre, board canvas units, as an offset from the board root's centre.
    engine::Vec2 m_centerPosition;
    // Always four entries (the type sees to it); an empty entry has m_bExists false.
    std::array<SerializedTile, c_nNoOfSlots> m_tileArray{};
    // Scale of the star at the centre; the editor draws 0.5..2; 0 is read as 1 by the star.
    float m_fStarScale = 1.0f;

    SerializedTileGroup() = default;
    // The four tiles start empty.
    SerializedTileGroup(int id, engine::Vec2 centerPosition, float fStarScale)
        : m_nID(id), m_centerPosition(centerPosition), m_fStarScale(fStarScale)
    {
    }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nID", m_nID);
        f("m_centerPosition", m_centerPosition);
        f("m_tileArray", m_tileArray);
        f("m_fStarScale", m_fStarScale);
    }
};
