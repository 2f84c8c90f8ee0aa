/*
 * Tests the ring factory against a live world rather than mocks. The fixture builds a manager that
 * points at a configuration it owns, then a factory with look values easy to recognise, and each
 * test runs frames only when it needs them, because the factory takes up the configuration in its
 * first frame. The cut tests compare world poses before and after reparenting, since a cut goes
 * between a ring and its parent. The remaining tests cover value look-ups, where new formations
 * land, and what happens when a template is unusable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/GameConnection.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardTemplates.h"

namespace {

// A world with the game manager holding a configuration and the factory with the game's templates.
class FactoryTest : public ::testing::Test {
protected:
    // Gives the manager the address of the fixture's configuration, not a copy, so a test can
    // change config later and the factory sees the new value. No frame runs here, which leaves the
    // state before the first frame open to testing.
    void SetUp() override
    {
        engine::World& world = rt.GetWorld();
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        GameManager::SetInstance(manager);
        manager->m_gameConfig = &config;
        GameRingConfigContainer look;
        look.m_fPurpleRingRotationSpeed = 33.0f;
        look.m_fPurpleRingRotationTime = 0.75f;
        look.m_fGreenRingInfluenceRatio = 0.25f;
        factory = &AddRingFactory(world, nullptr, look);
    }

    // A ring picture second of three children of a turned slot, off the slot's centre.
    engine::GameObject& RingInSlot(float fSlotRotation)
    {
        engine::World& world = rt.GetWorld();
        engine::GameObject& slot = world.CreateObject("Slot");
        slot.Transform().SetAnchoredPosition({300.0f, 500.0f});
        slot.Transform().SetLocalRotation(fSlotRotation);
        // The siblings before and after put the ring at index 1, so a cut that was merely appended
        // to the slot would show up as a wrong index.
        world.CreateObject("Before", &slot);
        engine::GameObject& ring = world.CreateObject("Ring", &slot);
        world.CreateObject("After", &slot);
        ring.Transform().SetLocalPosition({7.0f, -3.0f, 0.0f});
        ring.Transform().SetLocalRotation(12.0f);
        return ring;
    }

    engine::Runtime rt;
    GameConfig config;
    GameManager* manager = nullptr;
    GameRingFactory* factory = nullptr;
};

// Size of the smaller angle between a and b, so that 359.999 and 0 count as close. For 350 and 10:
// 340 + 540 = 880, fmod leaves 160, less 180 is -20, giving 20. fmod keeps the sign of its input,
// so a - b must not go below -540.
float AngleDiff(float a, float b)
{
    const float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

} // namespace

TEST_F(FactoryTest, RegistersOnCreationAndFillsTheStaticsBeforeTheFirstFrame)
{
    EXPECT_EQ(GameRingFactory::GetInstance(), factory);
    EXPECT_EQ(GameRingFactory::m_gameConfig, nullptr);
    rt.Step();
    EXPECT_EQ(GameRingFactory::m_gameConfig, &config);
    EXPECT_EQ(GameRingContainer::s_purpleRingRotation, 33.0f);
    EXPECT_EQ(GameRingContainer::s_purpleRingRotationTime, 0.75f);
    EXPECT_EQ(GameRingFormation::s_greenRingRotationInfluence, 0.25f);

    rt.GetWorld().Destroy(factory->GetGameObject());
    rt.Step();
    EXPECT_EQ(GameRingFactory::GetInstance(), nullptr);
}

TEST_F(FactoryTest, GettersReadTheConfigurationAndTheLookUp)
{
    // Before the first frame there is no configuration yet: the shipped values answer.
    EXPECT_EQ(factory->GetSnapThreshold(), GameConfig().m_fSnapThresh);
    config.m_fSnapThresh = 7.0f;
    config.m_fLockThresh = 3.0f;
    config.m_fConnectionHeight = 14.0f;
    config.m_connectionMadeColor = {0.1f, 0.2f, 0.3f, 1.0f};
    config.m_connectionColor = {0.4f, 0.5f, 0.6f, 0.5f};
    rt.Step();
    EXPECT_EQ(factory->GetSnapThreshold(), 7.0f);
    EXPECT_EQ(factory->GetLockThreshold(), 3.0f);
    EXPECT_EQ(factory->GetConnectionHeight(), 14.0f);
    EXPECT_EQ(factory->GetConnectionLockedColor(), config.m_connectionMadeColor);
    EXPECT_EQ(factory->GetConnectionUnlockedColor(), config.m_connectionColor);

    // Only the locked and lit skins are filled in, and the checks below expect the normal and the
    // locked look-up to give the same locked skin.
    GameRingConfig& entry = factory->m_ringConfigContainer.m_ringConfigSprites[6]; // type 1, small
    entry.m_lockedSkin = "normal-1-small";
    entry.m_litSkin = "glow-1-small";
    EXPECT_EQ(factory->GetNormalSpriteForRing(RingTypes::eRingSmall, RingTypes::eRingRotateFormationOpposite),
              "normal-1-small");
    EXPECT_EQ(factory->GetLockedSpriteForRing(RingTypes::eRingSmall, RingTypes::eRingRotateFormationOpposite),
              "normal-1-small");
    EXPECT_EQ(factory->GetGlowSpriteForRing(RingTypes::eRingSmall, RingTypes::eRingRotateFormationOpposite),
              "glow-1-small");
    EXPECT_EQ(
        factory->GetNormalSpriteForRing(RingTypes::eRingSizeTotal, RingTypes::eRingRotateFormationOpposite),
        "");
    EXPECT_EQ(factory->GetHintSprite(RingTypes::eRingRotateAllSame), "hint/ring/2");
    EXPECT_EQ(factory->GetRingFunctionalityString(RingTypes::eRingRotateTypeSame), "RING_TYPE_0_DESC");
    EXPECT_EQ(factory->GetColorForRing(RingTypes::eRingRotateTypeOpposite),
              factory->m_ringConfigContainer.m_ringColor[5]);
}

TEST_F(FactoryTest, ACutTakesTheRingsPlaceAndWrapsIt)
{
    engine::GameObject& ring = RingInSlot(30.0f);
    engine::GameObject* slot = ring.GetParent();
    // The world pose is noted before the cut is made, because reparenting changes the ring's local
    // values even when it stays still on screen.
    const engine::Vec3 worldPosition = ring.Transform().GetPosition();
    const float worldRotation = ring.Transform().GetRotation();

    GameRingCut* cut = factory->CreateGameRingCutAlreadyRot(ring, 100.0f);
    ASSERT_NE(cut, nullptr);
    engine::GameObject& cutObject = cut->GetGameObject();
    EXPECT_EQ(cutObject.GetParent(), slot);
    EXPECT_EQ(cutObject.GetSiblingIndex(), 1);
    EXPECT_EQ(slot->GetChild(0)->GetName(), "Before");
    EXPECT_EQ(slot->GetChild(2)->GetName(), "After");
    EXPECT_EQ(cutObject.Transform().GetLocalPosition(), (engine::Vec3{7.0f, -3.0f, 0.0f}));
    // Turned by the angle while at the root, then moved under the slot keeping that world angle.
    EXPECT_NEAR(AngleDiff(cut->GetRotation(), 100.0f), 0.0f, 1e-3f);
    // The slot is already turned by 30, so a world angle of 100 needs a local angle of 100 - 30 =
    // 70.
    EXPECT_NEAR(AngleDiff(cutObject.Transform().GetLocalRotation(), 70.0f), 0.0f, 1e-3f);
    // The ring is inside the cut and has not moved on screen.
    EXPECT_EQ(ring.GetParent(), &cutObject);
    EXPECT_NEAR((ring.Transform().GetPosition() - worldPosition).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleDiff(ring.Transform().GetRotation(), worldRotation), 0.0f, 1e-3f);

    // A second cut nests inside the first, where the ring was.
    GameRingCut* inner = factory->CreateGameRingCutAlreadyRot(ring, 200.0f);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetGameObject().GetParent(), &cutObject);
    EXPECT_EQ(ring.GetParent(), &inner->GetGameObject());
    EXPECT_NEAR(AngleDiff(inner->GetRotation(), 200.0f), 0.0f, 1e-3f);
    // Turning the inner cut to 200 must leave the outer one at its own 100.
    EXPECT_NEAR(AngleDiff(cut->GetRotation(), 100.0f), 0.0f, 1e-3f);
    EXPECT_NEAR((ring.Transform().GetPosition() - worldPosition).Length(), 0.0f, 1e-3f);
}

TEST_F(FactoryTest, EditorCutsAreCentredByTheFillOffset)
{
    // After this frame the factory works from the fixture's configuration, so the change to
    // m_fSectionFill further down reaches it.
    rt.Step();
    engine::GameObject& ring = RingInSlot(0.0f);
    GameRingCut* cut = factory->CreateGameRingCut(ring, 0.0f);
    ASSERT_NE(cut, nullptr);
    // -9.000002 degrees, read back in [0, 360).
    EXPECT_NEAR(cut->GetRotation() - 360.0f, -9.000002f, 1e-4f);
    // An exact comparison: the half-gap worked out from the default fill must equal the constant
    // to the last bit, so reordering the arithmetic could break it.
    EXPECT_EQ((1.0f - config.m_fSectionFill) * -360.0f * 0.5f, -GameConfig::s_fCutRotateRatio);

    config.m_fSectionFill = 0.9f;
    GameRingCut* wider = factory->CreateGameRingCut(ring, 90.0f);
    ASSERT_NE(wider, nullptr);
    // A fill of 0.9 leaves a tenth of the circle open, 36 degrees, and half of that, 18, is taken
    // off the requested 90 to give 72.
    EXPECT_NEAR(wider->GetRotation(), 90.0f - 18.0f, 1e-3f);
}

TEST_F(FactoryTest, FormationsLandInTheEditorsStartArea)
{
    // A fixed seed makes the twenty random positions the same on every run, so a failure can be
    // repeated.
    engine::Random::InitState(1234);
    for (int i = 0; i < 20; ++i) {
        GameRingFormation* formation = factory->CreateRingFormation();
        ASSERT_NE(formation, nullptr);
        const engine::Vec2 p = formation->GetPosition();
        EXPECT_GE(p.x, 200.0f);
        EXPECT_LE(p.x, 500.0f);
        EXPECT_GE(p.y, 200.0f);
        EXPECT_LE(p.y, 1000.0f);
        EXPECT_EQ(formation->GetGameObject().GetParent(), nullptr);
    }
    EXPECT_NE(factory->CreateConnection(), nullptr);
}

TEST_F(FactoryTest, AMissingOrWrongTemplateGivesNothingAndALogLine)
{
    engine::LogCapture capture;
    engine::GameObject& ring = RingInSlot(0.0f);
    factory->m_cutTemplate = nullptr;
    EXPECT_EQ(factory->CreateGameRingCutAlreadyRot(ring, 10.0f), nullptr);
    // A failed creation must leave the ring where it was, still directly under its slot.
    EXPECT_EQ(ring.GetParent()->GetName(), "Slot");
    factory->m_formationTemplate = BuildCutTemplate; // no formation on it
    EXPECT_EQ(factory->CreateRingFormation(), nullptr);
    // One error for each of the two failed creations.
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Dump();
}
