#pragma once

// One move of a level's recorded solution: which ring turns, from where to where, and which way.
// The hint model replays these in order.

#include "core/VelquorUtils.h"

class SerializedMove {
public:
    float m_fStartRotation = 0.0f; // the ring's rotation before the move, degrees in [0, 360)
    float m_fEndRotation = 0.0f;   // its rotation after the move
    // A second accepted end rotation; UNINITIALIZED_FLOAT when only m_fEndRotation counts.
    float m_fAlternativeEndRotation = VelquorUtils::UNINITIALIZED_FLOAT;
    int m_nFormationIdx = 0;          // index into LevelObject::m_tiles
    int m_nRingIdx = 0;               // ring slot 0..3 of that formation; names an existing slot
    bool m_bCounterClockwise = false; // the move turns counter-clockwise (the angle grows)

    SerializedMove() = default;
    SerializedMove(int nFormationIDx, int nRingIDx, float fStartRot, float fEndRotation,
                   float fAlternativeEndRotation, bool bCounterClockwise)
        : m_fStartRotation(fStartRot), m_fEndRotation(fEndRotation),
          m_fAlternativeEndRotation(fAlternativeEndRotation), m_nFormationIdx(nFormationIDx),
          m_nRingIdx(nRingIDx), m_bCounterClockwise(bCounterClockwise)
    {
    }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_fStartRotation", m_fStartRotation);
        f("m_fEndRotation", m_fEndRotation);
        f("m_fAlternativeEndRotation", m_fAlternativeEndRotation);
        f("m_nFormationIdx", m_nFormationIdx);
        f("m_nRingIdx", m_nRingIdx);
        f("m_bCounterClockwise", m_bCounterClockwise);
    }
};
