/*
 * Builds the ring board from its templates in a headless world and checks the finished pieces,
 * first one by one and then as a whole game. The fixture loads the configuration, builds the scene
 * and keeps the factory it yields; the tests ask that factory for formations and connections and
 * read back their radii, parents, rotations and positions. The last test goes past the factory: it
 * creates a map for each level, turns rings with simulated pointer input and waits for the win
 * callback. World changes are followed by a step before they are read, since the pieces are
 * updated by frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambience/SoundService.h"
#include "board/GameConnection.h"
#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "board/GameRingInputHandler.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/MapView.h"
#include "board/RippleAnim.h"
#include "core/ConfigJson.h"
#include "core/GameConfig.h"
#include "core/LevelJson.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardScene.h"
#include "scenes/BoardTemplates.h"
#include "scenes/MapViewTemplate.h"
#include "scenes/SoundTemplate.h"

namespace {

// The game's board pieces in a headless world: the manager with the shipped configuration, the
// sound service, and the factory with its templates and the shipped look-up. Screen pixels are
// half the canvas units, so a mix-up of the two shows.
class BoardPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::World& world = rt.GetWorld();
        world.SetCanvas(engine::World::kReferenceCanvas, 0.5f);
        config = ConfigJson::LoadGameConfig();
        // The definition is a local that ends with SetUp, but it carries a pointer to the
        // configuration. That is why the configuration is loaded into a fixture member, which is
        // still there while the test body runs.
        BoardSceneDef def;
        def.config = &config;
        def.ringConfig = ConfigJson::LoadRingConfig();
        def.bSound = true;
        const BoardScene scene = BoardScene::Build(world, def);
        manager = scene.manager;
        factory = scene.factory;
        rt.Step();
    }

    engine::Runtime rt;
    GameConfig config;
    GameManager* manager = nullptr;
    GameRingFactory* factory = nullptr;
};

// Gives the smallest distance between two angles, from 0 to 180 degrees. Adding 540 before the
// modulo and taking 180 off afterwards wraps the difference around zero: for 350 and 10, 340 + 540
// = 880, the remainder is 160, less 180 is -20, so the result is 20 and not 340. fmod keeps the
// sign of its first argument, so a - b must not be below -540.
float AngleDiff(float a, float b)
{
    const float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

} // namespace

TEST_F(BoardPieces, TheFormationTemplateHasFourNestedSlotsOuterFirst)
{
    GameRingFormation* formation = factory->CreateRingFormation();
    ASSERT_NE(formation, nullptr);
    const RingTypes::eRingSize sizes[] = {RingTypes::eRingBig, RingTypes::eRingMedium, RingTypes::eRingSmall,
                                          RingTypes::eRingMicro};
    // Starts above any real radius, so the first slot passes the "smaller than the one before"
    // check and the later ones have to shrink.
    float previous = 1e9f;
    for (int i = 0; i < 4; ++i) {
        GameRingContainer* slot = formation->GetRingContainer(i);
        ASSERT_NE(slot, nullptr) << i;
        ASSERT_NE(slot->m_ring.Get(), nullptr) << i;
        ASSERT_NE(slot->m_ringInput.Get(), nullptr) << i;
        EXPECT_EQ(slot->m_ring->m_eSize, sizes[i]);
        EXPECT_EQ(slot->GetRingRadius(), c_fSlotRadii[static_cast<std::size_t>(i)]);
        EXPECT_LT(slot->GetRingRadius(), previous);
        previous = slot->GetRingRadius();
        EXPECT_EQ(slot->m_ring->GetGameObject().GetParent(), &slot->GetGameObject());
        HintRing* hint = formation->m_hintRings[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(hint, nullptr) << i;
        EXPECT_EQ(hint->m_eSize, sizes[i]);
        EXPECT_FALSE(hint->GetGameObject().IsActiveSelf());
    }
    EXPECT_NE(formation->m_star.Get(), nullptr);
    EXPECT_NE(formation->m_rippleAnim.Get(), nullptr);
    // Neighbouring rings sit far enough apart for a finger to pick one.
    EXPECT_GE(c_fSlotRadii[0] - c_fSlotRadii[1], 40.0f);
    // The outermost ring bounds the area in which the formation takes input.
    EXPECT_EQ(formation->GetMaxInputSize(), c_fSlotRadii[0]);

    // Nothing on it takes the pointer from the board.
    std::vector<engine::Image*> images;
    // Visits the whole object tree with an explicit stack. The order of the visit doesn't matter,
    // because what is checked holds for each image on its own.
    std::vector<engine::GameObject*> open{&formation->GetGameObject()};
    while (!open.empty()) {
        engine::GameObject* object = open.back();
        open.pop_back();
        object->GetComponents(images);
        for (std::size_t c = 0; c < object->GetChildCount(); ++c)
            open.push_back(object->GetChild(c));
    }
    // With no images found the loop below would pass without having checked anything.
    ASSERT_FALSE(images.empty());
    for (const engine::Image* image : images)
        EXPECT_FALSE(image->GetRaycastTarget()) << image->GetGameObject().GetName();
}

TEST_F(BoardPieces, TheSlotRadiiComeFromTheRingLookUp)
{
    // A look-up with other radii gives formations whose rings pick, and are drawn, at those radii.
    GameRingConfigContainer look = ConfigJson::LoadRingConfig();
    look.m_fSlotRadii = {300.0f, 220.0f, 140.0f, 70.0f};
    // This second factory lives in the same world as the fixture's own, so the radii have to come
    // from the look-up handed to it and not from the shipped constants.
    GameRingFactory& wide = AddRingFactory(rt.GetWorld(), nullptr, look);
    GameRingFormation* formation = wide.CreateRingFormation();
    ASSERT_NE(formation, nullptr);
    for (int i = 0; i < 4; ++i) {
        const GameRingContainer* slot = formation->GetRingContainer(i);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->GetRingRadius(), look.m_fSlotRadii[static_cast<std::size_t>(i)]) << i;
        // The drawn width is a diameter: a slot radius of 300 needs an image 600 wide, and one of
        // 70 needs 140. Checking it beside the picking radius keeps what the player sees and what
        // the finger hits in agreement.
        EXPECT_EQ(slot->m_ring->GetGameObject().Transform().GetSize().x,
                  2.0f * look.m_fSlotRadii[static_cast<std::size_t>(i)])
            << i;
    }
    EXPECT_EQ(formation->GetMaxInputSize(), 300.0f);
}

TEST_F(BoardPieces, AFormationRecordLoadsIntoTheTemplate)
{
    GameRingFormation* formation = factory->CreateRingFormation();
    ASSERT_NE(formation, nullptr);
    SerializedTileGroup group(0, {-250.0f, 40.0f}, 0.0f); // a star scale of 0 reads as 1
    // The angles carry small float errors on purpose, as stored records may. Entries 1 and 3 keep
    // their defaults, which must leave those slots hidden.
    group.m_tileArray[0] = SerializedTile(3, true, 90.0f, false, {-9.000002f, 170.99998f});
    group.m_tileArray[2] = SerializedTile(0, true, 45.0f, false, {36.0f - 0.000004f});
    formation->LoadLevel(group);
    rt.Step();

    EXPECT_EQ(formation->GetPosition(), (engine::Vec2{-250.0f, 40.0f}));
    EXPECT_TRUE(formation->IsSlotShown(0));
    EXPECT_FALSE(formation->IsSlotShown(1));
    EXPECT_TRUE(formation->IsSlotShown(2));
    EXPECT_FALSE(formation->IsSlotShown(3));
    EXPECT_EQ(formation->m_star->m_startScale, 1.0f);
    EXPECT_FLOAT_EQ(formation->m_star->GetGameObject().Transform().GetLocalScale().x, 1.0f);

    // Each cut sits at its stored angle plus the fill offset, which is its solved angle plus the
    // start rotation; the cuts of slot 0 face each other across the centre.
    GameRingContainer* outer = formation->GetRingContainer(0);
    GameRing* ring = outer->m_ring.Get();
    ASSERT_EQ(ring->m_cuts.size(), 2u);
    // The numbers imply a fill offset of 9 degrees: -9 + 9 = 0 and 171 + 9 = 180 here, and 36 + 9
    // = 45 for slot 2 below. Comparing through AngleDiff lets a rotation just under 360 count as
    // 0.
    EXPECT_NEAR(AngleDiff(ring->m_cuts[0]->GetRotation(), 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleDiff(ring->m_cuts[1]->GetRotation(), 180.0f), 0.0f, 1e-3f);
    EXPECT_EQ(ring->m_cuts[1]->GetGameObject().GetParent(), &ring->m_cuts[0]->GetGameObject());
    // Compared exactly, unlike the cuts above: the noise in the stored angles must not get into
    // the rotations a ring may snap to.
    EXPECT_EQ(outer->m_validRotations, (std::vector<float>{0.0f, 180.0f}));
    EXPECT_NEAR(AngleDiff(formation->GetRingContainer(2)->m_ring->m_cuts.at(0)->GetRotation(), 45.0f), 0.0f,
                1e-3f);
}

TEST_F(BoardPieces, TheConnectionTemplateReachesFromOneCentreToTheOther)
{
    GameConnection* connection = factory->CreateConnection();
    ASSERT_NE(connection, nullptr);
    // A pivot in the middle of the left edge makes the bar turn about its starting centre, so its
    // length and angle alone decide where the far end lies.
    EXPECT_EQ(connection->GetGameObject().Transform().GetPivot(), (engine::Vec2{0.0f, 0.5f}));
    // The offset between the centres is (250, 250), which gives 45 degrees and a bar about 353.6
    // long.
    EXPECT_FLOAT_EQ(connection->Initialize(engine::Vec2{-250.0f, 0.0f}, engine::Vec2{0.0f, 250.0f}, 0, 1),
                    45.0f);
    const engine::RectTransform& bar = connection->GetGameObject().Transform();
    // The bar's far end, in world space, is the second centre offset like the first.
    const engine::Vec2 start = bar.TransformPoint({0.0f, 0.0f});
    const engine::Vec2 end = bar.TransformPoint({bar.GetSize().x, 0.0f});
    EXPECT_NEAR((end - start).x, 250.0f, 1e-2f);
    EXPECT_NEAR((end - start).y, 250.0f, 1e-2f);
    EXPECT_FLOAT_EQ(bar.GetSize().y, config.m_fConnectionHeight);
    ASSERT_NE(connection->m_animationConnectionImage.Get(), nullptr);
}

// Every level of the starter package, played through the real board and pointer path by following
// its recorded hints, is won.
TEST_F(BoardPieces, TheStarterPackageIsWonByPlayingItsHints)
{
    std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    ASSERT_FALSE(lists.empty());
    ASSERT_FALSE(lists[0].m_packages.empty());
    const LevelObjectContainer& package = lists[0].m_packages[0];
    for (std::size_t k = 0; k < package.m_levelObjects.size(); ++k) {
        const LevelObject& level = *package.m_levelObjects[k];
        MapView& map = CreateMapView(rt.GetWorld());
        // Declared inside the loop so that each level counts its own wins. The callback holds a
        // reference to it, so the map is destroyed at the end of the same pass.
        int wins = 0;
        map.RegisterOnGameplayWon([&wins] { ++wins; });
        map.LoadLevel(level);
        map.Initialize();
        rt.Step(3);
        for (std::size_t h = 0; h < level.m_hints.size(); ++h) {
            const SerializedMove& move = level.m_hints[h];
            GameRingFormation* formation =
                map.m_rings.at(static_cast<std::size_t>(move.m_nFormationIdx)).Get();
            ASSERT_NE(formation, nullptr);
            const engine::Vec2 centre = formation->GetActualPos();
            // The slot radius is multiplied by the map's ratio because the map may scale its
            // formations; without that the press could land on a neighbouring ring.
            const float radius =
                formation->GetRingContainer(move.m_nRingIdx)->GetRingRadius() * map.m_fRatioMultiplier;
            // The sign of the turn carries its direction, and each branch subtracts in the order
            // that suits its direction. A clockwise hint from 90 to 45 trims 90 - 45 and negates
            // it, giving a turn of -45.
            const float delta = move.m_bCounterClockwise
                                    ? VelquorUtils::Trim(move.m_fEndRotation - move.m_fStartRotation)
                                    : -VelquorUtils::Trim(move.m_fStartRotation - move.m_fEndRotation);
            // The press lands straight above the centre, on the ring itself; the turn then moves
            // the pointer around that centre.
            rt.Press(centre + engine::Vec2{0.0f, radius});
            // A hand overshoots a little; the release snaps back.
            rt.TurnAround(centre, delta + (delta > 0.0f ? 3.0f : -3.0f), 4.0f);
            rt.Release();
            rt.Step(2);
            // The tolerance is far below the 3 degrees of overshoot, so this passes only if the
            // release really snapped the ring to the hinted rotation.
            EXPECT_LT(
                AngleDiff(formation->GetRingContainer(move.m_nRingIdx)->GetRotation(), move.m_fEndRotation),
                0.1f)
                << "level " << k + 1 << " hint " << h;
        }
        // The win may be reported some time after the last move, so half a second passes before it
        // is counted.
        rt.Advance(0.5f);
        EXPECT_GE(wins, 1) << "level " << k + 1;
        for (const auto& ref : map.m_rings)
            EXPECT_TRUE(ref->IsFormationLocked()) << "level " << k + 1;
        // The next level builds its own map in the same world, so this one has to be gone first;
        // the step lets the destruction take effect.
        rt.GetWorld().Destroy(map.GetGameObject());
        rt.Step();
    }
}
