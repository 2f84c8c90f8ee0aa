#pragma once

// Haptics for tests: counts the light impacts the game plays.

#include "platform/IHaptics.h"

class FakeHaptics : public IHaptics {
public:
    int m_nLightImpacts = 0;

    void LightImpact() override { ++m_nLightImpacts; }
};
