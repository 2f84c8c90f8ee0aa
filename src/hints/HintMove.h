#pragma once

#include "core/VelquorUtils.h"

// One ring move: a step of a level's recorded solution, or a move the player made. Angles are
// degrees, counter-clockwise, as the ring's rotation reads back ([0, 360)).
class HintMove {
public:
    HintMove() = default;
    HintMove(int nRingFormationNo, int nRingNo, float fStartRotation, float fEndRotation, float fEndRotation2,
             bool bCounterClockwise)
        : m_nRingFormationNo(nRingFormationNo), m_nRingNo(nRingNo), m_fStartRotation(fStartRotation),
          m_fEndRotation(fEndRotation), m_fEndRotation2(fEndRotation2), m_bCounterClockwise(bCounterClockwise)
    {
    }

    int m_nRingFormationNo = 0; // position of the formation in the board's formation list
    int m_nRingNo = 0;          // ring slot inside that formation, 0 (outermost) to 3
    float m_fStartRotation = 0.0f;
    float m_fEndRotation = 0.0f;
    // A second end rotation that also completes the step; a player's move carries the "never set"
    // marker here.
    float m_fEndRotation2 = VelquorUtils::UNINITIALIZED_FLOAT;
    bool m_bCounterClockwise = false; // the ring turns with a growing angle
};
