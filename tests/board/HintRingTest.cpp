/*
 * Checks a hint ring that sweeps repeatedly from one angle to another and can copy a ring's
 * picture and cuts. Tests step the runtime by 0.05 s and measure motion from the rotation read
 * after a step. Activate shows the ring and starts a repeating routine, and Deactivate hides it
 * and stops what is running, so a test that reuses the hint for separate sweeps calls Deactivate
 * in between. Initialize takes sprite and colour from a factory in the world, which has to exist
 * before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/HintRing.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "scenes/EffectsTemplates.h"

using namespace engine;

namespace {

// Folds a difference of two read-back angles into (-180, 180].
float Wrapped(float degrees)
{
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough: 10 - 350 = -340 becomes 20, and 350 - 10 = 340 becomes -20.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class HintRingTest : public ::testing::Test {
protected:
    Runtime runtime{0.05f};
    World& world = runtime.GetWorld();
    GameObject& formation = world.CreateObject("Formation");
    HintRing& hint = BuildHintRing(world, formation, RingTypes::eRingMedium, 150.0f);

    float Rotation() const { return hint.Transform().GetLocalRotation(); }
    bool Shown() const { return hint.GetGameObject().IsActiveSelf(); }

    GameRingFactory& AddFactory()
    {
        auto& factory = world.CreateObject("Factory").AddComponent<GameRingFactory>();
        // Creates a bare object with a GameRingCut under whichever parent is passed, which is
        // enough for cuts to be nested inside one another.
        factory.m_cutTemplate = [](World& w, GameObject* parent) -> GameObject& {
            GameObject& cut = w.CreateObject("Cut", parent);
            cut.AddComponent<GameRingCut>();
            return cut;
        };
        return factory;
    }

    // The first sweep after Activate, frame by frame: the signed degrees it turns in all (the turn
    // of every frame added up) and whether every frame turned the same way.
    struct Sweep {
        float total = 0.0f;
        bool oneWay = true;
        float end = 0.0f; // the angle it rests on, read back
    };
    // Call it right after Activate. It skips the still frames of the opening rest, adds up the
    // turning frames and stops at the first still frame after them, before the jump back could
    // enter the total.
    Sweep FirstSweep()
    {
        Sweep sweep;
        float previous = Rotation();
        bool started = false;
        // The limit of 200 frames, 10 s of simulated time, ends the loop even if the ring never
        // turns or never rests.
        for (int frame = 0; frame < 200; ++frame) {
            runtime.Step();
            // Wrapping keeps a pass through 0 from looking like a near-full turn, but gives the
            // true direction only while a single frame turns less than 180 degrees.
            const float d = Wrapped(Rotation() - previous);
            previous = Rotation();
            if (d == 0.0f) {
                if (started) break;
                continue;
            }
            // The running total carries the sign of the turn so far, so a frame with the opposite
            // sign means the sweep reversed.
            if (started && (d > 0.0f) != (sweep.total > 0.0f)) sweep.oneWay = false;
            started = true;
            sweep.total += d;
        }
        sweep.end = Rotation();
        return sweep;
    }
};

} // namespace

TEST_F(HintRingTest, SweepGoesTheMovesWayByLessThanAFullTurn)
{
    struct Case {
        float from;
        float to;
        bool counterClockWise;
        float swept; // degrees, counter-clockwise positive
    };
    // The direction decides the amount: 200 to 300 is 100 degrees counter-clockwise, so clockwise
    // it is 100 - 360 = -260. Likewise 350 to 10 counter-clockwise is -340 + 360 = 20.
    for (const Case& c : {Case{350.0f, 10.0f, true, 20.0f}, Case{10.0f, 350.0f, false, -20.0f},
                          Case{200.0f, 300.0f, false, -260.0f}, Case{100.0f, 40.0f, false, -60.0f},
                          Case{100.0f, 40.0f, true, 300.0f}, Case{40.0f, 100.0f, true, 60.0f},
                          Case{300.0f, 200.0f, true, 260.0f}, Case{100.0f, 200.0f, false, -260.0f},
                          Case{100.0f, 170.0f, false, -290.0f}}) {
        hint.Activate(c.from, c.to, c.counterClockWise);
        EXPECT_TRUE(Shown());
        EXPECT_NEAR(Rotation(), c.from, 1e-3f);
        const Sweep sweep = FirstSweep();
        EXPECT_NEAR(sweep.total, c.swept, 1e-2f) << c.from << " -> " << c.to << " ccw " << c.counterClockWise;
        EXPECT_TRUE(sweep.oneWay) << c.from << " -> " << c.to << " ccw " << c.counterClockWise;
        // The difference is wrapped because the same angle may read back a full turn apart, such
        // as -10 for 350.
        EXPECT_NEAR(Wrapped(sweep.end - c.to), 0.0f, 1e-2f) << c.from << " -> " << c.to;
        // Without this the old sweep would keep turning the ring during the next case.
        hint.Deactivate();
    }
}

TEST_F(HintRingTest, SweepRestsJumpsBackAndRepeats)
{
    // Times of each change of the copy's angle, relative to Activate.
    hint.Activate(40.0f, 100.0f, true);
    const double t0 = world.GetTime().TimeSinceStart();
    std::vector<double> reachedEnd, jumpedBack, sweepStarted;
    float previous = Rotation();
    // The third sweep is due at 2 * 1.7 + 0.5 = 3.9 s, so 4 s is just long enough to record three
    // starts.
    while (world.GetTime().TimeSinceStart() - t0 < 4.0) {
        runtime.Step();
        const double t = world.GetTime().TimeSinceStart() - t0;
        const float now = Rotation();
        if (now != previous) {
            // A change that lands on 40 is the jump back, and one that leaves 40 is the start of a
            // sweep.
            if (std::fabs(now - 40.0f) < 1e-3f)
                jumpedBack.push_back(t);
            else if (std::fabs(previous - 40.0f) < 1e-3f)
                sweepStarted.push_back(t);
            if (std::fabs(now - 100.0f) < 1e-3f) reachedEnd.push_back(t);
        }
        previous = now;
    }
    // Rest 0.5 s, sweep 0.6 s, rest 0.6 s on the end, jump back, rest 0.5 s: a turn every 1.7 s.
    const double frame = runtime.FixedStep() * 1.5;
    ASSERT_GE(sweepStarted.size(), 3u);
    ASSERT_GE(reachedEnd.size(), 2u);
    ASSERT_GE(jumpedBack.size(), 2u);
    EXPECT_NEAR(sweepStarted[0], 0.5, frame);
    EXPECT_NEAR(reachedEnd[0], 1.1, frame);
    EXPECT_NEAR(jumpedBack[0], 1.7, frame);
    EXPECT_NEAR(sweepStarted[1], 2.2, frame * 2);
    EXPECT_NEAR(sweepStarted[2] - sweepStarted[1], 1.7, frame * 2);
}

TEST_F(HintRingTest, DeactivateHidesAndStopsTheSweep)
{
    hint.Activate(0.0f, 90.0f, true);
    // After the 0.5 s rest this is 0.3 s into the 0.6 s sweep, so the ring is stopped while
    // turning.
    runtime.Advance(0.8f);
    hint.Deactivate();
    EXPECT_FALSE(Shown());
    const float at = Rotation();
    // A surviving routine would be at 3.8 s, resting at 0 in its third turn, so the angle would
    // differ from the one noted.
    runtime.Advance(3.0f);
    EXPECT_FLOAT_EQ(Rotation(), at);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(HintRingTest, ASecondActivateSweepsBesideTheFirstUntilDeactivated)
{
    hint.Activate(0.0f, 90.0f, true);
    runtime.Advance(0.3f);
    hint.Activate(0.0f, 180.0f, true);
    EXPECT_EQ(world.Routines().RunningCount(), 2u);
    runtime.Advance(2.0f);
    // Both routines repeat without end, so the count does not fall by itself.
    EXPECT_EQ(world.Routines().RunningCount(), 2u);
    // Hidden, neither may go on turning the copy, or the next hint's sweep would be fought.
    hint.Deactivate();
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    hint.Activate(0.0f, 45.0f, true);
    const Sweep sweep = FirstSweep();
    EXPECT_NEAR(sweep.total, 45.0f, 1e-2f);
    EXPECT_TRUE(sweep.oneWay);
}

TEST_F(HintRingTest, InitializeCopiesTheRingWithItsCuts)
{
    LogCapture quiet; // the factory looks for a flow controller the test has none of
    GameRingFactory& factory = AddFactory();
    const auto type = RingTypes::eRingRotateFormationSame;
    hint.Initialize(type, {10.0f, 190.0f}, 30.0f);
    EXPECT_NEAR(Rotation(), 30.0f, 1e-4f);

    GameObject& ring = *hint.m_actualRing;
    const auto* picture = ring.GetComponent<Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSprite(), factory.GetNormalSpriteForRing(RingTypes::eRingMedium, type));
    EXPECT_FALSE(picture->GetSprite().empty());
    EXPECT_EQ(picture->GetColor(), factory.GetColorForRing(type));

    // Two cuts, nested round the picture, each at its stored angle plus the cut offset.
    auto* inner = ring.GetParent()->GetComponent<GameRingCut>();
    ASSERT_NE(inner, nullptr);
    auto* outer = inner->GetGameObject().GetParent()->GetComponent<GameRingCut>();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetGameObject().GetParent(), &hint.GetGameObject());
    // The offset is 9.000002, giving 10 + 9.000002 and 190 + 9.000002; the 30 degree turn of the
    // ring is not added to the cuts.
    EXPECT_NEAR(outer->GetRotation(), 19.000002f, 1e-3f);
    EXPECT_NEAR(inner->GetRotation(), 199.000002f, 1e-3f);
    // The picture keeps the ring's own 30 degrees although its parents stand at 19 and 199.
    EXPECT_NEAR(ring.Transform().GetRotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(ring.Transform().GetSize().x, 300.0f, 1e-3f) << "wrapping keeps the picture's size";

    // Turning the copy turns the picture and its cuts with it.
    hint.Activate(100.0f, 140.0f, true);
    EXPECT_NEAR(ring.Transform().GetRotation(), 100.0f, 1e-3f);
    // Activate moves the ring from 30 to 100 at once, without a step, so the outer cut goes along
    // by 70 degrees, from 19 to 89.
    EXPECT_NEAR(outer->GetRotation(), 89.000002f, 1e-3f);
}

TEST_F(HintRingTest, WithoutAFactoryInitializeIsLoggedAndOnlyTurns)
{
    LogCapture capture;
    hint.Initialize(RingTypes::eRingRotateAllSame, {0.0f}, 45.0f);
    EXPECT_NEAR(Rotation(), 45.0f, 1e-4f);
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    // One cut was asked for, yet the picture stays directly under the hint because no factory was
    // there to build it.
    EXPECT_EQ(hint.m_actualRing->GetParent(), &hint.GetGameObject());
}

TEST_F(HintRingTest, HiddenOnTheTemplateAndLetsPressesThrough)
{
    // These values come from BuildHintRing alone, as neither Initialize nor Activate has been
    // called.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hint.m_eSize, RingTypes::eRingMedium);
    EXPECT_FALSE(hint.m_actualRing->GetComponent<Image>()->GetRaycastTarget());
}
