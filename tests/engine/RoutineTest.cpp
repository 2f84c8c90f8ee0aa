/*
 * Pins when a routine runs, in which frame each kind of wait ends, and what stops it. The fixture
 * steps a world at 0.1 s a frame, and its routines write "name@frame" into a journal, so an
 * expected list states both order and timing. A routine runs inside `StartRoutine` up to its first
 * wait; after that only `runtime.Step` moves it on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declaration order matters: each of the next three members is initialised from the one before
    // it.
    Runtime runtime{0.1f};
    World& world = runtime.GetWorld();
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;

    // The frame number at each step, so the timing of every wait is visible.
    void Mark(const std::string& what)
    {
        journal.push_back(what + "@" + std::to_string(world.GetTime().FrameCount()));
    }
};

} // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesInItsPhase)
{
    // The captures live in the lambda object and not in the coroutine, so the lambda has to stay
    // alive as long as its routine may be resumed. That is why it is a named local and not written
    // inside the call.
    auto routine = [this]() -> Routine {
        Mark("start");
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("end");
        co_await WaitForSeconds(0.25f);
        Mark("seconds");
    };
    host.StartRoutine(routine());
    // No frame has been stepped yet: "start" was written during `StartRoutine` itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0"}));
    runtime.Step(6);
    // 0.25 s at 0.1 s a frame: waiting from frame 1 it is due at frame 4 (t = 0.4 >= 0.35).
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0", "next@1", "end@1", "seconds@4"}));
}

TEST_F(RoutineTest, EvenAZeroWaitLastsUntilTheNextFrame)
{
    auto routine = [this]() -> Routine {
        co_await WaitForSeconds(0.0f);
        Mark("zero");
        co_await NextFrame();
        Mark("next");
    };
    // Moves to frame 1 first, so the routine starts between frames and its zero wait ends in frame
    // 2.
    runtime.Step();
    host.StartRoutine(routine());
    runtime.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero@2", "next@3"}));
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale)
{
    // Scaled time now stands still, while real time still grows by 0.1 s a step: 0.15 s is reached
    // in frame 2, at 0.2 s.
    world.GetTime().SetTimeScale(0.0f);
    auto scaled = [this]() -> Routine {
        co_await WaitForSeconds(0.15f);
        Mark("scaled");
    };
    auto real = [this]() -> Routine {
        co_await WaitForRealSeconds(0.15f);
        Mark("real");
    };
    host.StartRoutine(scaled());
    host.StartRoutine(real());
    runtime.Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"real@2"})) << "paused game time holds the scaled wait";
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn)
{
    auto inner = [this](int n) -> Routine {
        Mark("inner" + std::to_string(n));
        co_await NextFrame();
        Mark("inner-done" + std::to_string(n));
    };
    // Awaiting a routine runs it at once to its first wait. When inner 1 ends in frame 1, inner 2
    // starts in that same frame, and the caller likewise finishes in frame 2 together with inner
    // 2.
    auto outer = [this, inner]() -> Routine {
        co_await inner(1);
        co_await inner(2);
        Mark("outer-done");
    };
    host.StartRoutine(outer());
    runtime.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner1@0", "inner-done1@1", "inner2@1", "inner-done2@2",
                                                 "outer-done@2"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStopWithTheOwner)
{
    // Each slot gets one tick at the start and one per frame. Slot 0 is stopped after two frames:
    // 1 + 2 = 3. Slot 1 runs two frames more: 5. Slot 2 gets one further tick in the frame its
    // owner is destroyed: 6.
    int ticks[3] = {0, 0, 0};
    auto forever = [&ticks](int slot) -> Routine {
        for (;;) {
            ++ticks[slot];
            co_await NextFrame();
        }
    };
    RoutineHandle first = host.StartRoutine(forever(0));
    host.StartRoutine(forever(1));
    Host& other = world.CreateObject("other").AddComponent<Host>();
    RoutineHandle third = other.StartRoutine(forever(2));
    runtime.Step(2);
    EXPECT_TRUE(world.Routines().IsRunning(first));
    host.StopRoutine(first);
    EXPECT_FALSE(first) << "stopping clears the handle";
    runtime.Step(2);
    EXPECT_EQ(ticks[0], 3);
    EXPECT_EQ(ticks[1], 5);
    // Stops the routines of this component only; the one started by `other` goes on until its
    // object is destroyed.
    host.StopAllRoutines();
    world.Destroy(other.GetGameObject());
    runtime.Step(2);
    EXPECT_EQ(ticks[1], 5);
    EXPECT_EQ(ticks[2], 6) << "it runs in the frame its owner is destroyed, then stops";
    EXPECT_FALSE(world.Routines().IsRunning(third));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwner)
{
    RoutineHandle self;
    bool continuedAfterStop = false;
    auto stopper = [&]() -> Routine {
        // This wait is needed: the routine already runs inside `StartRoutine`, before `self` has
        // been assigned. One frame later the handle is valid.
        co_await NextFrame();
        // Stopping does not cut the routine off here. It runs on to its next wait and is not
        // resumed from there.
        host.StopRoutine(self);
        co_await NextFrame();
        continuedAfterStop = true;
    };
    self = host.StartRoutine(stopper());
    auto destroyer = [this]() -> Routine {
        co_await NextFrame();
        // Destroys the object that owns the very routine now running, which must likewise get no
        // further than its next wait.
        world.Destroy(object);
        co_await NextFrame();
        Mark("never");
    };
    host.StartRoutine(destroyer());
    runtime.Step(4);
    EXPECT_FALSE(continuedAfterStop);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds)
{
    LogCapture capture;
    auto thrower = []() -> Routine {
        co_await NextFrame();
        // Thrown while the routine is resumed inside `Step`. The exception must end the routine
        // and reach the log, but not leave `Step`.
        throw std::runtime_error("boom");
    };
    host.StartRoutine(thrower());
    runtime.Step(2);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyedComponentsStartNothing)
{
    bool ran = false;
    auto routine = [&]() -> Routine {
        // The first statement of the body, so a start of any kind would show, even one that never
        // reached a second frame.
        ran = true;
        co_return;
    };
    // Asks for a routine at the last moment a component can, while it is being destroyed.
    struct StartsInOnDestroy : Component {
        std::function<Routine()> make;
        void OnDestroy() override { StartRoutine(make()); }
    };
    auto& dying = world.CreateObject("dying").AddComponent<StartsInOnDestroy>();
    dying.make = routine;
    world.Destroy(dying.GetGameObject());
    runtime.Step();
    EXPECT_FALSE(ran);
}
