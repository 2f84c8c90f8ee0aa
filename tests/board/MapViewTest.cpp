// The board: fitting to the screen, picking the formation under a press (through the real pointer
// path), its states, carrying turns across formations, making and unmaking connections, the win
// notice, the hints' hold on presses, and building, resetting and tearing down.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardRig.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/RippleAnim.h"
#include "core/VelquorUtils.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "save/PlayerSave.h"

namespace {

using boardtest::BoardRig;
using boardtest::Formation;
using boardtest::Ring;
using engine::Vec2;

// Dragging a ring of this type leaves other formations alone, so most levels here use it to keep
// the effect of a turn within one formation.
constexpr GameRing::eRingTypes kSame = GameRing::eRingRotateFormationSame;

// Outer ring radius of the formation template (slot 0), canvas units.
constexpr float kOuter = c_fSlotRadii[0];

// A formation with no star, or a star with no glow, counts as unlit, so a false result does not
// prove that the star exists.
bool StarLit(const GameRingFormation& formation)
{
    const GameStar* star = formation.m_star.Get();
    const engine::Image* glow = star ? star->m_glow.Get() : nullptr;
    return glow && glow->GetGameObject().IsActiveSelf();
}

// A missing hint ring counts as hidden. The slot indexes m_hintRings directly and must be in
// range.
bool HintShown(const GameRingFormation& formation, int slot)
{
    const HintRing* hint = formation.m_hintRings[static_cast<std::size_t>(slot)].Get();
    return hint && hint->GetGameObject().IsActiveSelf();
}

// Two one-ring formations side by side, 540 canvas units apart, both solved, no connection.
LevelObject TwoSolvedFormations()
{
    // A rotation of 0 is the solved angle, so both formations are locked on load. On the rig's
    // screen a canvas unit is two pixels, which puts the centres 1080 pixels apart.
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {-270.0f, 0.0f}, {Ring{0, kSame, 0.0f, {}}}));
    level.m_tiles.push_back(Formation(1, {270.0f, 0.0f}, {Ring{0, kSame, 0.0f, {}}}));
    return level;
}

// --- Fitting to the screen -------------------------------------------------------------------

TEST(MapViewFit, ShrinksOnlyForScreensWiderThanNineBySixteen)
{
    struct Case {
        Vec2 resolution;
        float canvasScaleX;
        float factor;
    };
    // The factor is 9:16 over the screen's ratio, or that divided by the canvas scale if smaller.
    // For 3:4 it is 0.5625 / 0.75 = 0.75; a canvas scale of 0.5 would give 1.5, so 0.75 stays,
    // while a scale of 2 gives 0.375. The sizes matched exactly have results of their own.
    const Case cases[] = {
        {{1080, 1920}, 1.0f, 1.0f},                          // exactly 9:16
        {{1090, 1920}, 1.0f, 1.0f},                          // 0.5677: 56 in whole hundredths, as 9:16
        {{1100, 1920}, 1.0f, 0.5625f / (1100.0f / 1920.0f)}, // 0.5729: 57
        {{1440, 1920}, 1.0f, 0.75f},                         // 3:4
        {{1440, 1920}, 0.5f, 0.75f},                         // the smaller of the two ratios
        {{1440, 1920}, 2.0f, 0.375f},
        {{768, 1024}, 0.5333f, 0.6f},         // by exact size
        {{800, 1280}, 0.6667f, 0.9f - 0.07f}, // by exact size: the computed factor less 0.07
        {{1200, 1920}, 1.0f, 0.9f - 0.07f},
        {{720, 1280}, 0.6667f, 1.0f}, // 9:16 again
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        // The resolution and canvas scale are statics that Initialize reads, so they have to be
        // set before it runs.
        GameConfig::s_resolution = c.resolution;
        GameConfig::s_canvasScale = {c.canvasScaleX, c.canvasScaleX};
        MapView& board = CreateMapView(rt.GetWorld());
        // With a normal size of 1 the scaled result is the factor itself, and 0.8 shows that the
        // menu size is multiplied by the same factor.
        board.m_fNormalSize = 1.0f;
        board.m_fScaledDownSize = 0.8f;
        board.Initialize();
        const std::string what = std::to_string(c.resolution.x) + " x " + std::to_string(c.resolution.y);
        EXPECT_NEAR(board.m_fNormalSize, c.factor, 1e-5f) << what;
        EXPECT_NEAR(board.m_fScaledDownSize, 0.8f * c.factor, 1e-5f) << what;
        EXPECT_NEAR(board.m_transform->Transform().GetLocalScale().x, c.factor, 1e-5f) << what;
        // The multiplier puts the canvas scale back in: a factor of 0.375 at a canvas scale of 2
        // gives 0.75.
        EXPECT_NEAR(board.m_fRatioMultiplier, c.factor * c.canvasScaleX, 1e-5f) << what;
    }
    // These statics outlive the runtime, so they go back to the 9:16 values that the other tests
    // count on.
    GameConfig::s_resolution = {1080.0f, 1920.0f};
    GameConfig::s_canvasScale = {1.0f, 1.0f};
}

TEST(MapViewFit, ASecondInitializeScalesAgain)
{
    engine::Runtime rt;
    GameConfig::s_resolution = {1440, 1920};
    GameConfig::s_canvasScale = {1.0f, 1.0f};
    MapView& board = CreateMapView(rt.GetWorld());
    board.Initialize();
    board.Initialize();
    // Initialize multiplies the current size instead of starting from a stored original, so each
    // further call shrinks the board again: 0.75 x 0.75 = 0.5625.
    EXPECT_NEAR(board.m_fNormalSize, 0.75f * 0.75f, 1e-5f);
    GameConfig::s_resolution = {1080.0f, 1920.0f};
}

// --- Picking the formation under a press ---------------------------------------------------------

TEST(MapViewPress, PressesTheOuterRingOfTheFormationWithinThePickDistance)
{
    // A press beyond the outer ring, straight below formation 0: `beyond` canvas units past the
    // ring is 2 x beyond screen pixels, against the 496.8-pixel limit.
    struct Case {
        float beyond;
        bool taken;
    };
    // The last two distances around the limit bracket it closely: 248 units are 496 pixels, just
    // inside 496.8, and 248.8 units are 497.6, just outside.
    for (auto [beyond, taken] : {Case{0.0f, true}, Case{200.0f, true}, Case{248.0f, true},
                                 Case{248.8f, false}, Case{300.0f, false}}) {
        BoardRig rig;
        LevelObject level;
        // The second ring, in slot 2, gives the press a wrong ring to choose, so the check on slot
        // 0 shows that the nearest ring is taken.
        level.m_tiles.push_back(
            Formation(0, {0.0f, 500.0f}, {Ring{0, kSame, 0.0f, {}}, Ring{2, kSame, 0.0f, {}}}));
        MapView& board = rig.Load(level);
        rig.rt.Press(rig.AroundFormation(0, kOuter + beyond, -90.0f));
        EXPECT_EQ(board.m_nSelectedID, taken ? 0 : -1) << beyond << " canvas units past the ring";
        EXPECT_EQ(board.GetState(), taken ? MapView::eSelected : MapView::eIdle) << beyond;
        EXPECT_EQ(rig.MovingRings(), taken ? 1 : 0) << beyond;
        if (taken) {
            EXPECT_EQ(rig.Slot(0, 0).m_eRingState, GameRingContainer::eMoving)
                << "the ring nearest the press";
        }
        // The release is sent even when nothing was taken, and must leave the board idle in both
        // cases.
        rig.rt.Release();
        EXPECT_EQ(board.GetState(), MapView::eIdle);
        EXPECT_EQ(rig.MovingRings(), 0);
    }
}

TEST(MapViewPress, TheFirstPressFarFromEveryFormationDoesNothing)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    // The board's top, about 750 canvas units above both formations' outer rings.
    rig.rt.Press({1080.0f, 3800.0f});
    // An ID of -1 means that no formation is selected; 0 is a real formation, so the ID cannot be
    // tested as true or false.
    EXPECT_EQ(board.m_nSelectedID, -1);
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    EXPECT_EQ(rig.MovingRings(), 0);
    rig.rt.Release();
    EXPECT_TRUE(rig.FormationAt(0).IsFormationLocked());
    EXPECT_TRUE(rig.FormationAt(1).IsFormationLocked());
}

TEST(MapViewPress, GoesToTheFormationWhoseOuterRingIsNearerAndATieToTheEarlierOne)
{
    struct Case {
        float x; // screen pixels; the formations' centres are at 540 and 1620, their rings 420 wide
        int formation;
    };
    // At x = 1080 the press is equally far from both rings and the earlier formation wins. Ten
    // pixels to either side decide it by distance. At 1500 the press lies inside formation 1's
    // ring, about 290 pixels from it, against about 541 from formation 0's.
    for (auto [x, formation] : {Case{1080.0f, 0}, Case{1070.0f, 0}, Case{1090.0f, 1}, Case{1500.0f, 1}}) {
        BoardRig rig;
        MapView& board = rig.Load(TwoSolvedFormations());
        rig.rt.Press({x, 1920.0f + 50.0f});
        EXPECT_EQ(board.m_nSelectedID, formation) << "press at x = " << x;
        EXPECT_EQ(rig.Slot(formation, 0).m_eRingState, GameRingContainer::eMoving) << x;
        EXPECT_EQ(rig.MovingRings(), 1) << x;
        rig.rt.Release();
    }
}

TEST(MapViewPress, NeverGoesToAFormationWithoutRings)
{
    BoardRig rig;
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {0.0f, 0.0f}, {})); // no ring at all
    level.m_tiles.push_back(Formation(1, {0.0f, 600.0f}, {Ring{0, kSame, 0.0f, {}}}));
    MapView& board = rig.Load(level);
    // A formation without rings is flagged as such and counts as locked from the start.
    EXPECT_TRUE(rig.FormationAt(0).m_bNoRingFormation);
    EXPECT_TRUE(rig.FormationAt(0).IsFormationLocked());

    // On the empty formation's centre: formation 1's ring is too far.
    rig.rt.Press(rig.CentreOnScreen(0));
    // Formation 1's centre is 600 units away and its ring 390, which is 780 pixels and beyond the
    // 496.8 limit.
    EXPECT_EQ(board.m_nSelectedID, -1);
    rig.rt.Release();
    // Nearer the empty formation than formation 1, but within reach of formation 1's ring.
    rig.rt.Press(rig.AroundFormation(0, 200.0f, 90.0f));
    // From 200 units up, formation 1's ring is 190 units away, or 380 pixels, and so within reach.
    // The nearer formation without rings must not swallow the press.
    EXPECT_EQ(board.m_nSelectedID, 1);
    rig.rt.Release();
}

// --- States --------------------------------------------------------------------------------------

TEST(MapViewStates, APressHoldsARingUntilReleaseAndADragOfTheSamePressChangesNothing)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    rig.rt.Press(rig.OnRing(0, 0));
    ASSERT_EQ(board.GetState(), MapView::eSelected);
    // Far enough to begin a drag over formation 1's ring: the board's begin-drag changes nothing.
    rig.rt.MoveTo(rig.OnRing(1, 0));
    EXPECT_EQ(board.GetState(), MapView::eSelected);
    EXPECT_EQ(board.m_nSelectedID, 0);
    // The pointer is now over this ring, yet it stays snapped: the formation is chosen at the
    // press and kept until the release.
    EXPECT_EQ(rig.Slot(1, 0).m_eRingState, GameRingContainer::eSnapped);
    EXPECT_EQ(rig.MovingRings(), 1);
    rig.rt.Release();
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    EXPECT_EQ(board.m_nSelectedID, -1);
    EXPECT_EQ(rig.MovingRings(), 0);
}

TEST(MapViewStates, ABoardStartsUninitialisedAndIsIdleFromItsFirstFrame)
{
    BoardRig rig;
    // The board is made by hand because rig.Load hands back one that is already idle, past the
    // state under test.
    MapView& board = CreateMapView(rig.rt.GetWorld());
    EXPECT_EQ(board.GetState(), MapView::eNotInitialized);
    board.LoadLevel(TwoSolvedFormations());
    // Loading a level does not by itself make the board ready; that takes the first frame, so code
    // that loads and presses within one frame would meet an uninitialised board.
    EXPECT_EQ(board.GetState(), MapView::eNotInitialized);
    rig.rt.Step();
    EXPECT_EQ(board.GetState(), MapView::eIdle);
}

TEST(MapViewStates, AfterTheWinPressesDoNothingUntilReset)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    // The end is reported directly, without solving anything, so only the state change is tested.
    board.OnGameEnded();
    EXPECT_EQ(board.GetState(), MapView::eGameEnded);
    rig.rt.Press(rig.OnRing(0, 0));
    EXPECT_EQ(board.m_nSelectedID, -1);
    EXPECT_EQ(rig.MovingRings(), 0);
    rig.rt.Release();
    board.OnHintsEnabled(true);
    EXPECT_EQ(board.GetState(), MapView::eGameEnded) << "hints do not reopen a won board";

    board.Reset();
    // Reset is the way out of the ended state tried here, and it leads straight to idle without
    // another frame.
    EXPECT_EQ(board.GetState(), MapView::eIdle);
}

TEST(MapViewStates, HintsSwitchedOnOnlyFromIdleAndOffOnlyFromHints)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    // Switching off from idle and switching on twice must both change nothing, so callers may
    // repeat either notice without tracking the board's state.
    board.OnHintsEnabled(false);
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    board.OnHintsEnabled(true);
    EXPECT_EQ(board.GetState(), MapView::eHints);
    board.OnHintsEnabled(true);
    EXPECT_EQ(board.GetState(), MapView::eHints);
    board.OnHintsEnabled(false);
    EXPECT_EQ(board.GetState(), MapView::eIdle);

    rig.rt.Press(rig.OnRing(0, 0));
    ASSERT_EQ(board.GetState(), MapView::eSelected);
    board.OnHintsEnabled(true);
    EXPECT_EQ(board.GetState(), MapView::eSelected) << "a held ring is not taken over by the hints";
    rig.rt.Release();
    EXPECT_EQ(board.GetState(), MapView::eIdle);
}

// While hints are shown only the hinted ring of the hinted formation can be pressed. The hint
// model's step is set by hand, so the board's hold on presses is tested apart from the model's
// answers (tests/hints, tests/e2e/HintPlayTest.cpp).
class MapViewHints : public ::testing::Test {
protected:
    // Formation 1 holds two rings so that a press can hit the right formation but the wrong ring.
    // The hint has to be in the model before OnActivateHint(0) shows it, and that call comes after
    // hints are switched on. The single hint asks for ring 2 of formation 1 to go from 0 to 90.
    void SetUp() override
    {
        LevelObject level;
        level.m_tiles.push_back(Formation(0, {-270.0f, 0.0f}, {Ring{0, kSame, 0.0f, {}}}));
        level.m_tiles.push_back(
            Formation(1, {270.0f, 0.0f},
                      {Ring{0, kSame, 45.0f, {}}, Ring{2, GameRing::eRingRotateTypeSame, 0.0f, {}}}));
        board = &rig.Load(level);
        board->m_hintModel.m_hints = {HintMove(1, 2, 0.0f, 90.0f, VelquorUtils::UNINITIALIZED_FLOAT, true)};
        board->m_hintModel.m_nCurrentHint = 0;
        board->OnHintsEnabled(true);
        board->OnActivateHint(0);
    }

    BoardRig rig;
    MapView* board = nullptr;
};

TEST_F(MapViewHints, APressOffTheHintedRingPressesNothingAndLeavesTheHintRunning)
{
    ASSERT_EQ(board->GetState(), MapView::eHints);
    ASSERT_TRUE(HintShown(rig.FormationAt(1), 2));
    // The first press is on the wrong formation, the second on the hinted formation but its wrong
    // ring, so a check of the formation alone would fail here.
    for (auto [formation, slot] : {std::pair{0, 0}, std::pair{1, 0}}) {
        rig.rt.Press(rig.OnRing(formation, slot));
        EXPECT_EQ(board->m_nSelectedID, -1) << "formation " << formation << " slot " << slot;
        EXPECT_EQ(board->GetState(), MapView::eHints);
        EXPECT_EQ(rig.MovingRings(), 0);
        EXPECT_TRUE(HintShown(rig.FormationAt(1), 2));
        rig.rt.Release();
        EXPECT_EQ(board->GetState(), MapView::eHints);
    }
}

TEST_F(MapViewHints, APressOnTheHintedRingHidesTheHintAndItsReleaseReturnsToHints)
{
    rig.rt.Press(rig.OnRing(1, 2));
    // A ring held during hints has its own state, apart from eSelected, which is how the release
    // knows to go back to hints and not to idle.
    EXPECT_EQ(board->GetState(), MapView::eHintsSelected);
    EXPECT_EQ(board->m_nSelectedID, 1);
    EXPECT_EQ(rig.Slot(1, 2).m_eRingState, GameRingContainer::eMoving);
    EXPECT_FALSE(HintShown(rig.FormationAt(1), 2));
    rig.rt.Release();
    EXPECT_EQ(board->GetState(), MapView::eHints);

    board->OnHintsEnabled(false);
    EXPECT_EQ(board->GetState(), MapView::eIdle);
}

TEST(MapViewGuided, TheHandRidesOnTheHintRingAndTheWinRemembersTheGuidedLevel)
{
    BoardRig rig;
    // The manager needs a save before the win, because the last check reads from it what the win
    // recorded.
    PlayerSave& save = rig.manager->GetGameObject().AddComponent<PlayerSave>();
    rig.manager->m_save = &save;
    LevelObject level;
    level.m_bHasHintsEnabled = true;
    level.m_tiles.push_back(
        Formation(0, {0.0f, 0.0f}, {Ring{0, kSame, 45.0f, {}}, Ring{1, kSame, 45.0f, {}}}));
    MapView& board = rig.Load(level);
    ASSERT_TRUE(board.m_bHasHand);
    // A guided level starts with hints on: from its first frame the board shows them, with the hand.
    EXPECT_EQ(board.GetState(), MapView::eHints);
    ASSERT_TRUE(board.m_handTutorial);

    // Replaces whatever the model worked out with one known hint, ring 1 from 45 to 0, so the
    // hand's place can be predicted.
    board.m_hintModel.m_hints = {HintMove(0, 1, 45.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false)};
    board.m_hintModel.m_nCurrentHint = 0;
    board.OnHintsEnabled(true);
    ASSERT_TRUE(board.m_handTutorial) << "one hand, kept";
    board.OnActivateHint(0);
    engine::GameObject& hand = *board.m_handTutorial.Get();
    const HintRing& hintRing = *rig.FormationAt(0).m_hintRings[1].Get();
    EXPECT_EQ(hand.GetParent(), &hintRing.GetGameObject());
    // Placed at (1.4 R, -0.4 R) in the hint ring's parent, R the formation's outer radius.
    const engine::GameObject& slotParent = *hintRing.GetGameObject().GetParent();
    // The lower corner plus half the size is the centre of the parent's rectangle whatever its
    // pivot is, and the offset starts from there. TransformPoint then turns the sum into a world
    // position, to compare with the hand's.
    const Vec2 expected = slotParent.Transform().TransformPoint(slotParent.Transform().GetRectMin() +
                                                                slotParent.Transform().GetSize() * 0.5f +
                                                                Vec2{1.4f * kOuter, -0.4f * kOuter});
    const engine::Vec3 placed = hand.Transform().GetPosition();
    EXPECT_NEAR(placed.x, expected.x, 0.5f);
    EXPECT_NEAR(placed.y, expected.y, 0.5f);

    board.OnGameEnded();
    // The hand is looked for only after a frame has run, so that its destruction has taken effect.
    rig.rt.Step();
    EXPECT_FALSE(board.m_handTutorial);
    EXPECT_TRUE(save.GetFirstRingArranged());
}

// The win takes the board out of the hint state without passing through idle, and the model is
// switched off with it, so no hint carries on over a finished board.
TEST_F(MapViewHints, TheWinSwitchesHintsOffAndEndsTheGame)
{
    board->OnGameEnded();
    EXPECT_EQ(board->GetState(), MapView::eGameEnded);
    EXPECT_FALSE(board->m_hintModel.IsHintEnabled());
}

// --- Turns across formations ---------------------------------------------------------------------

TEST(MapViewTurns, ABoardWideTypeTurnsItsRingsOnEveryFormationAndTheFormationTypesStayHome)
{
    // Each row gives the dragged type and the turn expected on the other formation. Opposite types
    // turn by -45 there, and the type that spares its own kind leaves the matching ring at 0 while
    // the other turns by 45.
    struct Case {
        GameRing::eRingTypes dragged;
        float sameTypeElsewhere;  // turn of the other formation's ring of the dragged type
        float otherTypeElsewhere; // turn of the other formation's formation-same ring
    };
    for (auto [dragged, sameTypeElsewhere, otherTypeElsewhere] :
         {Case{GameRing::eRingRotateTypeSame, 45.0f, 0.0f},
          Case{GameRing::eRingRotateTypeOpposite, -45.0f, 0.0f},
          Case{GameRing::eRingRotateAllSame, 45.0f, 45.0f},
          Case{GameRing::eRingRotateAllSameButType, 0.0f, 45.0f},
          Case{GameRing::eRingRotateFormationSame, 0.0f, 0.0f}}) {
        BoardRig rig;
        LevelObject level;
        level.m_tiles.push_back(Formation(0, {-270.0f, 0.0f}, {Ring{0, dragged, 0.0f, {}}}));
        level.m_tiles.push_back(
            Formation(1, {270.0f, 0.0f}, {Ring{0, dragged, 0.0f, {}}, Ring{2, kSame, 0.0f, {}}}));
        // When the dragged type is kSame itself, the ring in slot 2 would be of that same type, so
        // it is given a different one to keep the comparison meaningful.
        if (dragged == kSame) level.m_tiles[1].m_tileArray[2].m_type = GameRing::eRingRotateFormationOpposite;
        MapView& board = rig.Load(level);
        // A drag of 44 degrees ends at 45 because the release snaps to the nearest 45-degree
        // section; the tests stop short on purpose to take the snap in.
        rig.Turn(0, 0, 44.0f);
        const int what = static_cast<int>(dragged);
        EXPECT_NEAR(rig.Rotation(0, 0), 45.0f, 1e-3f) << "type " << what;
        // Comparing the normalised difference lets a rotation of 315 match an expected -45.
        EXPECT_NEAR(engine::RectTransform::NormalizeDegrees(rig.Rotation(1, 0) - sameTypeElsewhere), 0.0f,
                    1e-3f)
            << "type " << what << ": the other formation's ring of the same type";
        EXPECT_NEAR(engine::RectTransform::NormalizeDegrees(rig.Rotation(1, 2) - otherTypeElsewhere), 0.0f,
                    1e-3f)
            << "type " << what << ": the other formation's ring of another type";
        EXPECT_EQ(board.GetState(), MapView::eIdle);
    }
}

// --- Connections and the win ---------------------------------------------------------------------

// Formation 0 in the middle with one ring scrambled by a section; three solved neighbours, each
// joined to it.
LevelObject ThreeNeighbours()
{
    // Only formation 0 is off its solved angle, and it takes part in all three connections, so one
    // turn completes them together.
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {0.0f, 0.0f}, {Ring{0, kSame, 45.0f, {}}}));
    level.m_tiles.push_back(Formation(1, {0.0f, 600.0f}, {Ring{0, kSame, 0.0f, {}}}));
    level.m_tiles.push_back(Formation(2, {0.0f, -600.0f}, {Ring{0, kSame, 0.0f, {}}}));
    level.m_tiles.push_back(Formation(3, {600.0f, 0.0f}, {Ring{0, kSame, 0.0f, {}}}));
    for (int neighbour = 1; neighbour <= 3; ++neighbour)
        level.m_connections.emplace_back(0, neighbour, VelquorUtils::UNINITIALIZED_FLOAT);
    return level;
}

TEST(MapViewWin, TheLastFormationLockingWithThreeConnectionsWinsThreeTimesInOneFrame)
{
    BoardRig rig;
    MapView& board = rig.Load(ThreeNeighbours());
    ASSERT_EQ(board.GetConnectionsAvailable(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(board.GetGameConnection(i)->IsInEndState());
    // Formation 1 is solved by itself, but its star stays dark while its connection is not made.
    EXPECT_FALSE(StarLit(rig.FormationAt(1)));

    // Turning 43 back from 45 leaves 2 degrees, which snaps to 0, the solved angle.
    rig.Turn(0, 0, -43.0f);
    ASSERT_TRUE(rig.FormationAt(0).IsFormationLocked());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(board.GetGameConnection(i)->IsInEndState()) << "connection " << i;
    for (int f = 0; f < 4; ++f)
        EXPECT_TRUE(StarLit(rig.FormationAt(f))) << "formation " << f;
    // Locking makes the connections at once, but the win is reported only when their fills arrive,
    // so the count is still 0 here.
    EXPECT_EQ(rig.nWon, 0);

    rig.rt.Advance(1.0f);
    // Each arriving fill finds every formation locked and reports the win by itself. Listeners
    // therefore get one call per connection, here three in a single frame, and must cope with the
    // repeats.
    ASSERT_EQ(rig.nWon, 3);
    EXPECT_EQ(rig.wonFrames[0], rig.wonFrames[1]);
    EXPECT_EQ(rig.wonFrames[1], rig.wonFrames[2]);
}

TEST(MapViewWin, AFormationUnlockingDuringTheFillUnmakesItsConnectionsAndNothingArrives)
{
    BoardRig rig;
    MapView& board = rig.Load(ThreeNeighbours());
    rig.Turn(0, 0, -43.0f);
    ASSERT_TRUE(board.GetGameConnection(0)->IsInEndState());

    // Within the fill's 0.3 s the ring is taken again and turned off its solved angle.
    rig.rt.Press(rig.OnRing(0, 0));
    rig.rt.TurnAround(rig.CentreOnScreen(0), 20.0f);
    // The lock is lost during the drag, while the ring is still held, and not only at the release.
    EXPECT_FALSE(rig.FormationAt(0).IsFormationLocked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(board.GetGameConnection(i)->IsInEndState()) << "connection " << i;
    for (int f = 0; f < 4; ++f)
        EXPECT_FALSE(StarLit(rig.FormationAt(f))) << "formation " << f;
    // A full second is well past the 0.3 s fill, so a fill that had merely been hidden, and not
    // stopped, would have reported a win by now.
    rig.rt.Advance(1.0f);
    EXPECT_EQ(rig.nWon, 0);

    // Back on the solved angle: the fills run again from empty and arrive.
    rig.rt.TurnAround(rig.CentreOnScreen(0), -18.0f);
    rig.rt.Release();
    rig.rt.Advance(1.0f);
    // The ring stood at 20 - 18 = 2 degrees and snapped to 0, which made all three connections
    // again. Exactly three wins shows that the interrupted fills left nothing behind.
    EXPECT_EQ(rig.nWon, 3);
}

TEST(MapViewWin, AFillArrivingWhileAFormationIsUnlockedDoesNotWinAndAMadeConnectionIsNotRestarted)
{
    // A chain 0 - 1 - 2: 0 and 1 start solved, 2 one section off.
    BoardRig rig;
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {-300.0f, -500.0f}, {Ring{0, kSame, 0.0f, {}}}));
    level.m_tiles.push_back(Formation(1, {300.0f, -500.0f}, {Ring{0, kSame, 0.0f, {}}}));
    level.m_tiles.push_back(Formation(2, {0.0f, 300.0f}, {Ring{0, kSame, 45.0f, {}}}));
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    level.m_connections.emplace_back(1, 2, VelquorUtils::UNINITIALIZED_FLOAT);
    MapView& board = rig.Load(level);
    EXPECT_TRUE(board.GetGameConnection(0)->IsInEndState());
    EXPECT_FALSE(board.GetGameConnection(1)->IsInEndState());
    // The fill between 0 and 1 started on load and arrives in this second, with formation 2 still
    // at 45.
    rig.rt.Advance(1.0f);
    EXPECT_EQ(rig.nWon, 0) << "the first fill arrived while formation 2 was unlocked";

    // Solving formation 2 makes the second connection; the first one, made already, keeps its fill.
    rig.Turn(2, 0, -43.0f);
    ASSERT_TRUE(rig.FormationAt(2).IsFormationLocked());
    EXPECT_FLOAT_EQ(board.GetGameConnection(0)->m_fTimer, 0.0f);
    rig.rt.Advance(1.0f);
    // Only the second fill arrives now. Had solving formation 2 restarted the first one, two fills
    // would have arrived and the count would be 2.
    EXPECT_EQ(rig.nWon, 1);
}

TEST(MapViewWin, ALevelWithoutConnectionsIsNeverWon)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    EXPECT_TRUE(rig.FormationAt(0).IsFormationLocked());
    EXPECT_TRUE(rig.FormationAt(1).IsFormationLocked());
    // Away and back again, 0 to 45 to 0, locks the formation anew. With no connection there is no
    // fill to arrive, and so nothing that reports a win.
    rig.Turn(0, 0, 44.0f);
    rig.Turn(0, 0, -44.0f);
    rig.rt.Advance(1.0f);
    EXPECT_EQ(rig.nWon, 0);
    EXPECT_EQ(board.GetState(), MapView::eIdle);
}

TEST(MapViewWin, ABoardThatLoadsSolvedIsWonOnceTheFillsArrive)
{
    BoardRig rig;
    LevelObject level = TwoSolvedFormations();
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    rig.Load(level);
    // The connection is made during loading, without any press; the win still waits for its fill.
    EXPECT_TRUE(rig.board->GetGameConnection(0)->IsInEndState());
    rig.rt.Advance(1.0f);
    EXPECT_EQ(rig.nWon, 1);
}

TEST(MapViewWin, AnotherBoardsFillDoesNotWinAnEmptyBoard)
{
    BoardRig rig;
    LevelObject level = TwoSolvedFormations();
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    rig.Load(level);
    int nEmptyWon = 0;
    // The notice of a finished fill is static, so both boards hear it. A check that every
    // formation is locked holds trivially for a board with none, so the empty board must be kept
    // from winning on it.
    MapView& empty = CreateMapView(rig.rt.GetWorld());
    empty.RegisterOnGameplayWon([&] { ++nEmptyWon; });
    rig.rt.Advance(1.0f);
    EXPECT_EQ(rig.nWon, 1);
    EXPECT_EQ(nEmptyWon, 0);
}

TEST(MapViewWin, TheWinRipplesStartAFifthOfASecondApartInListOrder)
{
    BoardRig rig;
    MapView& board = rig.Load(ThreeNeighbours());
    board.OnGameEnded();
    const std::int64_t start = rig.rt.GetWorld().GetTime().FrameCount();
    // -1 marks a formation whose ripple has not been seen yet, so only the first frame that shows
    // it is recorded.
    std::vector<std::int64_t> firstShown(4, -1);
    // Sixty frames are one second, enough for the last start, which is due 36 frames after the
    // first.
    for (int frame = 0; frame < 60; ++frame) {
        rig.rt.Step();
        for (int f = 0; f < 4; ++f) {
            const RippleAnim* ripples = rig.FormationAt(f).m_rippleAnim.Get();
            ASSERT_TRUE(ripples && !ripples->m_ripples.empty());
            const engine::Image* first = ripples->m_ripples.front().Get();
            if (firstShown[static_cast<std::size_t>(f)] < 0 && first && first->GetGameObject().IsActiveSelf())
                firstShown[static_cast<std::size_t>(f)] = rig.rt.GetWorld().GetTime().FrameCount() - start;
        }
    }
    // 0.2 s is 12 frames of 1/60 s.
    for (int f = 1; f < 4; ++f)
        EXPECT_NEAR(static_cast<double>(firstShown[static_cast<std::size_t>(f)] - firstShown[0]), 12.0 * f,
                    1.0)
            << "formation " << f;
}

// --- Recording moves -----------------------------------------------------------------------------

TEST(MapViewMoves, EveryReleaseRecordsTheMoveForTheHintModel)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoSolvedFormations());
    rig.Turn(1, 0, 44.0f);
    // -91 snaps to -90, which is recorded as 270. The direction is stored apart from the angles,
    // since an end at 270 does not tell which way the ring was turned.
    rig.Turn(0, 0, -91.0f);
    ASSERT_EQ(board.m_hintModel.m_moves.size(), 2u);
    const HintMove& first = board.m_hintModel.m_moves[0];
    EXPECT_EQ(first.m_nRingFormationNo, 1);
    EXPECT_EQ(first.m_nRingNo, 0);
    EXPECT_NEAR(first.m_fStartRotation, 0.0f, 1e-3f);
    EXPECT_NEAR(first.m_fEndRotation, 45.0f, 1e-3f);
    // An ordinary drag has a single end angle, so the second one keeps the unset marker.
    EXPECT_EQ(first.m_fEndRotation2, VelquorUtils::UNINITIALIZED_FLOAT);
    EXPECT_TRUE(first.m_bCounterClockwise);
    const HintMove& second = board.m_hintModel.m_moves[1];
    EXPECT_EQ(second.m_nRingFormationNo, 0);
    EXPECT_NEAR(second.m_fEndRotation, 270.0f, 1e-3f);
    EXPECT_FALSE(second.m_bCounterClockwise);

    // A move reported by a formation that is not on this board is not recorded.
    GameRingFormation::s_onRegisterMove(*rig.factory->CreateRingFormation(), 0);
    // The move notice is static and reaches the board from any formation, so the board has to
    // check that the sender is one of its own.
    EXPECT_EQ(board.m_hintModel.m_moves.size(), 2u);
}

// --- Building, resetting, tearing down -----------------------------------------------------------

TEST(MapViewBuild, LaysConnectionsFromTheFormationsBehindThemAndResetClearsEverything)
{
    BoardRig rig;
    MapView& board = rig.Load(ThreeNeighbours());
    engine::GameObject& root = *board.m_transform.Get();
    struct Case {
        int connection;
        float angle;
        float length;
    };
    // Angles run counter-clockwise from the right, taken from formation 0 towards its neighbour:
    // 90 above, 270 below, 0 to the right. The length is the distance between the centres, not
    // between the rings.
    for (auto [connection, angle, length] :
         {Case{0, 90.0f, 600.0f}, Case{1, 270.0f, 600.0f}, Case{2, 0.0f, 600.0f}}) {
        const GameConnection& bar = *board.GetGameConnection(connection);
        EXPECT_NEAR(bar.GetRotation(), angle, 1e-3f) << "connection " << connection;
        EXPECT_NEAR(bar.Transform().GetSize().x, length, 1e-3f) << "connection " << connection;
        EXPECT_EQ(bar.GetGameObject().GetParent(), &root);
        // Siblings are drawn in order, so each bar needs a lower index than the formations; a bar
        // added after them would cover the rings.
        EXPECT_LT(bar.GetGameObject().GetSiblingIndex(), rig.FormationAt(0).GetGameObject().GetSiblingIndex())
            << "drawn behind the formations";
        EXPECT_EQ(bar.m_nRingIDLeft, 0);
        EXPECT_EQ(bar.m_nRingIDRight, connection + 1);
    }

    rig.Turn(0, 0, 44.0f);
    ASSERT_FALSE(board.m_hintModel.m_moves.empty());
    // Weak references, because they empty themselves once the objects are gone and can be checked
    // without touching freed memory.
    const engine::WeakRef<GameRingFormation> formation(&rig.FormationAt(0));
    const engine::WeakRef<GameConnection> connection(board.GetGameConnection(0));
    board.Reset();
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    EXPECT_EQ(board.GetRingsAvailable(), 0);
    EXPECT_EQ(board.GetConnectionsAvailable(), 0);
    EXPECT_TRUE(board.m_hintModel.m_moves.empty());
    // The counts fall to 0 at once, but the objects are checked only after a frame, when their
    // destruction has taken effect.
    rig.rt.Step();
    EXPECT_FALSE(formation);
    EXPECT_FALSE(connection);
    EXPECT_EQ(root.GetChildCount(), 0u);

    // The same board takes the level again.
    board.LoadLevel(ThreeNeighbours());
    rig.rt.Step();
    EXPECT_EQ(board.GetRingsAvailable(), 4);
    EXPECT_EQ(board.GetConnectionsAvailable(), 3);
    rig.Turn(0, 0, 44.0f);
    // The reloaded ring starts at 45 again, so 44 more gives 89, which snaps to 90. The turn made
    // before the reset has left no trace.
    EXPECT_NEAR(rig.Rotation(0, 0), 90.0f, 1e-3f);
}

TEST(MapViewBuild, AConnectionToAMissingFormationIsLeftOutWithALogLine)
{
    BoardRig rig;
    LevelObject level = TwoSolvedFormations();
    // One ID past the end and one below zero. Each costs one log line and only its own connection;
    // the valid third one still gets built, at index 0.
    level.m_connections.emplace_back(0, 5, VelquorUtils::UNINITIALIZED_FLOAT);
    level.m_connections.emplace_back(-1, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    // The capture has to exist before the level is loaded, since the errors are logged during
    // loading.
    engine::LogCapture capture;
    MapView& board = rig.Load(level);
    EXPECT_EQ(board.GetConnectionsAvailable(), 1);
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("formations 0 and 5")) << capture.Dump();
    rig.rt.Advance(1.0f);
    // The connections left out do not count towards the win: the one that was built is enough.
    EXPECT_EQ(rig.nWon, 1);
    // Asking past the end gives null, so callers can test the result and need not check the count
    // first.
    EXPECT_EQ(board.GetGameConnection(1), nullptr);
    EXPECT_EQ(board.GetRingFormationAt(2), nullptr);
}

TEST(MapViewBuild, ADestroyedBoardHearsNothingMore)
{
    BoardRig rig;
    LevelObject level = TwoSolvedFormations();
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    MapView& board = rig.Load(level);
    // The notices are static and may have other listeners, so the counts are compared with those
    // from before the destruction and must fall by exactly one.
    const std::size_t listeners = GameConnection::s_onConnectAnimFinished->Count();
    const std::size_t hintListeners = HintModel::s_onHintsEnabled->Count();
    rig.rt.GetWorld().Destroy(board.GetGameObject());
    rig.rt.Step();
    EXPECT_EQ(GameConnection::s_onConnectAnimFinished->Count(), listeners - 1);
    EXPECT_EQ(HintModel::s_onHintsEnabled->Count(), hintListeners - 1);

    // The formation notices it left behind do nothing now.
    GameRingFormation::FormationArgs args;
    GameRingFormation::s_rotateAllRingsType(args, GameRing::eRingRotateTypeSame);
    GameRingFormation::s_snapAllRings(args, GameRing::eRingTypeTotal);
    GameRingFormation::s_onFormationLocked(true);
    GameConnection::s_onConnectAnimFinished();
    EXPECT_EQ(rig.nWon, 0);
}

// --- Animations ----------------------------------------------------------------------------------

TEST(MapViewAnimations, SpawnGrowsFromHalfDespawnGrowsToThreeTimesAndFadesTheMenuScalesDown)
{
    BoardRig rig;
    LevelObject level = TwoSolvedFormations();
    // Despawning also fades the connections, so the level needs one for the checks at the end.
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    MapView& board = rig.Load(level);
    engine::RectTransform& root = board.m_transform->Transform();

    board.AnimateSpawn();
    // The starting scale is set by the call itself, before any frame, so the board does not flash
    // at full size.
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 0.5f);
    // Partway through, the scale must lie strictly between its ends, which a jump straight to the
    // final size would fail.
    rig.rt.Advance(0.2f);
    EXPECT_GT(root.GetLocalScale().x, 0.5f);
    EXPECT_LT(root.GetLocalScale().x, 1.0f);
    rig.rt.Advance(0.3f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 1.0f);

    board.OnGameMenuOpened(true);
    rig.rt.Advance(0.3f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, board.m_fScaledDownSize);
    board.OnGameMenuOpened(false);
    rig.rt.Advance(0.3f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, board.m_fNormalSize);

    board.AnimateDespawn();
    rig.rt.Advance(0.5f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 3.0f);
    const GameConnection& bar = *board.GetGameConnection(0);
    // A bar has two images, its own and the animated fill, and both must fade along with the
    // rings, or part of it would stay visible on the enlarged board.
    EXPECT_FLOAT_EQ(bar.GetGameObject().GetComponent<engine::Image>()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar.m_animationConnectionImage->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(rig.Slot(0, 0).m_ring->GetGameObject().GetComponent<engine::Image>()->GetAlpha(), 0.0f);
}

} // namespace
