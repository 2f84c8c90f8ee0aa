#pragma once

// Runs routines for plain objects that cannot run them themselves (the remote configuration's
// fetch, for one), and raises `SlowUpdateEvent` about once a second for listeners that need a slow
// tick. Its routines stop when it is destroyed.

#include "engine/Callback.h"
#include "engine/Singleton.h"

namespace engine {

class RoutineRunner : public Singleton<RoutineRunner> {
public:
    // Seconds between two slow updates, read anew before every wait.
    static inline float SlowUpdateTime = 1.0f;
    // Raised every `SlowUpdateTime` seconds of game time while anything is registered.
    static inline Multicast<> SlowUpdateEvent;

    // Runs `routine` on the instance; an empty handle (and a log line) when there is none.
    static RoutineHandle StartRoutine(Routine routine);
    static void StopRoutine(RoutineHandle& handle);

    void Start() override;

private:
    Routine SlowUpdateLoop();
};

} // namespace engine
