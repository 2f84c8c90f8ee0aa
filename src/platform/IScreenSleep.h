#pragma once

// Whether the screen may dim and sleep while the game runs. A rewarded video keeps it awake while
// it plays. Main thread.

class IScreenSleep {
public:
    virtual ~IScreenSleep() = default;

    // True: the screen stays on until switched back. False: the system's own setting applies
    // again (the state at launch).
    virtual void SetNeverSleep(bool neverSleep) = 0;
};
