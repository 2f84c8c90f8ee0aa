/*
 * Forwards routine starts and stops from code outside any component to the runner that Instance
 * finds, and drives a repeating slow tick. Start launches SlowUpdateLoop, which alternates a timed
 * wait with raising the world's event.
 */
#include "engine/RoutineRunner.h"

namespace engine {

RoutineHandle RoutineRunner::StartRoutine(World& world, Routine routine)
{
    RoutineRunner* runner = Instance(world);
    if (!runner) return {};
    // The Component:: prefix matters: unqualified, the name would find the static overloads of
    // this class and call back into itself without end.
    return runner->Component::StartRoutine(std::move(routine));
}

RoutineHandle RoutineRunner::StartRoutine(Routine routine)
{
    RoutineRunner* runner = Instance();
    if (!runner) return {};
    return runner->Component::StartRoutine(std::move(routine));
}

void RoutineRunner::StopRoutine(World& world, RoutineHandle& handle)
{
    if (RoutineRunner* runner = Instance(world)) runner->Component::StopRoutine(handle);
    // The handle is emptied even when no runner was found.
    handle = {};
}

void RoutineRunner::StopRoutine(RoutineHandle& handle)
{
    if (RoutineRunner* runner = Instance()) runner->Component::StopRoutine(handle);
    handle = {};
}

void RoutineRunner::Start()
{
    SetUpdateEnabled(false); // everything it does runs in routines
    Component::StartRoutine(SlowUpdateLoop());
}

Routine RoutineRunner::SlowUpdateLoop()
{
    World& world = GetWorld();
    for (;;) {
        co_await WaitForSeconds(SlowUpdateTime.In(world));
        Multicast<>& slowUpdate = SlowUpdateEvent.In(world);
        if (!slowUpdate.IsEmpty()) slowUpdate.Invoke();
    }
}

} // namespace engine
