/*
 * Builds timelines out of tweens, pauses and callbacks, steps a runtime through them and compares
 * positions and callback order at chosen frames. The helpers make linear tweens, so a value
 * follows directly from the frame number: 15 frames are a quarter of a second and half of a 0.5 s
 * tween. First come placement and start values, then misuse, the loop types, early endings,
 * nesting and time scaling. Callbacks write to one shared log, whose order is part of what is
 * checked.
 */
#include "engine/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"

namespace engine {
namespace {

// 60 frames a second. Tweens here are linear unless a test says otherwise, so values are easy to
// predict.
class SequenceTest : public ::testing::Test {
protected:
    Tween MoveX(GameObject& object, float x, float seconds)
    {
        return Tweens::MoveX(object, x, seconds).SetEase(Ease::Linear);
    }
    Tween MoveY(GameObject& object, float y, float seconds)
    {
        return Tweens::MoveY(object, y, seconds).SetEase(Ease::Linear);
    }
    // The text is copied into the callback, because it is called frames after this function has
    // returned.
    std::function<void()> Note(std::string what)
    {
        return [this, what] { log.push_back(what); };
    }
    static float X(const GameObject& object) { return object.Transform().GetAnchoredPosition().x; }
    static float Y(const GameObject& object) { return object.Transform().GetAnchoredPosition().y; }

    Runtime runtime;
    World& world = runtime.GetWorld();
    // Both objects start at (0, 0), which the expected values below rely on.
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendPlaysOneAfterAnother)
{
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(MoveX(a, 100.0f, 0.5f))
                                  .Append(MoveX(b, 100.0f, 0.5f))
                                  .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    runtime.Step(15);
    EXPECT_NEAR(X(a), 50.0f, 0.01f);
    EXPECT_EQ(X(b), 0.0f);
    // Frame 45 is 0.75 s: the first tween is over and the second is 0.25 s into its own half
    // second.
    runtime.Step(30);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_NEAR(X(b), 50.0f, 0.01f);
    // Frame 59 is one short of the full second, so completion must not have been reported yet.
    runtime.Step(14);
    EXPECT_TRUE(log.empty());
    runtime.Step();
    EXPECT_EQ(X(b), 100.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceSteps)
{
    // Join starts with the tween added last; Insert at a time; Prepend pushes everything later.
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(MoveX(a, 100.0f, 0.5f))
                                  .Join(MoveY(a, 100.0f, 0.25f))
                                  .Insert(0.25f, MoveX(b, 100.0f, 0.5f))
                                  .Prepend(MoveY(b, 50.0f, 0.5f));
    // Before the Prepend the last step ends at 0.25 + 0.5 = 0.75 s. The Prepend moves everything
    // by 0.5 s, which gives 1.25 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    runtime.Step(30); // the prepended step alone
    EXPECT_EQ(Y(b), 50.0f);
    EXPECT_NEAR(X(a), 0.0f, 0.01f);
    runtime.Step(15); // 0.25 s into the rest: Append and Join halfway and done
    EXPECT_NEAR(X(a), 50.0f, 0.01f);
    EXPECT_EQ(Y(a), 100.0f);
    EXPECT_NEAR(X(b), 0.0f, 0.01f);
    // Now at 1.0 s. The inserted tween runs from 0.75 to 1.25 s after the shift, so it is halfway.
    runtime.Step(15);
    EXPECT_NEAR(X(b), 50.0f, 0.01f);
    runtime.Step(15);
    EXPECT_EQ(X(b), 100.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksKeepTheirOrderAndTimes)
{
    Tweens::NewSequence()
        .AppendCallback(Note("start"))
        .Append(MoveX(a, 100.0f, 0.5f).OnComplete(Note("moved")))
        .AppendCallback(Note("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after pause"))
        .InsertCallback(0.25f, Note("quarter"))
        .PrependInterval(0.25f)
        .OnComplete(Note("done"));
    // The final times are 0.25 s for "start", 0.5 for "quarter", 0.75 for "moved" and "after
    // move", and 1.25 for "after pause". These are frames 15, 30, 45 and 75.
    runtime.Step();
    EXPECT_TRUE(log.empty()); // everything is a quarter of a second later
    runtime.Step(14);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    runtime.Step(15);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter"}));
    runtime.Step(15);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter", "moved", "after move"}));
    runtime.Step(29);
    EXPECT_EQ(log.size(), 4u);
    // Frame 75 reaches the last callback and the end of the timeline together; the step's own
    // callback comes before the sequence's OnComplete.
    runtime.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "quarter", "moved", "after move", "after pause", "done"}));
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenTheSequenceReachesIt)
{
    Tweens::NewSequence()
        .Append(MoveX(a, 100.0f, 0.5f))
        .AppendInterval(0.5f)
        .Append(MoveX(a, 0.0f, 0.5f)) // from wherever the first one left it
        .Append(Tweens::MoveBy(a, {10.0f, 0.0f}, 0.5f).SetEase(Ease::Linear));
    runtime.Step(45);
    a.Transform().SetAnchoredPosition({200.0f, 0.0f}); // moved by someone else during the interval
    runtime.Step(30);                                  // halfway from 200 to 0
    // A start value taken before the interval would be 100 and would give 50 here.
    EXPECT_NEAR(X(a), 100.0f, 0.01f);
    runtime.Step(45);
    // The relative move also reads its start late: it begins at the 0 left by the tween before it
    // and adds 10.
    EXPECT_EQ(X(a), 10.0f);
}

TEST_F(SequenceTest, TweensGivenToASequenceNoLongerRunOnTheirOwn)
{
    const Tween inner = MoveX(a, 100.0f, 0.5f);
    const Sequence sequence = Tweens::NewSequence().Append(inner).SetDelay(1.0f);
    // On its own the tween would be finished after these 30 frames. Inside the sequence it also
    // waits out the one-second delay, and so ends at frame 90.
    runtime.Step(30);
    EXPECT_EQ(X(a), 0.0f);
    EXPECT_TRUE(inner.IsActive());
    runtime.Step(60);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_FALSE(inner.IsActive()); // ended with its sequence
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored)
{
    LogCapture capture;
    const Tween started = MoveX(a, 100.0f, 1.0f);
    // One frame is enough for a tween to count as started, after which a sequence no longer takes
    // it.
    runtime.Step();
    const Sequence sequence = Tweens::NewSequence();
    sequence.Append(started);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "has started"));
    // A refused tween adds no time to the timeline.
    EXPECT_EQ(sequence.Duration(), 0.0f);

    const Tween fresh = MoveY(a, 100.0f, 0.5f);
    sequence.Append(fresh);
    // The second sequence is refused the tween, which stays with the first.
    Tweens::NewSequence().Append(fresh);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already belongs"));
    sequence.Append(sequence);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "itself"));
    // Once a tween is inside a sequence its delay and loops cannot change. Had they been accepted,
    // the duration checked below would not be 0.5 s.
    fresh.SetDelay(3.0f).SetLoops(4);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fixed"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);

    // This frame starts the sequence, and from then on nothing can be added to it. The interval is
    // refused as well as the tween, so the duration stays the same.
    runtime.Step();
    sequence.AppendInterval(1.0f).Append(MoveX(b, 1.0f, 1.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "before it starts"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    runtime.Step(60);
    EXPECT_EQ(X(a), 100.0f); // refused tweens run on their own
    EXPECT_EQ(Y(a), 100.0f);
    EXPECT_EQ(X(b), 1.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheCapturedStartValues)
{
    int completed = 0;
    a.Transform().SetAnchoredPosition({10.0f, 0.0f});
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(MoveX(a, 100.0f, 0.5f))
                                  .Append(MoveX(a, 50.0f, 0.5f))
                                  .AppendCallback(Note("lap"))
                                  .SetLoops(3)
                                  .OnComplete([&] { ++completed; });
    // Passing true counts the loops: three laps of one second.
    EXPECT_FLOAT_EQ(sequence.Duration(true), 3.0f);
    runtime.Step(45);
    // Halfway from 100 to 50 in the second tween.
    EXPECT_NEAR(X(a), 75.0f, 0.01f);
    runtime.Step(30); // the second loop starts again from 10, not from 50
    // Frame 75 is 0.25 s into the second lap, halfway from 10 to 100. A start from 50 would give
    // 75.
    EXPECT_NEAR(X(a), 55.0f, 0.01f);
    EXPECT_EQ(sequence.CompletedLoops(), 1);
    EXPECT_EQ(log.size(), 1u);
    runtime.Step(30); // and the second tween from 100 again
    EXPECT_NEAR(X(a), 75.0f, 0.01f);
    // Frame 180 ends the third lap. The lap callback has run three times, while OnComplete runs
    // once for the whole sequence.
    runtime.Step(75);
    EXPECT_EQ(X(a), 50.0f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AnEndlessSequenceWithAPunchReturnsToTheStartEveryLoop)
{
    a.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    int laps = 0;
    const Sequence pulse = Tweens::NewSequence()
                               .Append(Tweens::PunchScale(a, {0.2f, 0.2f, 0.2f}, 0.5f, 1, 0.0f))
                               .AppendInterval(0.5f)
                               .AppendCallback([&] { ++laps; })
                               .SetLoops(-1);
    // A lap is 60 frames: 30 for the punch and 30 for the pause. The checks fall in the middle of
    // each.
    for (int lap = 0; lap < 10; ++lap) {
        runtime.Step(15);
        EXPECT_GT(a.Transform().GetLocalScale().x, 1.1f) << "lap " << lap;
        runtime.Step(30); // in the interval: exactly back
        // The comparison is exact, so even a small rounding remainder left by the punch would fail
        // it.
        EXPECT_EQ(a.Transform().GetLocalScale(), (Vec3{1.0f, 1.0f, 1.0f})) << "lap " << lap;
        runtime.Step(15);
    }
    // The callback stands at the end of the timeline, so it has run in the last frame of each of
    // the ten laps.
    EXPECT_EQ(laps, 10);
    // Endless loops never complete by themselves; only the Kill below ends them.
    EXPECT_TRUE(pulse.IsActive());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards)
{
    Tweens::NewSequence()
        .Append(MoveX(a, 100.0f, 0.5f))
        .AppendCallback(Note("middle"))
        .Append(MoveY(a, 100.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    runtime.Step(45);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_NEAR(Y(a), 50.0f, 0.01f);
    // Frame 75 is 1.25 s. The way back began at 1.0 s, so the timeline stands at 0.75 s, in the
    // middle of the Y tween again.
    runtime.Step(30); // the Y tween on its way back
    EXPECT_NEAR(Y(a), 50.0f, 0.01f);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
    runtime.Step(30); // past the callback, halfway back along X
    // At 1.75 s the timeline is back at 0.25 s. It passed the callback at 0.5 s a second time, so
    // the log ends with two "middle" entries.
    EXPECT_NEAR(X(a), 50.0f, 0.01f);
    EXPECT_EQ(Y(a), 0.0f);
    runtime.Step(15);
    EXPECT_EQ(a.Transform().GetAnchoredPosition(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle", "done"}));
}

TEST_F(SequenceTest, IncrementalLoopsGoOnFromWhereTheyEnded)
{
    Tweens::NewSequence()
        .Append(Tweens::MoveBy(a, {100.0f, 0.0f}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Incremental);
    runtime.Step(45);
    // One whole loop of 100 plus half of the next. A restarting loop would give 50 here.
    EXPECT_NEAR(X(a), 150.0f, 0.01f);
    runtime.Step(45);
    EXPECT_EQ(X(a), 300.0f);
}

TEST_F(SequenceTest, CompletePlaysEveryRemainingStep)
{
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(MoveX(a, 100.0f, 0.5f).OnComplete(Note("x")))
                                  .AppendCallback(Note("callback"))
                                  .Append(MoveY(a, 100.0f, 0.5f).OnComplete(Note("y")))
                                  .SetLoops(-1)
                                  .OnComplete(Note("done"))
                                  .OnKill(Note("killed"));
    runtime.Step(10);
    // Endless loops have no last lap, so Complete goes to the end of the current one. The log
    // shows each remaining step once and in order, then the sequence's own OnComplete and OnKill.
    sequence.Complete();
    EXPECT_EQ(a.Transform().GetAnchoredPosition(), (Vec2{100.0f, 100.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"x", "callback", "y", "done", "killed"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillEndsTheChildrenWithoutCompletingThem)
{
    const Tween inner = MoveX(a, 100.0f, 0.5f).OnComplete(Note("inner")).OnKill(Note("inner killed"));
    const Sequence sequence =
        Tweens::NewSequence().Append(inner).OnComplete(Note("done")).OnKill(Note("killed"));
    runtime.Step(10);
    const float x = X(a);
    // The value stays where the last frame put it. The child's OnKill comes before that of its
    // sequence, and neither OnComplete runs.
    sequence.Kill();
    runtime.Step(30);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(X(a), x);
    EXPECT_EQ(log, (std::vector<std::string>{"inner killed", "killed"}));
}

TEST_F(SequenceTest, SequencesNest)
{
    const Sequence inner =
        Tweens::NewSequence().Append(MoveX(a, 100.0f, 0.5f)).Append(MoveY(a, 100.0f, 0.5f));
    const Sequence outer = Tweens::NewSequence().Append(inner).Append(MoveX(b, 100.0f, 0.5f)).SetLoops(2);
    // The inner sequence counts with its full second, and the tween after it adds 0.5 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    runtime.Step(45);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_NEAR(Y(a), 50.0f, 0.01f);
    EXPECT_EQ(X(b), 0.0f);
    runtime.Step(30);
    EXPECT_NEAR(X(b), 50.0f, 0.01f);
    runtime.Step(30); // second loop: everything back to its start, the inner sequence replays
    EXPECT_NEAR(X(a), 50.0f, 0.01f);
    EXPECT_EQ(Y(a), 0.0f);
    EXPECT_EQ(X(b), 0.0f);
    // Frame 180 is 3.0 s, the end of both laps of 1.5 s.
    runtime.Step(75);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(a.Transform().GetAnchoredPosition(), (Vec2{100.0f, 100.0f}));
    EXPECT_EQ(X(b), 100.0f);
}

TEST_F(SequenceTest, AnEmptyTimelinePlaysOnceWhateverItsLoops)
{
    int completed = 0;
    // A timeline of no length uses up no time however often it repeats, so looping it endlessly
    // could never get past a frame. It plays once and completes instead.
    Tweens::NewSequence().AppendCallback(Note("only")).SetLoops(-1).OnComplete([&] { ++completed; });
    runtime.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTheGameIsPaused)
{
    world.GetTime().SetTimeScale(0.0f);
    // The setting is made on the sequence, and the tween inside it follows. The second sequence
    // keeps to game time, which stands still at scale 0.
    Tweens::NewSequence().Append(MoveX(a, 100.0f, 0.5f)).SetUnscaledTime();
    Tweens::NewSequence().Append(MoveX(b, 100.0f, 0.5f));
    runtime.Step(30);
    EXPECT_EQ(X(a), 100.0f);
    EXPECT_EQ(X(b), 0.0f);
}

} // namespace
} // namespace engine
