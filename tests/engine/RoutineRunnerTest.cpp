#include <gtest/gtest.h>

#include "engine/RoutineRunner.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// A routine that counts the frames it runs in.
Routine CountFrames(int& frames)
{
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

} // namespace

TEST(RoutineRunner, RaisesTheSlowUpdateWhileListenedToAndStopsWithItsObject)
{
    Runtime runtime(0.25f);
    World& world = runtime.GetWorld();
    RoutineRunner& runner = world.CreateObject("runner").AddComponent<RoutineRunner>();
    RoutineRunner::SetInstance(&runner);
    int slow = 0;
    RoutineRunner::SlowUpdateEvent->Add([&] { ++slow; });
    runtime.Step(9); // 2.25 s, started in frame 1
    EXPECT_EQ(slow, 2);

    RoutineRunner::SlowUpdateTime = 0.5f; // read anew before the next wait
    runtime.Step(8);
    EXPECT_GE(slow, 5);

    int ran = 0;
    RoutineRunner::StartRoutine(CountFrames(ran));
    world.Destroy(runner.GetGameObject());
    runtime.Step(3);
    EXPECT_EQ(ran, 2) << "routines stop with the runner";
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// Two games in one process, stepped in turn: each world has its own runner, slow-update time and
// listeners, whether they are reached through the world or through the world being stepped.
TEST(RoutineRunner, TwoWorldsSteppedInTurnEachTickTheirOwnSlowUpdate)
{
    Runtime first(0.25f);
    Runtime second(0.25f);
    RoutineRunner& firstRunner = first.GetWorld().CreateObject("runner").AddComponent<RoutineRunner>();
    RoutineRunner& secondRunner = second.GetWorld().CreateObject("runner").AddComponent<RoutineRunner>();
    int nFirst = 0;
    int nSecond = 0;
    RoutineRunner::SlowUpdateEvent.In(first.GetWorld()).Add([&] { ++nFirst; });
    first.GetWorld().MakeCurrent();
    RoutineRunner::SlowUpdateTime = 0.5f;
    second.GetWorld().MakeCurrent();
    RoutineRunner::SlowUpdateEvent->Add([&] { ++nSecond; });

    for (int i = 0; i < 9; ++i) { // 2.25 s each, both runners started in frame 1
        first.Step();
        EXPECT_EQ(RoutineRunner::Instance(), &firstRunner);
        second.Step();
        EXPECT_EQ(RoutineRunner::Instance(), &secondRunner);
    }
    EXPECT_EQ(nFirst, 4) << "every 0.5 s, the time set in the first world";
    EXPECT_EQ(nSecond, 2) << "every second, untouched by the first world's time";
    EXPECT_EQ(RoutineRunner::SlowUpdateTime.In(second.GetWorld()), 1.0f);
    EXPECT_EQ(RoutineRunner::SlowUpdateEvent.In(first.GetWorld()).Count(), 1u);
}

// Routine handles are numbered per world, so the same number names a routine in each; stopping
// one world's routine through its own runner leaves the other world's running, whichever world
// is current.
TEST(RoutineRunner, StoppingARoutineOfOneWorldLeavesTheOtherWorldsRunning)
{
    Runtime first;
    Runtime second;
    first.GetWorld().CreateObject("runner").AddComponent<RoutineRunner>();
    second.GetWorld().CreateObject("runner").AddComponent<RoutineRunner>();
    first.Step();
    second.Step();

    int nFirst = 0;
    int nSecond = 0;
    RoutineHandle inFirst = RoutineRunner::StartRoutine(first.GetWorld(), CountFrames(nFirst));
    RoutineHandle inSecond = RoutineRunner::StartRoutine(second.GetWorld(), CountFrames(nSecond));
    ASSERT_TRUE(inFirst);
    ASSERT_EQ(inFirst, inSecond) << "the fault needs two routines of one number";

    RoutineRunner::StopRoutine(first.GetWorld(), inFirst); // the second world is current
    EXPECT_FALSE(inFirst);
    first.Step(3);
    second.Step(3);
    EXPECT_EQ(nFirst, 1);
    EXPECT_EQ(nSecond, 4);
    EXPECT_TRUE(second.GetWorld().Routines().IsRunning(inSecond));
}
