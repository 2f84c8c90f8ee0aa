// The road of one move, from finger to win notice, through the real input path: the runtime's
// pointer driver presses on a ring of a small level, turns round the formation's centre and
// releases; the ring snaps, both formations lock, the connection fills in 0.3 s and the board
// reports the win exactly once.

#include <gtest/gtest.h>

#include "board/BoardRig.h"
#include "board/GameConnection.h"
#include "board/GameRing.h"
#include "board/GameRingCut.h"
#include "board/GameStar.h"
#include "core/VelquorUtils.h"
#include "engine/Image.h"

namespace {

using boardtest::BoardRig;
using boardtest::Formation;
using boardtest::Ring;

// Two formations side by side joined by one bar, angle 0 from the first to the second. Every ring's
// cut faces the bar when solved: -90 (pointing right) on the first formation, 90 (pointing left)
// on the second. The second formation's outer ring, the only ring of its type on the board (so it
// moves no other ring), is scrambled by one section (45 degrees).
LevelObject TwoFormationLevel()
{
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {-270.0f, 0.0f},
                                      {Ring{0, GameRing::eRingRotateFormationSame, 0.0f, {-90.0f}},
                                       Ring{1, GameRing::eRingRotateFormationSame, 0.0f, {-90.0f}}}));
    level.m_tiles.push_back(Formation(1, {270.0f, 0.0f},
                                      {Ring{0, GameRing::eRingRotateTypeSame, 45.0f, {90.0f}},
                                       Ring{1, GameRing::eRingRotateFormationSame, 0.0f, {90.0f}}}));
    level.m_connections.emplace_back(0, 1, VelquorUtils::UNINITIALIZED_FLOAT);
    return level;
}

// World angle of a ring's one cut (degrees, [0, 360)).
float CutAngle(const GameRingContainer& container)
{
    const GameRing* ring = container.m_ring.Get();
    if (!ring || ring->m_cuts.empty() || !ring->m_cuts.front()) return -1.0f;
    return ring->m_cuts.front().Get()->GetRotation();
}

bool StarLit(const GameRingFormation& formation)
{
    const GameStar* star = formation.m_star.Get();
    const engine::Image* glow = star ? star->m_glow.Get() : nullptr;
    return glow && glow->GetGameObject().IsActiveSelf();
}

TEST(OneMove, APressDragAndReleaseSnapsLocksFillsAndWinsOnce)
{
    BoardRig rig;
    MapView& board = rig.Load(TwoFormationLevel());
    ASSERT_EQ(board.GetRingsAvailable(), 2);
    ASSERT_EQ(board.GetConnectionsAvailable(), 1);
    GameConnection& connection = *board.GetGameConnection(0);
    EXPECT_NEAR(connection.GetRotation(), 0.0f, 1e-3f);

    // The load: the solved formation locks, the scrambled one does not, the bar stays plain.
    EXPECT_TRUE(rig.FormationAt(0).IsFormationLocked());
    EXPECT_FALSE(rig.FormationAt(1).IsFormationLocked());
    EXPECT_FALSE(rig.Slot(1, 0).IsSnapped());
    EXPECT_FALSE(connection.IsInEndState());
    EXPECT_EQ(board.GetState(), MapView::eIdle);

    // The press picks formation 1 and its outer ring.
    rig.rt.Press(rig.OnRing(1, 0));
    EXPECT_EQ(board.GetState(), MapView::eSelected);
    EXPECT_EQ(board.m_nSelectedID, 1);
    EXPECT_EQ(rig.Slot(1, 0).m_eRingState, GameRingContainer::eMoving);
    EXPECT_EQ(rig.MovingRings(), 1);

    // The drag turns it clockwise, a little short of the solved angle, as a hand would; the ring's
    // type moves no other ring.
    rig.rt.TurnAround(rig.CentreOnScreen(1), -42.0f);
    EXPECT_NEAR(rig.Rotation(1, 0), 3.0f, 0.05f);
    EXPECT_NEAR(rig.Rotation(1, 1), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.Rotation(0, 0), 0.0f, 1e-3f);
    EXPECT_EQ(board.GetState(), MapView::eSelected) << "the begin-drag of the same press changes nothing";
    EXPECT_EQ(board.m_nSelectedID, 1);

    // The release snaps the ring onto its solved angle, the formation locks and the bar is made.
    rig.rt.Release();
    const std::int64_t releaseFrame = rig.rt.GetWorld().GetTime().FrameCount();
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    EXPECT_EQ(board.m_nSelectedID, -1);
    EXPECT_NEAR(rig.Rotation(1, 0), 0.0f, 1e-3f);
    EXPECT_TRUE(rig.Slot(1, 0).IsSnapped());
    EXPECT_EQ(rig.MovingRings(), 0);
    EXPECT_TRUE(rig.FormationAt(1).IsFormationLocked());
    EXPECT_TRUE(connection.IsInEndState());
    EXPECT_TRUE(StarLit(rig.FormationAt(0)));
    EXPECT_TRUE(StarLit(rig.FormationAt(1)));
    EXPECT_EQ(rig.nWon, 0) << "the win waits for the fill";

    // Every cut now faces the bar.
    EXPECT_NEAR(CutAngle(rig.Slot(0, 0)), 270.0f, 1e-2f);
    EXPECT_NEAR(CutAngle(rig.Slot(0, 1)), 270.0f, 1e-2f);
    EXPECT_NEAR(CutAngle(rig.Slot(1, 0)), 90.0f, 1e-2f);
    EXPECT_NEAR(CutAngle(rig.Slot(1, 1)), 90.0f, 1e-2f);

    // The move was recorded for the hints: formation 1, slot 0, from 45 to 0, clockwise.
    ASSERT_EQ(board.m_hintModel.m_moves.size(), 1u);
    const HintMove& move = board.m_hintModel.m_moves[0];
    EXPECT_EQ(move.m_nRingFormationNo, 1);
    EXPECT_EQ(move.m_nRingNo, 0);
    EXPECT_NEAR(move.m_fStartRotation, 45.0f, 1e-3f);
    EXPECT_NEAR(move.m_fEndRotation, 0.0f, 1e-3f);
    EXPECT_EQ(move.m_fEndRotation2, VelquorUtils::UNINITIALIZED_FLOAT);
    EXPECT_FALSE(move.m_bCounterClockwise);

    // The fill arrives 0.3 s later (18 frames of 1/60 s, give or take the last frame's rounding)
    // and the board reports the win once.
    rig.rt.Advance(0.5f);
    ASSERT_EQ(rig.nWon, 1);
    const std::int64_t fillFrames = rig.wonFrames[0] - releaseFrame;
    EXPECT_GE(fillFrames, 17);
    EXPECT_LE(fillFrames, 19);
    EXPECT_FLOAT_EQ(connection.m_animationElementTransform->Transform().GetSize().x,
                    connection.Transform().GetSize().x);
    rig.rt.Advance(2.0f);
    EXPECT_EQ(rig.nWon, 1);

    // The level manager ends the level; presses no longer reach the rings.
    board.OnGameEnded();
    EXPECT_EQ(board.GetState(), MapView::eGameEnded);
    rig.rt.Press(rig.OnRing(1, 0));
    EXPECT_EQ(rig.MovingRings(), 0);
    rig.rt.Release();
}

} // namespace
