#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// One cut (notch) in a ring: a transform that wraps the ring's picture and is turned to the cut's
// angle. The factory builds it around the ring (several cuts nest, each new one inside the previous
// one), so turning the ring slot turns every cut with it. Each cut wrapping a picture makes one gap
// in it, c_fGapDegrees wide and centred on the cut's up direction (its local +y); the picture's
// Image carries the gaps as data (ShowGaps) for the front end to draw.
class GameRingCut : public engine::Component {
public:
    // Width of the gap a cut makes, degrees: (1 - fill) x 360 with the shipped fill.
    static constexpr float c_fGapDegrees = 18.0f;

    // Both turn the cut by fZRotation degrees (counter-clockwise) about its own Z axis, relative to
    // where it stands, and with it what it wraps. The factory calls the first while building,
    // before the cut wraps its picture; the editor may call the second, which then writes the
    // picture's gaps again (the gaps of the cuts outside this one move on the picture).
    void InitializeWithRotation(float fZRotation);
    void RotateTo(float fZRotation);

    // The cut's world Z angle in degrees, in [0, 360) (a hair short of a full turn reads near 0).
    float GetRotation() const;

    // Writes the gaps of the cuts wrapping `picture` (its parents, innermost first, as far as they
    // are cuts) into the picture's Image, in the picture's own frame; none when no cut wraps it.
    // The cuts and the picture turn together, so the gaps hold until a cut is added or turned:
    // GameRing calls it when it builds or adds its cuts, HintRing when it builds its copy's, and
    // RotateTo after turning. Does nothing for an object without an Image.
    static void ShowGaps(engine::GameObject& picture);

private:
    // The picture this cut wraps, through the cuts nested inside it; null while it wraps none.
    engine::GameObject* WrappedPicture() const;
};
