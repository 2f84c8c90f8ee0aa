/*
 * Checks what ends running tweens besides their time: kills and completions by target, by id or
 * all at once, destroyed targets and worlds, and callbacks that change the set of tweens while it
 * is being updated. The tests start tweens through the static Tweens functions, step the runtime
 * by whole frames at 60 a second, then compare the handles, the transforms and the callback
 * counts. The returned numbers matter as much as the effects, since they show which tweens a
 * target or id stands for.
 */
#include "engine/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"

namespace engine {
namespace {

// Gives Fade an alpha to drive on a component of its own, so that a tween on the component can be
// told from one on the object's transform. It starts at 1, which leaves a fade to 0 some way to
// go.
class AlphaProbe : public Component {
public:
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; }

private:
    float m_fAlpha = 1.0f;
};

// Counts the callbacks of the tweens it is given.
struct Calls {
    int completed = 0;
    int killed = 0;
    // The callbacks hold a pointer to this object. A test may still end with watched tweens
    // running, although its Calls goes before the fixture's runtime, because a world being
    // destroyed runs no callbacks.
    Tween Watch(Tween tween)
    {
        return tween.OnComplete([this] { ++completed; }).OnKill([this] { ++killed; });
    }
};

class TweenManagerTest : public ::testing::Test {
protected:
    // Must stay first: the references below are initialised from it in order and point into its
    // world.
    Runtime runtime;
    World& world = runtime.GetWorld();
    TweenManager& tweens = world.Tweens();
    GameObject& ring = world.CreateObject("Ring");
    GameObject& other = world.CreateObject("Other");
};

TEST_F(TweenManagerTest, KillByObjectEndsItsTransformTweensOnly)
{
    auto& image = ring.AddComponent<AlphaProbe>();
    Calls calls;
    const Tween move = calls.Watch(Tweens::Move(ring, {100.0f, 0.0f}, 1.0f));
    const Tween scale = calls.Watch(Tweens::Scale(image, 2.0f, 1.0f)); // through the component: the transform
    const Tween fade = calls.Watch(Tweens::Fade(image, 0.0f, 1.0f));
    const Tween elsewhere = calls.Watch(Tweens::Move(other, {100.0f, 0.0f}, 1.0f));
    runtime.Step(6);

    EXPECT_TRUE(Tweens::IsTweening(ring));
    // Two, because the move and the scale both act on the ring's transform, even though the scale
    // was started through the component. The fade has the component itself as its target and goes
    // on.
    EXPECT_EQ(Tweens::Kill(ring), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(calls.completed, 0);
    // Kill runs OnKill but not OnComplete, so only the two ended tweens count here.
    EXPECT_EQ(calls.killed, 2);
    EXPECT_FALSE(Tweens::IsTweening(ring));
    EXPECT_TRUE(Tweens::IsTweening(image));

    // The component overload goes by the component.
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_FALSE(fade.IsActive());
    // The count covers only tweens ended by this very call, so repeating it gives 0.
    EXPECT_EQ(Tweens::Kill(image), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenManagerTest, CompleteByTargetJumpsToTheEndAndCallsOnComplete)
{
    Calls calls;
    calls.Watch(Tweens::Scale(ring, 2.0f, 1.0f));
    calls.Watch(Tweens::Rotate(ring, 90.0f, 1.0f).SetDelay(5.0f)); // still waiting: completes anyway
    runtime.Step(3);
    // The transform names the same target as the object does in Kill. After 3 frames, 0.05 s,
    // neither tween is near its end, yet both end values must be in place without another step.
    EXPECT_EQ(Tweens::Complete(ring.Transform()), 2);
    EXPECT_EQ(ring.Transform().GetLocalScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(ring.Transform().GetLocalRotation(), 90.0f);
    EXPECT_EQ(calls.completed, 2);
    // Completing ends a tween as well, so OnKill runs too: one of each for either tween.
    EXPECT_EQ(calls.killed, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillByGenericTargetIdAndAll)
{
    float value = 0.0f;
    auto& owner = other.AddComponent<AlphaProbe>();
    // The value is a local variable, not part of the owner. The owner's id serves as the target by
    // which Complete finds this tween below.
    const Tween generic = Tweens::To(
        owner.GetId(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Tweens::Move(ring, {1.0f, 1.0f}, 1.0f).SetId("intro");
    Tweens::Scale(ring, 3.0f, 1.0f).SetId(42);
    // IdOf turns the name into the number that a string id stands for, so KillById("intro") finds
    // this tween together with the move: 2.
    Tweens::Scale(other, 3.0f, 1.0f).SetId(TweenManager::IdOf("intro"));
    // It has no target and no id, so only KillAll reaches it. The empty callback must also survive
    // the step.
    Tweens::Float(0.0f, 1.0f, 1.0f, nullptr);
    runtime.Step();

    EXPECT_EQ(Tweens::Complete(owner.GetId()), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(generic.IsActive());
    EXPECT_EQ(Tweens::KillById("intro"), 2);
    EXPECT_EQ(Tweens::KillById(41), 0);
    // With true the tween is completed before it goes, so the scale stands at 3 and not where the
    // first frame left it.
    EXPECT_EQ(Tweens::KillById(42, true), 1);
    EXPECT_EQ(ring.Transform().GetLocalScale().x, 3.0f);
    EXPECT_EQ(Tweens::KillAll(), 1); // the virtual one
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(Tweens::Kill(ObjectId{}), 0); // no target names nothing
}

TEST_F(TweenManagerTest, KillByTargetEndsASequenceHoldingATweenOnIt)
{
    Calls calls;
    // The ring's turn comes only after 0.5 s. The kill below comes after 3 frames, so the ring
    // must count as tweened while its part is still waiting.
    const Sequence withRing = Tweens::NewSequence()
                                  .Append(Tweens::Move(other, {10.0f, 0.0f}, 0.5f))
                                  .Append(Tweens::Scale(ring, 2.0f, 0.5f));
    calls.Watch(withRing);
    const Sequence without = Tweens::NewSequence().Append(Tweens::Move(other, {0.0f, 10.0f}, 0.5f));
    runtime.Step(3);
    EXPECT_TRUE(Tweens::IsTweening(ring));
    // The sequence counts as one, however many tweens it holds. The other sequence never touches
    // the ring and stays.
    EXPECT_EQ(Tweens::Kill(ring), 1);
    EXPECT_FALSE(withRing.IsActive());
    EXPECT_TRUE(without.IsActive());
    EXPECT_EQ(calls.completed, 0);
    EXPECT_EQ(calls.killed, 1);

    // Completing by target plays the whole sequence to its end.
    const Sequence again = Tweens::NewSequence()
                               .Append(Tweens::Move(other, {10.0f, 0.0f}, 0.5f))
                               .Append(Tweens::Scale(ring, 4.0f, 0.5f));
    calls.Watch(again);
    EXPECT_EQ(Tweens::Complete(ring), 1);
    // Completing by the ring also carries the other object to its end, as it is in the same
    // sequence. The sequence left running moves that object too, but no step comes between, so the
    // position is exact.
    EXPECT_EQ(other.Transform().GetAnchoredPosition(), (Vec2{10.0f, 0.0f}));
    EXPECT_EQ(ring.Transform().GetLocalScale().x, 4.0f);
    EXPECT_EQ(calls.completed, 1);
}

TEST_F(TweenManagerTest, ADestroyedTargetDropsItsTweensSilently)
{
    auto& image = other.AddComponent<AlphaProbe>();
    Calls calls;
    const Tween onObject = calls.Watch(Tweens::Scale(ring, 2.0f, 1.0f));
    const Tween onComponent = calls.Watch(Tweens::Fade(image, 0.0f, 1.0f));
    // A virtual tween has no target, so the link alone ties it to the ring's life.
    const Tween linked = calls.Watch(Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(ring));
    // Only the second part is on the ring, and that is enough to drop the whole sequence. The
    // appended callback would raise the completed count if the sequence were played to its end
    // instead.
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(Tweens::Move(other, {5.0f, 0.0f}, 0.5f))
                                  .Append(Tweens::Move(ring, {5.0f, 0.0f}, 0.5f))
                                  .AppendCallback([&] { ++calls.completed; });
    calls.Watch(sequence);
    runtime.Step(3);

    world.Destroy(ring);
    world.Destroy(image);
    runtime.Step(); // freed at the end of this frame
    runtime.Step(); // dropped at this update
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(calls.completed, 0);
    // Unlike Kill, losing the target runs no OnKill either.
    EXPECT_EQ(calls.killed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ATargetDestroyedByAnEarlierTweensCallbackIsNotTouched)
{
    // The first tween frees the second one's target in the middle of the tween phase.
    Calls calls;
    // Created first, it is updated first in each pass. On the sixth frame, 0.1 s, it frees the
    // object just before the move's own turn.
    Tweens::DelayedCall(0.1f, [&] { world.DestroyImmediate(other); });
    const Tween doomed = calls.Watch(Tweens::Move(other, {100.0f, 0.0f}, 1.0f));
    runtime.Step(6);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(calls.killed, 0);
    // Steps past the move's full second, so that anything left of it would reach for the freed
    // object.
    runtime.Step(60);
}

TEST_F(TweenManagerTest, CallbacksMayKillOthersAndThemselves)
{
    Calls calls;
    // Both handles are declared ahead because the callbacks capture them by reference; they are
    // assigned before the first step.
    Tween later;
    Tween self;
    // Completes first and kills a tween that comes after it in the same pass.
    Tweens::DelayedCall(0.1f, [&] { later.Kill(); });
    later = calls.Watch(Tweens::Move(ring, {100.0f, 0.0f}, 1.0f));
    // Kills itself from its own update, then is asked again.
    int updates = 0;
    self = Tweens::Scale(other, 2.0f, 1.0f).OnUpdate([&] {
        // Only the first call on the third update has an effect. The second Kill and the Complete
        // meet a dead handle, which keeps the totals at two kills and no completion.
        if (++updates == 3) {
            self.Kill();
            self.Kill();
            self.Complete();
        }
    });
    calls.Watch(self);
    runtime.Step(6);
    // Read straight after the frame of the kill; ten more frames must not move the ring.
    const Vec2 stoppedAt = ring.Transform().GetAnchoredPosition();
    runtime.Step(10);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(ring.Transform().GetAnchoredPosition(), stoppedAt);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(calls.killed, 2);
    EXPECT_EQ(calls.completed, 0);
}

TEST_F(TweenManagerTest, CompletingItselfFromOnUpdateCompletesOnce)
{
    Calls calls;
    Tween tween;
    // The callback captures the variable, which holds the finished handle by the time the first
    // step runs it. Completing inside the tween's own update must set the end value and run each
    // callback once, not again when the update goes on.
    tween = calls.Watch(Tweens::Scale(ring, 2.0f, 1.0f).OnUpdate([&] { tween.Complete(); }));
    runtime.Step();
    EXPECT_EQ(ring.Transform().GetLocalScale().x, 2.0f);
    EXPECT_EQ(calls.completed, 1);
    EXPECT_EQ(calls.killed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenManagerTest, ACallbackMayReplaceItselfAndStartManyTweens)
{
    std::vector<Tween> started;
    Tween first;
    first = Tweens::Scale(ring, 2.0f, 0.1f).OnUpdate([&] {
        // Replacing the running callback must keep it alive until it returns.
        std::string keep(64, 'x');
        // The rest of this lambda still uses its captures, which live in the callback just
        // replaced. The replacement also makes sure that the 300 tweens are started only once.
        first.OnUpdate([keep] { (void)keep.size(); });
        // Enough to grow the pool several times during the tween phase.
        for (int i = 0; i < 300; ++i)
            started.push_back(Tweens::MoveX(other, static_cast<float>(i), 0.5f));
        EXPECT_EQ(keep.size(), 64u);
    });
    runtime.Step();
    ASSERT_EQ(started.size(), 300u);
    EXPECT_EQ(other.Transform().GetAnchoredPosition().x, 0.0f); // they start next frame
    // 30 frames are exactly the 0.5 s that the new tweens need from the next frame on.
    runtime.Step(30);
    for (const Tween& tween : started)
        EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(other.Transform().GetAnchoredPosition().x, 299.0f); // the last one started wins
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, OnKillMayStartTheNextTween)
{
    int chain = 0;
    std::function<void()> next = [&] {
        // Each ending starts the next move: chain 1 goes to 10, chain 2 to 20, and chain 3 starts
        // nothing, so x stays at 20. Three moves of 6 frames fit into the 30 stepped.
        if (++chain < 3) Tweens::MoveX(ring, 10.0f * chain, 0.1f).OnKill(next);
    };
    Tweens::MoveX(ring, 0.0f, 0.1f).OnKill(next);
    runtime.Step(30);
    EXPECT_EQ(chain, 3);
    EXPECT_EQ(ring.Transform().GetAnchoredPosition().x, 20.0f);
}

TEST_F(TweenManagerTest, AWorldGoingAwayCallsNobodyBack)
{
    int calls = 0;
    {
        Runtime local;
        GameObject& star = local.GetWorld().CreateObject("Star");
        Tweens::Scale(star, 2.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
        // Takes the world as an argument, so the sequence belongs to the runtime that is about to
        // go. Both it and the tween need a full second and are still running after 3 frames.
        Tweens::NewSequence(local.GetWorld()).AppendInterval(1.0f).OnKill([&] { ++calls; });
        local.Step(3);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenManagerTest, KillingATweenInsideASequenceIsRefusedWithAWarning)
{
    LogCapture log;
    const Tween inner = Tweens::Scale(ring, 2.0f, 0.5f);
    const Sequence sequence = Tweens::NewSequence().Append(inner);
    // Once appended, the tween is driven by its sequence; both calls must leave it as it is and
    // only log.
    inner.Kill();
    inner.Complete();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsPlaying());
    sequence.Pause();
    EXPECT_FALSE(inner.IsPlaying()); // follows its sequence
    sequence.Kill();
    EXPECT_FALSE(inner.IsActive());
}

} // namespace
} // namespace engine
