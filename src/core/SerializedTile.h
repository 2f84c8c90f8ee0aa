#pragma once

// One ring slot of a formation as a level stores it: whether the slot holds a ring, the ring's type,
// its scrambled start rotation and its cuts.

#include <cstdint>
#include <utility>
#include <vector>

class SerializedTile {
public:
    // The ring's starting rotation, degrees; the ring is solved at 0 (or 180 when its cuts pair up
    // across the centre).
    float m_fRotation = 0.0f;
    // Each cut as its world angle in degrees while the ring stands at m_fRotation, without the
    // fill offset the loader adds (GameConfig::s_fCutRotateRatio).
    std::vector<float> m_cuts;
    // The slot holds a ring; a slot without one is hidden.
    bool m_bExists = false;
    // The ring's GameRing::eRingTypes value, 0..6 for an existing slot.
    std::uint8_t m_type = 0;
    // 1 when the ring is marked as turning clockwise, else 0; carried into the ring, read by no rule.
    std::uint8_t m_bRotateClockWise = 0;

    SerializedTile() = default;
    SerializedTile(std::uint8_t type, bool bExists, float fRotation, bool bRotateClockWise,
                   std::vector<float> cuts)
        : m_fRotation(fRotation), m_cuts(std::move(cuts)), m_bExists(bExists), m_type(type),
          m_bRotateClockWise(bRotateClockWise ? 1 : 0)
    {
    }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_fRotation", m_fRotation);
        f("m_cuts", m_cuts);
        f("m_bExists", m_bExists);
        f("m_type", m_type);
        f("m_bRotateClockWise", m_bRotateClockWise);
    }
};
