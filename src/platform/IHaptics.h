#pragma once

// The phone's vibration motor, for the small tick a ring gives when it passes a place where it
// locks. Main thread. A device without one ignores the calls.

class IHaptics {
public:
    virtual ~IHaptics() = default;

    // One light, short tap: the system's standard light impact. Returns at once.
    virtual void LightImpact() = 0;
};
