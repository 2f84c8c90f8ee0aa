/*
 * Lets code without a component start and stop routines by forwarding static calls to the single
 * instance, which also runs an endless slow tick.
 */
#include "engine/RoutineRunner.h"

namespace engine {

RoutineHandle RoutineRunner::StartRoutine(Routine routine)
{
    RoutineRunner* runner = Instance();
    if (!runner) return {};
    return runner->Component::StartRoutine(std::move(routine));
}

void RoutineRunner::StopRoutine(RoutineHandle& handle)
{
    if (RoutineRunner* runner = Instance()) runner->Component::StopRoutine(handle);
    // Cleared even without an instance, so the caller keeps no stale id.
    handle = {};
}

void RoutineRunner::Start()
{
    SetUpdateEnabled(false); // everything it does runs in routines
    Component::StartRoutine(SlowUpdateLoop());
}

Routine RoutineRunner::SlowUpdateLoop()
{
    for (;;) {
        co_await WaitForSeconds(SlowUpdateTime);
        if (!SlowUpdateEvent.IsEmpty()) SlowUpdateEvent.Invoke();
    }
}

} // namespace engine
