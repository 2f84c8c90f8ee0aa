/*
 * Checks single tweens frame by frame: when they start and end, which value they give on the way,
 * how eases, loops, delays and time scale change it, and which callbacks run. A test starts a
 * tween through Tweens, steps the runtime by whole frames and compares the transform with values
 * worked out by hand. Values on the way get a tolerance, while end values are mostly compared
 * exactly, because a finished tween has to land on its end and not merely near it. The last part
 * of a tween's life matters too: handles may outlive both tween and world.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Tweens.h"

namespace engine {
namespace {

// Stands in for Image / Text / CanvasGroup: anything with an alpha.
class AlphaProbe : public Component {
public:
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; }

private:
    float m_fAlpha = 1.0f;
};

// Stands in for an audio source.
class VolumeProbe : public Component {
public:
    float GetVolume() const { return m_fVolume; }
    void SetVolume(float volume) { m_fVolume = volume; }

private:
    float m_fVolume = 1.0f;
};

// Fade goes by these concepts to drive an alpha or a volume. Each probe must meet just one of
// them, or the fade test could not tell which way was taken.
static_assert(AlphaTarget<AlphaProbe> && !VolumeTarget<AlphaProbe>);
static_assert(VolumeTarget<VolumeProbe> && !AlphaTarget<VolumeProbe>);

// How far apart two angles are, the short way round, in degrees.
float AngleGap(float a, float b)
{
    // The remainder may be negative, so its size is taken: 350 and 10 give 340, and the other way
    // round is 360 - 340 = 20.
    const float gap = std::fabs(std::fmod(a - b, 360.0f));
    return std::min(gap, 360.0f - gap);
}

// 60 frames a second; 30 frames are half a second.
class TweenTest : public ::testing::Test {
protected:
    float X() const { return object.Transform().GetAnchoredPosition().x; }
    float ScaleX() const { return object.Transform().GetLocalScale().x; }
    float Rotation() const { return object.Transform().GetLocalRotation(); }

    // Declared before the world and the object, which are references into it and are initialised
    // in this order.
    Runtime runtime;
    World& world = runtime.GetWorld();
    GameObject& object = world.CreateObject("Star");
};

TEST_F(TweenTest, ReachesTheEndValueExactlyOnTheFrameItsTimeIsUpAndCompletesOnce)
{
    int completed = 0;
    const Tween tween = Tweens::Scale(object, 2.0f, 0.5f).OnComplete([&] { ++completed; });
    // 0.5 s are 30 frames, so this stops one short of the end: the value must still be on its way
    // and nothing called.
    runtime.Step(29);
    EXPECT_GT(ScaleX(), 1.0f);
    EXPECT_LT(ScaleX(), 2.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);

    runtime.Step();
    EXPECT_EQ(object.Transform().GetLocalScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());

    // Another half second must not complete the finished tween a second time.
    runtime.Step(30);
    EXPECT_EQ(completed, 1);

    // Ends that the arithmetic from + (to - from) * 1 would miss by a rounding error.
    struct Case {
        float from;
        float to;
    };
    for (auto [from, to] : {Case{0.8f, 0.215f}, {1.1f, 0.215f}, {1.3f, 0.215f}}) {
        object.Transform().SetLocalScale({from, from, from});
        Tweens::Scale(object, to, 0.25f).SetEase(Ease::OutBack);
        // 15 frames are the whole 0.25 s, so each tween is over before the next pair sets the
        // scale again.
        runtime.Step(15);
        EXPECT_EQ(ScaleX(), to) << from << " -> " << to;
    }
}

TEST_F(TweenTest, UsesOutQuadUnlessAnEaseIsSet)
{
    struct Case {
        bool setEase;
        Ease ease;
        float halfway;
    };
    // The third value is 100 times the ease at 0.5: OutQuad gives 1 - 0.5 * 0.5 = 0.75, InCubic
    // 0.125 and OutCubic 0.875.
    for (auto [setEase, ease, halfway] : {Case{false, Ease::Linear, 75.0f}, // the default: OutQuad
                                          {true, Ease::Linear, 50.0f},
                                          {true, Ease::InCubic, 12.5f},
                                          {true, Ease::OutCubic, 87.5f},
                                          {true, Ease::InOutSine, 50.0f}}) {
        object.Transform().SetAnchoredPosition({0.0f, 0.0f});
        Tween tween = Tweens::Move(object, {100.0f, 0.0f}, 1.0f);
        if (setEase) tween.SetEase(ease);
        runtime.Step(30);
        EXPECT_NEAR(X(), halfway, 0.01f) << (setEase ? EaseName(ease) : "no SetEase");
        runtime.Step(30);
        EXPECT_EQ(X(), 100.0f);
    }
}

TEST_F(TweenTest, FirstUpdateCountsTheFrameItWasCreatedIn)
{
    // Created between frames: the next frame's time already moves it.
    Tweens::Move(object, {60.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(X(), 0.0f);
    runtime.Step();
    // 60 units in 60 linear frames make 1 unit a frame.
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenStartedByAnotherTweensCallbackWaitsForTheNextFrame)
{
    // The delay of 0 fires on the first frame, so the move is created in the middle of the tween
    // phase and must not take that frame's time.
    Tweens::DelayedCall(0.0f, [&] { Tweens::Move(object, {60.0f, 0.0f}, 1.0f).SetEase(Ease::Linear); });
    runtime.Step();
    EXPECT_EQ(X(), 0.0f);
    runtime.Step();
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    // With the frame before, the move has had its 60 frames.
    runtime.Step(59);
    EXPECT_EQ(X(), 60.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstUpdate)
{
    int completed = 0;
    // Endless loops of no length would never be over, so a zero duration has to finish at once,
    // loops or not, and complete once.
    const Tween tween = Tweens::Scale(object, 3.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completed; });
    EXPECT_EQ(ScaleX(), 1.0f); // nothing happens at creation
    runtime.Step();
    EXPECT_EQ(ScaleX(), 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds)
{
    Tweens::Scale(object, 2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // One frame less than the delay of 30, so the scale is still untouched.
    runtime.Step(29);
    EXPECT_EQ(ScaleX(), 1.0f);
    object.Transform().SetLocalScale({4.0f, 4.0f, 4.0f}); // changed while the tween waits
    runtime.Step(16);                                     // halfway, from 4
    // 45 frames are the delay and half the duration: from 4 to 2 that gives 3. Had the start been
    // read at creation, it would be 1.5.
    EXPECT_NEAR(ScaleX(), 3.0f, 0.01f);
    runtime.Step(15);
    EXPECT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused)
{
    GameObject& other = world.CreateObject("Panel");
    // Game time stands still, so only the tween on unscaled time can move.
    world.GetTime().SetTimeScale(0.0f);
    const Tween scaled = Tweens::Scale(object, 2.0f, 0.5f);
    const Tween unscaled = Tweens::Scale(other, 2.0f, 0.5f).SetUnscaledTime();
    runtime.Step(30);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(other.Transform().GetLocalScale().x, 2.0f);
    EXPECT_FALSE(unscaled.IsActive());

    world.GetTime().SetTimeScale(2.0f); // game time runs twice as fast
    // 15 frames at double speed are 0.5 s of game time, all that the held tween still needs.
    runtime.Step(15);
    EXPECT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, RotateGoesTheShortWay)
{
    struct Case {
        float from;
        float to;
        float turn; // the signed way it must go
    };
    // The turn is the difference brought into the half-open range above -180 up to 180: 10 - 350 =
    // -340 becomes 20, and 10 - 200 = -190 becomes 170. Two whole turns more come to no turn at
    // all.
    for (auto [from, to, turn] : {Case{350.0f, 10.0f, 20.0f},
                                  {10.0f, 350.0f, -20.0f},
                                  {0.0f, 180.0f, 180.0f}, // a half turn goes counter-clockwise
                                  {90.0f, -90.0f, 180.0f},
                                  {0.0f, 270.0f, -90.0f},
                                  {45.0f, 45.0f + 720.0f, 0.0f},
                                  {200.0f, 10.0f, 170.0f}}) {
        object.Transform().SetLocalRotation(from);
        Tweens::Rotate(object, to, 1.0f).SetEase(Ease::Linear);
        runtime.Step(15);
        // A quarter of the time is a quarter of the turn, for example 350 + 20 * 0.25 = 355. The
        // sum may leave the range that rotations are read in, so the gap between angles is
        // compared.
        EXPECT_LT(AngleGap(Rotation(), from + turn * 0.25f), 0.05f) << from << " -> " << to;
        runtime.Step(15);
        EXPECT_LT(AngleGap(Rotation(), from + turn * 0.5f), 0.05f) << from << " -> " << to;
        runtime.Step(30);
        // The end is exact but normalised: -90 reads as 270, and 765 as 45.
        EXPECT_EQ(Rotation(), RectTransform::NormalizeDegrees(to)) << from << " -> " << to;
    }
}

TEST_F(TweenTest, RotateByTurnsExactlyTheAmountEvenPastAFullTurn)
{
    object.Transform().SetLocalRotation(10.0f);
    Tweens::RotateBy(object, 450.0f, 1.0f).SetEase(Ease::Linear);
    struct Case {
        int frames;
        float expected;
    };
    // 10 + 450 * t, read back in [0, 360).
    for (auto [frames, expected] : {Case{15, 122.5f}, {15, 235.0f}, {15, 347.5f}, {15, 100.0f}}) {
        runtime.Step(frames);
        EXPECT_LT(AngleGap(Rotation(), expected), 0.05f) << "expected " << expected;
        EXPECT_GE(Rotation(), 0.0f);
        EXPECT_LT(Rotation(), 360.0f);
    }
    EXPECT_EQ(Rotation(), 100.0f);
    // A negative amount turns clockwise.
    Tweens::RotateBy(object, -200.0f, 1.0f).SetEase(Ease::Linear);
    runtime.Step(30);
    // Halfway is 100 - 100 = 0, where rounding may show an angle just under 360; the gap covers
    // both sides.
    EXPECT_LT(AngleGap(Rotation(), 0.0f), 0.05f);
    runtime.Step(30);
    // 100 - 200 = -100, read back as 260.
    EXPECT_EQ(Rotation(), 260.0f);
}

TEST_F(TweenTest, ScalePunchWithoutElasticitySwellsOnceAndEndsExactlyAtTheStart)
{
    // The star light: a punch of (s, s, s) over 1.2 s, vibrato 1, elasticity 0.
    object.Transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    int completed = 0;
    Tweens::PunchScale(object, {0.5f, 0.5f, 0.5f}, 1.2f, 1, 0.0f).OnComplete([&] { ++completed; });
    float highest = 0.0f;
    int swells = 0;
    bool rising = true;
    float last = 0.8f;
    // 72 frames are the full 1.2 s, so the last pass checks the end frame as well.
    for (int frame = 0; frame < 72; ++frame) {
        runtime.Step();
        const float s = ScaleX();
        EXPECT_GE(s, 0.8f) << "frame " << frame; // never below the start
        // The start of 0.8 plus the punch of 0.5 is the highest the scale may go.
        EXPECT_LE(s, 1.3f + 1e-5f);
        highest = std::max(highest, s);
        // A swell is counted where a rise turns into a fall. Another can only count after the
        // scale has risen again, so a second bump would make it 2.
        if (rising && s < last) {
            ++swells;
            rising = false;
        } else if (!rising && s > last) {
            rising = true;
        }
        last = s;
    }
    // Guards against a punch that keeps within its limits only because it hardly moves.
    EXPECT_GT(highest, 1.25f);
    EXPECT_EQ(swells, 1);
    EXPECT_EQ(object.Transform().GetLocalScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RotationPunchShakesOnOneSideOrBothByElasticity)
{
    // The button shake: 5 degrees over 0.75 s, vibrato 7, elasticity 0 never swings clockwise.
    object.Transform().SetLocalRotation(30.0f);
    Tweens::PunchRotation(object, 5.0f, 0.75f, 7, 0.0f).SetEase(Ease::Linear);
    float highest = 30.0f;
    for (int frame = 0; frame < 45; ++frame) {
        runtime.Step();
        EXPECT_GE(Rotation(), 30.0f) << "frame " << frame;
        EXPECT_LE(Rotation(), 35.0f + 1e-4f) << "frame " << frame;
        highest = std::max(highest, Rotation());
    }
    // Of the 5 degrees, at least 4.5 must be reached on some frame.
    EXPECT_GT(highest, 34.5f);
    EXPECT_EQ(Rotation(), 30.0f);

    // Full elasticity swings past the start the other way, and still ends on it.
    Tweens::PunchRotation(object, 5.0f, 0.75f, 7, 1.0f).SetEase(Ease::Linear);
    float lowest = 30.0f;
    for (int frame = 0; frame < 45; ++frame) {
        runtime.Step();
        lowest = std::min(lowest, Rotation());
    }
    // Any angle under 30 is a swing the other way; this one must be over 1.5 degrees.
    EXPECT_LT(lowest, 28.5f);
    EXPECT_EQ(Rotation(), 30.0f);
}

TEST_F(TweenTest, PunchAboutAZeroAngleReadsBackNormalised)
{
    // Swinging clockwise from 0 shows as angles just under 360, and ends exactly on 0.
    Tweens::PunchRotation(object, 10.0f, 0.5f, 2, 1.0f).SetEase(Ease::Linear);
    bool sawClockwise = false;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Step();
        // Rotations are not read as negative, so a clockwise swing of less than 10 degrees shows
        // above 350.
        sawClockwise = sawClockwise || Rotation() > 350.0f;
        EXPECT_LT(AngleGap(Rotation(), 0.0f), 10.0f + 1e-3f);
    }
    EXPECT_TRUE(sawClockwise);
    EXPECT_EQ(Rotation(), 0.0f);
}

TEST_F(TweenTest, FadesGoThroughAlphaOrVolume)
{
    auto& image = object.AddComponent<AlphaProbe>();
    auto& source = object.AddComponent<VolumeProbe>();
    // 0.215 s are 12.9 frames, so this fade is over on the 13th, after the 6 and 7 steps below.
    Tweens::Fade(image, 0.0f, 0.215f).SetEase(Ease::InOutSine);
    Tweens::Fade(source, 0.25f, 0.5f); // an audio source fades its volume
    runtime.Step(6);
    EXPECT_GT(image.GetAlpha(), 0.0f);
    EXPECT_LT(image.GetAlpha(), 1.0f);
    runtime.Step(7);
    EXPECT_EQ(image.GetAlpha(), 0.0f);
    EXPECT_LT(source.GetVolume(), 1.0f);
    // 6 + 7 + 17 are the 30 frames of the volume's half second.
    runtime.Step(17);
    EXPECT_EQ(source.GetVolume(), 0.25f);

    // From a given alpha: jumps there when it starts.
    Tweens::Fade(image, 1.0f, 0.5f).SetFrom(0.5f).SetEase(Ease::Linear);
    Tweens::FadeVolume(source, 1.0f, 0.5f).SetFrom(0.0f).SetEase(Ease::Linear);
    runtime.Step(15);
    // Halfway from the given 0.5 to 1 is 0.75. Starting from the current alpha of 0 would give
    // 0.5.
    EXPECT_NEAR(image.GetAlpha(), 0.75f, 1e-3f);
    EXPECT_NEAR(source.GetVolume(), 0.5f, 1e-3f);
    runtime.Step(15);
    EXPECT_EQ(image.GetAlpha(), 1.0f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
}

TEST_F(TweenTest, MoveVariantsAndRelativeValues)
{
    object.Transform().SetAnchoredPosition({5.0f, 7.0f});
    // The amount is added to where the object stands: 5 + 10 = 15 and 7 - 7 = 0.
    Tweens::MoveBy(object, {10.0f, -7.0f}, 0.5f);
    runtime.Step(30);
    EXPECT_EQ(object.Transform().GetAnchoredPosition(), (Vec2{15.0f, 0.0f}));

    // X and Y at once on one object: each leaves the other axis alone.
    Tweens::MoveX(object, 100.0f, 0.5f);
    Tweens::MoveY(object, 200.0f, 1.0f);
    // The move in x ends after 30 frames, while the one in y runs on to 60 and must not pull x
    // back.
    runtime.Step(60);
    EXPECT_EQ(object.Transform().GetAnchoredPosition(), (Vec2{100.0f, 200.0f}));

    // The parent now stands at (100, 200), so the child's local and world positions differ and the
    // two moves below cannot pass for each other.
    GameObject& child = world.CreateObject("Child", &object);
    Tweens::MoveLocal(child, {30.0f, 40.0f, 0.0f}, 0.5f);
    runtime.Step(30);
    EXPECT_NEAR(child.Transform().GetLocalPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(child.Transform().GetLocalPosition().y, 40.0f, 1e-3f);

    Tweens::MoveWorld(child, {500.0f, 600.0f, 0.0f}, 0.5f);
    runtime.Step(30);
    EXPECT_NEAR(child.Transform().GetPosition().x, 500.0f, 1e-2f);
    EXPECT_NEAR(child.Transform().GetPosition().y, 600.0f, 1e-2f);

    Tweens::Scale(object, Vec3{0.5f, 1.0f, 0.0f}, 0.5f).SetRelative();
    runtime.Step(30);
    // Each axis adds its own amount to a scale of 1, so the 0 in z leaves that axis at 1.
    EXPECT_EQ(object.Transform().GetLocalScale(), (Vec3{1.5f, 2.0f, 1.0f}));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCompleteOnceAtTheEnd)
{
    int completed = 0;
    const Tween tween = Tweens::MoveX(object, 100.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(3, LoopType::Restart)
                            .OnComplete([&] { ++completed; });
    // With true the loops are counted in: 3 * 0.5 s.
    EXPECT_FLOAT_EQ(tween.Duration(true), 1.5f);
    runtime.Step(45); // halfway through the second loop
    // 45 frames are one loop of 30 and half of the next.
    EXPECT_NEAR(X(), 50.0f, 0.01f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    // Makes 89 frames, one before the end of the third loop. The last loop stays at its end and
    // does not jump back to the start.
    runtime.Step(44);
    EXPECT_EQ(completed, 0);
    runtime.Step();
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndEndWhereTheLoopCountSays)
{
    Tweens::MoveX(object, 100.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    runtime.Step(36); // 0.1 s into the way back
    // 36 frames are 0.6 s: the way there and a fifth of the way back, 100 - 20 = 80.
    EXPECT_NEAR(X(), 80.0f, 0.01f);
    runtime.Step(24);
    EXPECT_EQ(X(), 0.0f); // an even count ends at the start

    // The ease is mirrored in time on the way back: OutQuad going back is fast at its end.
    Tweens::MoveX(object, 100.0f, 0.5f).SetLoops(3, LoopType::Yoyo);
    runtime.Step(45);
    // Easing the way back afresh from 100 would have covered three quarters of it by now and give
    // 25.
    EXPECT_NEAR(X(), 75.0f, 0.01f); // OutQuad(1 - 0.5)
    runtime.Step(45);
    // An odd number of loops ends at the far end.
    EXPECT_EQ(X(), 100.0f);
}

TEST_F(TweenTest, IncrementalLoopsAddTheChangeEachTime)
{
    Tweens::MoveX(object, 100.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    runtime.Step(45);
    // The first loop brings 100 and half of the second another 50. Each loop starts where the one
    // before it ended, so three of them end on 300.
    EXPECT_NEAR(X(), 150.0f, 0.01f);
    runtime.Step(45);
    EXPECT_EQ(X(), 300.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled)
{
    int completed = 0, killed = 0;
    const Tween tween = Tweens::RotateBy(object, 360.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Incremental)
                            .OnComplete([&] { ++completed; })
                            .OnKill([&] { ++killed; });
    EXPECT_EQ(tween.Duration(true), std::numeric_limits<float>::infinity());
    runtime.Advance(20.0f);
    EXPECT_TRUE(tween.IsActive());
    // 20 s hold 40 loops of half a second; 39 leaves room for summed frame times that fall just
    // short.
    EXPECT_GE(tween.CompletedLoops(), 39);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillDoesNot)
{
    std::vector<const char*> calls;
    const Tween completing =
        Tweens::MoveX(object, 100.0f, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
    runtime.Step(10);
    // Takes effect at once, without a step: first the end value, then OnComplete, then OnKill.
    completing.Complete();
    EXPECT_EQ(X(), 100.0f);
    EXPECT_EQ(calls, (std::vector<const char*>{"complete", "kill"}));

    calls.clear();
    const Tween killing =
        Tweens::Scale(object, 5.0f, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
    runtime.Step(10);
    // Kill has to leave the scale where the tenth frame put it, somewhere between 1 and 5.
    const float where = ScaleX();
    killing.Kill();
    runtime.Step(10);
    EXPECT_EQ(ScaleX(), where);
    EXPECT_EQ(calls, (std::vector<const char*>{"kill"}));

    // Complete on an endless tween finishes the loop it is in; on a waiting one, reads its start.
    const Tween endless = Tweens::MoveX(object, 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    runtime.Step(40); // on the way back
    endless.Complete();
    EXPECT_EQ(X(), 100.0f);
    // Completing does not wait for the 10 s of delay; the scale is at its end right away.
    Tweens::Scale(object, 2.0f, 0.5f).SetDelay(10.0f).Complete();
    EXPECT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, HandlesAreWeak)
{
    int completed = 0;
    const Tween first = Tweens::MoveX(object, 10.0f, 0.1f).OnComplete([&] { ++completed; });
    runtime.Step(6);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first.IsPlaying());
    // A handle whose tween is gone answers with 0 instead of the old duration.
    EXPECT_EQ(first.Duration(), 0.0f);

    // The next tween takes over the freed slot; the old handle must not reach it.
    const Tween second = Tweens::MoveX(object, 20.0f, 1.0f);
    // If these calls reached the second tween, its delay of 3 s would keep x from 20 at frame 60,
    // and a completion would show up as 100 in the count.
    first.SetLoops(5).SetDelay(3.0f).OnComplete([&] { completed += 100; });
    first.Kill();
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    runtime.Step(60);
    EXPECT_EQ(X(), 20.0f);
    EXPECT_EQ(completed, 1);

    // An empty handle is harmless too.
    const Tween none;
    // The setters return a handle even when there is no tween, so a chain of calls works on an
    // empty one.
    none.SetEase(Ease::OutBack).Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirWorld)
{
    int killed = 0;
    // Declared outside the block, so the handle is still there after the runtime has been
    // destroyed with the tween active.
    Tween tween;
    {
        auto other = std::make_unique<Runtime>();
        GameObject& star = other->GetWorld().CreateObject("Star");
        tween = Tweens::Scale(star, 2.0f, 1.0f).OnKill([&] { ++killed; });
        other->Step();
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // With the world gone, the handle must notice that before it reaches for the tween.
    tween.SetEase(Ease::Linear).Kill();
    tween.Complete();
    EXPECT_EQ(killed, 0); // a world going away calls nobody back
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes)
{
    const Tween tween = Tweens::MoveX(object, 100.0f, 1.0f).SetEase(Ease::Linear);
    runtime.Step(30);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Twice the time the tween has left. It must stay at 50, and Play goes on from there with the
    // remaining half second.
    runtime.Step(60);
    EXPECT_NEAR(X(), 50.0f, 0.01f);
    tween.Play();
    runtime.Step(30);
    EXPECT_EQ(X(), 100.0f);
}

TEST_F(TweenTest, GenericVirtualAndDelayedCalls)
{
    float value = 2.0f;
    Vec2 point{0.0f, 0.0f};
    auto& owner = object.AddComponent<AlphaProbe>();
    Tweens::To(
        owner.GetId(), [&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f)
        .SetEase(Ease::Linear);
    // With no target given, the tween only works through its getter and setter, here on a Vec2
    // instead of a float.
    Tweens::To(
        {}, [&] { return point; }, [&](Vec2 v) { point = v; }, Vec2{10.0f, 20.0f}, 0.5f);
    std::vector<float> seen;
    Tweens::Float(1.0f, 0.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    int calls = 0;
    Tweens::DelayedCall(0.25f, [&] { ++calls; });

    runtime.Step(15);
    // Halfway from 2, read through the getter, to 4.
    EXPECT_NEAR(value, 3.0f, 0.01f);
    EXPECT_EQ(calls, 1);
    runtime.Step(15);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(point, (Vec2{10.0f, 20.0f}));
    // The callback runs once a frame, so 30 frames give 30 values. They fall from 1 to 0, which
    // makes them ascending when read from the back.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_EQ(seen.back(), 0.0f);
    // Still 1: a delayed call fires once and is done.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, OvershootingEasesCarryTheirParameters)
{
    // OutBack passes the end on the way; a bigger overshoot passes it further.
    float highest = 0.0f;
    Tweens::MoveX(object, 100.0f, 1.0f).SetEase(Ease::OutBack, 3.0f);
    for (int frame = 0; frame < 60; ++frame) {
        runtime.Step();
        highest = std::max(highest, X());
    }
    // With an overshoot of 3 the usual OutBack curve peaks halfway at 1 - 4 * 0.125 + 3 * 0.25 =
    // 1.25, so x comes to about 125. The customary 1.70158 would only reach about 110, so the
    // bound shows that the parameter arrived.
    EXPECT_GT(highest, 115.0f);
    EXPECT_EQ(X(), 100.0f);

    // Flash with 3 swings is back at the start two thirds of the way through.
    auto& image = object.AddComponent<AlphaProbe>();
    Tweens::Fade(image, 0.0f, 0.6f).SetEase(Ease::Flash, 3.0f);
    // 24 of 36 frames, two swings of three: alpha has gone to 0 and come back to 1. The third
    // swing takes it to 0 for good.
    runtime.Step(24);
    EXPECT_NEAR(image.GetAlpha(), 1.0f, 0.01f);
    runtime.Step(12);
    EXPECT_EQ(image.GetAlpha(), 0.0f);
}

} // namespace
} // namespace engine
