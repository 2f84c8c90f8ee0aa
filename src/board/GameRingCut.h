#pragma once

#include "engine/Component.h"

// One cut (notch) in a ring: a transform that wraps the ring's picture and is turned to the cut's
// angle. The factory builds it around the ring (several cuts nest, each new one inside the previous
// one), so turning the ring slot turns every cut with it.
class GameRingCut : public engine::Component {
public:
    // Both turn the cut by fZRotation degrees (counter-clockwise) about its own Z axis, relative to
    // where it stands. The factory calls the first while building; the editor may call the second.
    void InitializeWithRotation(float fZRotation);
    void RotateTo(float fZRotation);

    // The cut's world Z angle in degrees, in [0, 360) (a hair short of a full turn reads near 0).
    float GetRotation() const;
};
