/*
 * Follows a runner object from its periodic event to its destruction, which must end its routines.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/RoutineRunner.h"

using namespace engine;

TEST(RoutineRunner, RaisesTheSlowUpdateWhileListenedToAndStopsWithItsObject)
{
    Runtime runtime(0.25f);
    World& world = runtime.GetWorld();
    RoutineRunner& runner = world.CreateObject("runner").AddComponent<RoutineRunner>();
    RoutineRunner::SetInstance(&runner);
    int slow = 0;
    const ListenerId id = RoutineRunner::SlowUpdateEvent.Add([&] { ++slow; });
    // With one-second waits from t = 0.25 the event comes at 1.25 and 2.25, frames 5 and 9.
    runtime.Step(9); // 2.25 s, started in frame 1
    EXPECT_EQ(slow, 2);

    RoutineRunner::SlowUpdateTime = 0.5f; // read anew before the next wait
    runtime.Step(8);
    EXPECT_GE(slow, 5);

    int ran = 0;
    auto plain = [&]() -> Routine {
        for (;;) {
            ++ran;
            co_await NextFrame();
        }
    };
    RoutineRunner::StartRoutine(plain());
    world.Destroy(runner.GetGameObject());
    // The start ran it once, and the frame that carries out the destruction runs it once more.
    runtime.Step(3);
    EXPECT_EQ(ran, 2) << "routines stop with the runner";
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    RoutineRunner::SlowUpdateEvent.Remove(id);
    RoutineRunner::SlowUpdateTime = 1.0f;
}
