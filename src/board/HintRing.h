#pragma once

#include <vector>

#include "core/RingTypes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// A copy of one ring slot that shows the move a hint asks for: while active it sweeps from the
// move's start angle to its end angle, rests, jumps back, and again, until deactivated. It stands in
// for the real ring picture, which the formation hides meanwhile. Hidden on the template; one per
// slot of a formation.
class HintRing : public engine::Component {
public:
    // The picture that carries the ring image and its cuts (a child of this object).
    engine::WeakRef<engine::GameObject> m_actualRing;
    // The slot's size (set on the formation template).
    RingTypes::eRingSize m_eSize = RingTypes::eRingBig;

    // Seconds: the rest before each sweep and the rest on the move's end after it.
    static constexpr float c_fRestBeforeSweep = 0.5f;
    static constexpr float c_fRestAtEnd = 0.6f;

    // Looks like the slot's ring: turned to fInitialRotation (degrees), the normal picture of
    // (m_eSize, type) tinted with the type's colour, one cut per stored angle as the real ring has.
    void Initialize(RingTypes::eRingTypes type, const std::vector<float>& fCutRotation,
                    float fInitialRotation);
    // Shows the hint ring at fFromRot and sweeps it to fToRotation (degrees in [0, 360)) the move's
    // way (counter-clockwise when bCounterClockWise), by less than a full turn, over
    // HINT_DURATION_FLOAT, over and over. A second Activate without Deactivate starts a second
    // sweep beside the first.
    void Activate(float fFromRot, float fToRotation, bool bCounterClockWise);
    // Hides the hint ring and stops its sweeps.
    void Deactivate();

private:
    // Moves fFrom or fTo by a full turn so the sweep goes the move's way by less than a full turn.
    static void MakeSweepGoTheMovesWay(float& fFrom, float& fTo, bool bCounterClockWise);
    engine::Routine RotateLoop(float fFromRot, float fInc);

    engine::RoutineHandle m_rotateLoop; // the latest sweep routine while it runs
};
