#pragma once

#include "engine/Component.h"

// Gives a ring slot its pick radius: the formation hands a press to the ring whose radius is
// nearest the press distance.
class GameRingInputHandler : public engine::Component {
public:
    // Half the width of the slot's own rectangle, in the formation's canvas units; taken when the
    // component is added, so the slot must have its size by then.
    float m_distance = 0.0f;

    float GetRingRadius() const { return m_distance; }

protected:
    void Awake() override;
};
