#pragma once

// Runs routines for plain objects that cannot run them themselves (the remote configuration's
// fetch, for one), and raises `SlowUpdateEvent` about once a second for listeners that need a slow
// tick. Its routines stop when it is destroyed.
//
// There is one runner per world, and the slow-update time and notice are per world too: a world's
// runner waits its own world's `SlowUpdateTime` and raises its own world's `SlowUpdateEvent`.
// Components reach them with `.In(GetWorld())`; code without a world of its own names them as
// before (`RoutineRunner::SlowUpdateEvent->Add(...)`) and gets the current world's.

#include "engine/Callback.h"
#include "engine/Singleton.h"
#include "engine/WorldLocal.h"

namespace engine {

class RoutineRunner : public Singleton<RoutineRunner> {
public:
    // Seconds between two slow updates, read anew before every wait.
    static inline WorldLocal<float> SlowUpdateTime{1.0f};
    // Raised every `SlowUpdateTime` seconds of game time while anything is registered.
    static inline WorldLocal<Multicast<>> SlowUpdateEvent;

    // Runs `routine` on the runner of `world` (or of the current world); an empty handle (and a log
    // line) when there is none.
    static RoutineHandle StartRoutine(World& world, Routine routine);
    static RoutineHandle StartRoutine(Routine routine);
    // Stops a routine started on the runner of `world` (or of the current world): handles are only
    // meaningful in the world that gave them out. Empties the handle.
    static void StopRoutine(World& world, RoutineHandle& handle);
    static void StopRoutine(RoutineHandle& handle);

    void Start() override;

private:
    Routine SlowUpdateLoop();
};

} // namespace engine
