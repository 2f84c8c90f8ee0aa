// The connection bar: its layout between two centres, the 0.3 s fill, and the one notice per
// arriving fill.

#include <gtest/gtest.h>

#include "board/GameConnection.h"
#include "board/GameRingFactory.h"
#include "core/GameConfig.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "flow/GameManager.h"
#include "scenes/BoardTemplates.h"

namespace {

using engine::Vec2;

// A bar from the game's template: its picture on the bar, the fill as a child picture, both
// pivoted at the middle of the first end.
class GameConnectionTest : public ::testing::Test {
protected:
    // The manager gets the address of config, not a copy, so a test can still change config after
    // this. The bar is built but not laid out here; each test calls Initialize with its own
    // centres.
    void SetUp() override
    {
        engine::World& world = runtime.GetWorld();
        config.m_fConnectionHeight = 12.0f;
        engine::GameObject& services = world.CreateObject("Services");
        services.AddComponent<GameManager>().m_gameConfig = &config;
        services.AddComponent<GameRingFactory>();
        runtime.Step(); // the factory takes the configuration before its first frame
        engine::GameObject& bar = BuildConnectionTemplate(world, nullptr);
        barImage = bar.GetComponent<engine::Image>();
        connection = bar.GetComponent<GameConnection>();
        fillImage = connection->m_animationConnectionImage.Get();
        arrivals = GameConnection::RegisterOnConnectionAnimFinished([this] { ++nArrived; });
    }
    // Listeners are registered on the class, not on one bar, and this one captures the fixture. It
    // has to go before the fixture does, or a later test's fill would call into a destroyed
    // object.
    void TearDown() override { GameConnection::UnRegisterOnConnectionAnimFinished(arrivals); }

    engine::GameObject& Fill() const { return fillImage->GetGameObject(); }
    float FillWidth() const { return Fill().Transform().GetSize().x; }
    // Frames of the runtime's fixed step that make up `seconds` (rounded to the nearest frame).
    int Frames(float seconds) const { return static_cast<int>(seconds / runtime.FixedStep() + 0.5f); }

    // Declared before the runtime, so it is destroyed after it: the manager in the runtime's world
    // points at it.
    GameConfig config;
    engine::Runtime runtime;
    engine::Image* barImage = nullptr;
    engine::Image* fillImage = nullptr;
    GameConnection* connection = nullptr;
    engine::ListenerId arrivals = 0;
    int nArrived = 0;
};

TEST_F(GameConnectionTest, LaysTheBarFromTheFirstCentreToTheSecond)
{
    struct Case {
        Vec2 left, right;
        float angle;
    };
    // Angles run counter-clockwise from +x within [0, 360), so straight down is 270 and not -90.
    // The last case steps by (-100, 100), hence 135 degrees. The same bar is laid out again for
    // each case, so Initialize has to replace the earlier layout completely.
    for (auto [left, right, angle] :
         {Case{{0, 0}, {100, 0}, 0.0f}, Case{{0, 0}, {0, 100}, 90.0f}, Case{{0, 0}, {-100, 0}, 180.0f},
          Case{{0, 0}, {0, -100}, 270.0f}, Case{{50, 50}, {150, 150}, 45.0f},
          Case{{200, -40}, {100, 60}, 135.0f}}) {
        const float returned = connection->Initialize(left, right, 3, 7);
        const engine::RectTransform& rect = connection->Transform();
        const float length = (right - left).Length();
        EXPECT_NEAR(returned, angle, 1e-3f)
            << "from (" << left.x << ", " << left.y << ") to (" << right.x << ", " << right.y << ")";
        EXPECT_FLOAT_EQ(returned, connection->GetRotation());
        EXPECT_GE(returned, 0.0f);
        EXPECT_LT(returned, 360.0f);
        EXPECT_NEAR(rect.GetSize().x, length, 1e-3f);
        EXPECT_FLOAT_EQ(rect.GetSize().y, 12.0f) << "the configured thickness";
        // The pivot is the middle of the first end, so the bar's position is the first centre
        // itself and the rotation swings only the far end.
        EXPECT_EQ(rect.GetAnchoredPosition(), left);
        // The far end of the bar lands on the second centre.
        const Vec2 firstEnd = rect.TransformPoint({0.0f, 0.0f});
        const Vec2 farEnd = rect.TransformPoint({length, 0.0f});
        EXPECT_NEAR(farEnd.x - firstEnd.x, right.x - left.x, 1e-2f);
        EXPECT_NEAR(farEnd.y - firstEnd.y, right.y - left.y, 1e-2f);
    }
    EXPECT_EQ(connection->m_nRingIDLeft, 3);
    EXPECT_EQ(connection->m_nRingIDRight, 7);
    EXPECT_FALSE(connection->IsInEndState());
}

TEST_F(GameConnectionTest, StartsPlainWithTheFillHiddenAndBothColoursTaken)
{
    // Set before Initialize and the first frame, so the bar finds these colours when it takes
    // them. The made colour goes to the fill and the plain one to the bar's own picture.
    config.m_connectionMadeColor = {0.1f, 0.2f, 0.3f, 1.0f};
    config.m_connectionColor = {0.4f, 0.5f, 0.6f, 0.7f};
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    EXPECT_EQ(fillImage->GetColor(), config.m_connectionMadeColor);
    EXPECT_EQ(barImage->GetColor(), config.m_connectionColor);
    EXPECT_FALSE(connection->IsInEndState());
    EXPECT_FALSE(Fill().IsActiveSelf());
    EXPECT_FALSE(connection->IsUpdateEnabled());
}

TEST_F(GameConnectionTest, HalfWayThroughTheFillCoversHalfTheBar)
{
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    connection->GoToEndState();
    EXPECT_TRUE(Fill().IsActiveSelf());
    EXPECT_FLOAT_EQ(FillWidth(), 0.0f) << "a fill starts from empty";

    runtime.Step(Frames(0.15f));
    // The timer holds the time left, counting down from 0.3 s. Half way, that equals the time
    // gone, and the fill covers half of the 100 units.
    EXPECT_NEAR(connection->m_fTimer, 0.15f, 1e-4f);
    EXPECT_NEAR(FillWidth(), 50.0f, 0.05f);
    EXPECT_FLOAT_EQ(Fill().Transform().GetSize().y, 12.0f);
    EXPECT_EQ(nArrived, 0);
}

TEST_F(GameConnectionTest, AFinishedFillRaisesTheNoticeExactlyOnce)
{
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    connection->GoToEndState();
    // Stopping one frame short and then stepping two brackets the arrival, so rounding in the
    // summed frame times cannot push it past the check.
    runtime.Step(Frames(0.3f) - 1);
    EXPECT_EQ(nArrived, 0) << "not before 0.3 s";
    runtime.Step(2);
    EXPECT_EQ(nArrived, 1);
    // The last frame may overshoot the duration, yet the timer has to end at 0 and the fill at the
    // bar's full length, not beyond it.
    EXPECT_FLOAT_EQ(connection->m_fTimer, 0.0f);
    EXPECT_FLOAT_EQ(FillWidth(), 100.0f);
    EXPECT_TRUE(connection->IsInEndState()) << "filled is still made";
    EXPECT_FALSE(connection->IsUpdateEnabled());

    runtime.Step(60);
    EXPECT_EQ(nArrived, 1) << "a filled bar does not raise again";
}

TEST_F(GameConnectionTest, UnmadeDuringTheFillRaisesNothing)
{
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    connection->GoToEndState();
    runtime.Step(Frames(0.2f));
    // 0.2 s of the 0.3 s have gone, which leaves 0.1 s.
    EXPECT_NEAR(connection->m_fTimer, 0.1f, 1e-4f);
    connection->GoToInitialState();
    EXPECT_FALSE(Fill().IsActiveSelf());
    // A whole fill ends within 30 frames in the tests below, so 60 would bring out a notice still
    // pending.
    runtime.Step(60);
    EXPECT_EQ(nArrived, 0);
    EXPECT_FALSE(connection->IsInEndState());
}

TEST_F(GameConnectionTest, MadeAgainTheFillRestartsFromEmptyWithTheFullTime)
{
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    connection->GoToEndState();
    runtime.Step(30);
    ASSERT_EQ(nArrived, 1);
    // No frame runs between unmaking and making again, so the calls themselves must reset the
    // timer and the width, which was 100 a moment ago.
    connection->GoToInitialState();
    connection->GoToEndState();
    EXPECT_FLOAT_EQ(connection->m_fTimer, VelquorUtils::CONNECTION_DURATION_FLOAT);
    EXPECT_FLOAT_EQ(FillWidth(), 0.0f);
    runtime.Step(30);
    EXPECT_EQ(nArrived, 2);
}

TEST_F(GameConnectionTest, EveryListenerHearsEachArrivalAndARemovedOneHearsNothing)
{
    int nOther = 0;
    const engine::ListenerId other = GameConnection::RegisterOnConnectionAnimFinished([&] { ++nOther; });
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    connection->GoToEndState();
    runtime.Step(30);
    // Removed between the two arrivals, so this listener counts the first alone while the
    // fixture's counts both. It also captures a local by reference and must not outlive the test.
    GameConnection::UnRegisterOnConnectionAnimFinished(other);
    connection->GoToInitialState();
    connection->GoToEndState();
    runtime.Step(30);
    EXPECT_EQ(nArrived, 2);
    EXPECT_EQ(nOther, 1);
}

TEST_F(GameConnectionTest, FadesOutOverTheDurationOrAtOnce)
{
    connection->Initialize({0, 0}, {100, 0}, 0, 1);
    runtime.Step();
    // Making the bar first shows the fill, so the fade has both pictures to work on.
    connection->GoToEndState();
    connection->FadeOut(0.215f, engine::Ease::InOutSine, false);
    runtime.Step();
    EXPECT_GT(barImage->GetAlpha(), 0.0f);
    EXPECT_LT(barImage->GetAlpha(), 1.0f);
    // Longer than the 0.215 s fade, so both pictures have reached zero.
    runtime.Advance(0.25f);
    EXPECT_FLOAT_EQ(barImage->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(fillImage->GetAlpha(), 0.0f);

    // Both pictures are made opaque again, and a second fade is left part way for the immediate
    // one to interrupt.
    barImage->SetAlpha(1.0f);
    fillImage->SetAlpha(1.0f);
    connection->FadeOut(0.215f, engine::Ease::InOutSine, false);
    runtime.Step();
    ASSERT_GT(barImage->GetAlpha(), 0.0f);
    // With a duration of 0 both alphas are zero when the call returns, without a frame in between.
    connection->FadeOut(0.0f, engine::Ease::Linear, true);
    EXPECT_FLOAT_EQ(barImage->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(fillImage->GetAlpha(), 0.0f);
    // A fade still running would write its own alpha back during these frames.
    runtime.Step(3);
    EXPECT_FLOAT_EQ(barImage->GetAlpha(), 0.0f) << "the running fade of the bar was stopped";
}

} // namespace
