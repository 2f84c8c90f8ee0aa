#include "board/GameRingCut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/GameRing.h"
#include "board/GameRingFactory.h"
#include "board/HintRing.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardTemplates.h"
#include "scenes/EffectsTemplates.h"

// The board hands a ring's gaps to the front end as data on the ring's Image: one per cut, in the
// picture's own frame, kept up to date when cuts are built, added or turned.

namespace {

// Folds an angle difference into (-180, 180].
float Wrapped(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class GameRingCutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::World& world = rt.GetWorld();
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        GameManager::SetInstance(manager);
        manager->m_gameConfig = &config;
        AddRingFactory(world, nullptr);
    }

    // A ring picture in a slot turned to `fSlotRotation`, as the formation template builds it.
    GameRing& RingInSlot(float fSlotRotation)
    {
        engine::World& world = rt.GetWorld();
        engine::GameObject& slot = world.CreateObject("Slot");
        m_slot = &slot;
        slot.Transform().SetAnchoredPosition({300.0f, 500.0f});
        slot.Transform().SetLocalRotation(fSlotRotation);
        engine::GameObject& picture = world.CreateObject("Ring", &slot);
        picture.Transform().SetSizeDelta({320.0f, 320.0f});
        picture.AddComponent<engine::Image>("ring/medium/normal");
        GameRing& ring = picture.AddComponent<GameRing>();
        ring.m_eSize = RingTypes::eRingMedium;
        return ring;
    }

    static const std::vector<engine::BandGap>& Gaps(const GameRing& ring)
    {
        return ring.GetGameObject().GetComponent<engine::Image>()->GetGaps();
    }

    // Gap centres as the picture shows them, in [0, 360), innermost cut first.
    static void ExpectGaps(const std::vector<engine::BandGap>& gaps, const std::vector<float>& centres)
    {
        ASSERT_EQ(gaps.size(), centres.size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(Wrapped(gaps[i].centreDegrees - centres[i]), 0.0f, 1e-3f) << "gap " << i;
            EXPECT_EQ(gaps[i].widthDegrees, GameRingCut::c_fGapDegrees) << "gap " << i;
        }
    }

    engine::Runtime rt;
    GameConfig config;
    GameManager* manager = nullptr;
    engine::GameObject* m_slot = nullptr; // the last RingInSlot's
};

} // namespace

// A level's cut angles are world angles at the ring's start rotation; a cut's gap faces its up
// direction. So with the slot at R, a stored angle a gives a gap at a + offset + 90 - R in the
// picture, which then turns with the ring: the data does not change as the slot turns.
TEST_F(GameRingCutTest, ALevelsCutsBecomeGapsInThePicturesFrame)
{
    engine::LogCapture quiet; // the factory looks for a sound service the test has none of
    const float start = 40.0f;
    GameRing& ring = RingInSlot(start);
    ring.Initialize(RingTypes::eRingRotateFormationSame, {10.0f, 190.0f});
    const float offset = GameConfig::s_fCutRotateRatio;
    ExpectGaps(Gaps(ring), {190.0f + offset + 90.0f - start, 10.0f + offset + 90.0f - start});

    const std::vector<engine::BandGap> before = Gaps(ring);
    m_slot->Transform().SetLocalRotation(start + 123.0f);
    EXPECT_EQ(Gaps(ring), before) << "turning the slot moved the gaps within the picture";
}

TEST_F(GameRingCutTest, ARingWithoutCutsHasNoGaps)
{
    engine::LogCapture quiet;
    GameRing& ring = RingInSlot(0.0f);
    ring.GetGameObject().GetComponent<engine::Image>()->SetGaps({{45.0f, 10.0f}}); // left from before
    ring.Initialize(RingTypes::eRingRotateAllSame, {});
    EXPECT_TRUE(Gaps(ring).empty());
}

// The editor's ways of changing cuts move the gaps with them.
TEST_F(GameRingCutTest, AnAddedOrTurnedCutMovesItsGap)
{
    engine::LogCapture quiet;
    GameRing& ring = RingInSlot(0.0f);
    ring.Initialize(RingTypes::eRingRotateFormationSame, {0.0f});
    const float offset = GameConfig::s_fCutRotateRatio;
    ExpectGaps(Gaps(ring), {offset + 90.0f});

    // An editor cut is centred by the fill offset instead of carrying it.
    ring.AddCut(100.0f);
    ExpectGaps(Gaps(ring), {100.0f - offset + 90.0f, offset + 90.0f});

    // A cut turns what it wraps: turning the inner one turns the picture under the outer one's gap.
    GameRingCut* inner = ring.m_cuts.back().Get();
    ASSERT_NE(inner, nullptr);
    inner->RotateTo(30.0f);
    ExpectGaps(Gaps(ring), {100.0f - offset + 90.0f, offset + 90.0f - 30.0f});
}

// A hint shows a copy of the ring with the same gaps where the ring has them.
TEST_F(GameRingCutTest, AHintRingsCopyCarriesTheRingsGaps)
{
    engine::LogCapture quiet;
    engine::GameObject& formation = rt.GetWorld().CreateObject("Formation");
    HintRing& hint = BuildHintRing(rt.GetWorld(), formation, RingTypes::eRingMedium, 160.0f);
    const float start = 30.0f;
    hint.Initialize(RingTypes::eRingRotateFormationSame, {10.0f, 190.0f}, start);
    GameRing& ring = RingInSlot(start);
    ring.Initialize(RingTypes::eRingRotateFormationSame, {10.0f, 190.0f});

    const engine::Image* copy = hint.m_actualRing->GetComponent<engine::Image>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetGaps().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(Wrapped(copy->GetGaps()[i].centreDegrees - Gaps(ring)[i].centreDegrees), 0.0f, 1e-3f);
}
