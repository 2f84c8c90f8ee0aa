// Two boards in two worlds of one process, played in turn frame by frame, as the editor and its
// test play or two tests side by side would: each board hears only its own world's notices (locks,
// moves, fills, turns passed on), and neither needs anything undone for the other.

#include <gtest/gtest.h>

#include "BoardRig.h"

namespace {

using namespace boardtest;

constexpr GameRing::eRingTypes kSame = GameRing::eRingRotateFormationSame;
constexpr GameRing::eRingTypes kAll = GameRing::eRingRotateAllSame;

// Two formations joined by one bar, every ring a section off; one turn of the left ring by -45
// degrees wins. Its type turns every ring on its board with it, so a turn passed on through the
// board-wide notices would show in the wrong world's rings.
LevelObject OneMoveLevel()
{
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {-270.0f, 0.0f}, {Ring{0, kAll, 45.0f, {}}}));
    level.m_tiles.push_back(
        Formation(1, {270.0f, 0.0f}, {Ring{0, kSame, 45.0f, {}}, Ring{1, kSame, 45.0f, {}}}));
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    return level;
}

} // namespace

TEST(TwoWorlds, EachBoardHearsOnlyItsOwnNotices)
{
    BoardRig a;
    BoardRig b;
    const LevelObject level = OneMoveLevel();
    a.Load(level);
    b.Load(level);
    ASSERT_NE(&a.rt.GetWorld(), &b.rt.GetWorld());

    // Interleaved: both presses, then each frame of the two drags in turn, then both releases.
    a.rt.Press(a.OnRing(0, 0));
    b.rt.Press(b.OnRing(0, 0));
    ASSERT_EQ(a.Slot(0, 0).m_eRingState, GameRingContainer::eMoving);
    ASSERT_EQ(b.Slot(0, 0).m_eRingState, GameRingContainer::eMoving);
    // a lets go 2 degrees short of the section, as a hand does: the release's correcting turn
    // settles the rings its drag carried along.
    for (int step = 0; step < 9; ++step) {
        a.rt.TurnAround(a.CentreOnScreen(0), step < 8 ? -5.0f : -3.0f);
        if (step < 4) b.rt.TurnAround(b.CentreOnScreen(0), 5.0f); // b turns the other way, less
    }
    a.rt.Release();
    b.rt.Release();
    a.rt.Advance(0.6f);
    b.rt.Advance(0.6f);

    // a: the left ring and, through its board, both rings of the right formation came to 0: won.
    EXPECT_NEAR(a.Rotation(0, 0), 0.0f, 0.01f);
    EXPECT_NEAR(a.Rotation(1, 0), 0.0f, 0.01f);
    EXPECT_NEAR(a.Rotation(1, 1), 0.0f, 0.01f);
    EXPECT_EQ(a.nWon, 1);
    EXPECT_TRUE(a.FormationAt(0).IsFormationLocked());
    EXPECT_TRUE(a.board->GetGameConnection(0)->IsInEndState());
    // b: turned 20 degrees the other way and rounded back to where it started, nothing won; its
    // right formation's rings were carried with its own drag only.
    EXPECT_NEAR(b.Rotation(0, 0), 45.0f, 0.01f);
    EXPECT_NEAR(b.Rotation(1, 1), 45.0f, 0.01f);
    EXPECT_NEAR(b.Rotation(1, 0), 45.0f, 0.01f);
    EXPECT_EQ(b.nWon, 0);
    EXPECT_FALSE(b.board->GetGameConnection(0)->IsInEndState());
    // Each board recorded exactly its own move for the hints.
    ASSERT_EQ(a.board->m_hintModel.m_moves.size(), 1u);
    ASSERT_EQ(b.board->m_hintModel.m_moves.size(), 1u);
}

TEST(TwoWorlds, TheNoticesAndTheScreenValuesAreOnePerWorld)
{
    BoardRig a;
    {
        // A second world with another screen: measured by its own start, it changes nothing of a's.
        engine::Runtime other;
        other.GetWorld().SetCanvas(engine::World::kReferenceCanvas, 0.5f);
        GameConfig config;
        config.m_nNoOfRingSections = 6;
        BoardSceneDef def;
        def.config = &config;
        BoardScene::Build(other.GetWorld(), def);
        EXPECT_FLOAT_EQ(GameConfig::s_fSectionAngle.In(other.GetWorld()), 60.0f);
        EXPECT_FLOAT_EQ(GameConfig::s_resolution.In(other.GetWorld()).x, 540.0f);
        EXPECT_NE(&GameRingFormation::s_onFormationLocked.In(other.GetWorld()),
                  &GameRingFormation::s_onFormationLocked.In(a.rt.GetWorld()));
        EXPECT_FLOAT_EQ(GameConfig::s_fSectionAngle.In(a.rt.GetWorld()), 45.0f);
        EXPECT_FLOAT_EQ(GameConfig::s_resolution.In(a.rt.GetWorld()).x, 1080.0f * kCanvasScale);
    }
    // The second world is gone; a's board still plays by its own values and notices.
    const LevelObject level = OneMoveLevel();
    a.Load(level);
    a.Turn(0, 0, -43.0f);
    a.rt.Advance(0.6f);
    EXPECT_EQ(a.nWon, 1);
}
