#pragma once

// Haptics on a desktop computer, which has no vibration motor to drive: the taps are counted (the
// count shows how often a ring passed a lock) and the first is logged, so a run's log tells that
// the game asked for them without a line per tap. Main thread.

#include "platform/IHaptics.h"

class DesktopHaptics : public IHaptics {
public:
    // Light impacts asked for so far in this run.
    int GetLightImpactCount() const { return m_nLightImpacts; }

    void LightImpact() override;

private:
    int m_nLightImpacts = 0;
};
