// A level played by its hints, through the real input path: the runtime's pointer driver presses on
// the hinted ring, turns round its formation's centre by the step's sweep and releases. Hints
// switched on before any move show step 0; performing each step shows the next; the last step
// switches hints off without a notice and the win sends it. A wrong move followed by a hint request
// rebuilds the level in its initial position (through the reload the flow controller would set) and
// shows step 0 again. While hints are shown and no step is current, a press presses nothing.
//
// The level is built here as the editor writes one (solved, with each ring's scrambled start
// rotation): two formations, one above the other, joined by one bar, with three recorded steps on
// three different rings, the first of which also turns its formation's other rings and the second
// the rings of its type on the other formation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardRig.h"
#include "board/HintRing.h"
#include "core/VelquorUtils.h"
#include "engine/RectTransform.h"
#include "services/analytics/MainAnalyticsService.h"

namespace {

using boardtest::BoardRig;
using boardtest::Formation;
using boardtest::Ring;

constexpr GameRing::eRingTypes kFormation = GameRing::eRingRotateFormationSame;
constexpr GameRing::eRingTypes kType = GameRing::eRingRotateTypeSame;
constexpr float kUnset = VelquorUtils::UNINITIALIZED_FLOAT;

// Degrees a hand stops short of a step's end: within the snap threshold, never on the grid.
constexpr float kShortOfTheEnd = 3.0f;

// Formation 0 below, formation 1 above, the bar between them pointing up (90 degrees) from 0 to 1:
// each ring of formation 0 is cut facing up when solved, each of formation 1 facing down.
//   step 0: (1, 1) clockwise 135 -> 0; its formation's rings (1, 0) and (1, 3) go from 45 to 270
//   step 1: (0, 1) counter-clockwise 315 -> 45; the rings of its type, (1, 0) and (1, 3), to 0
//   step 2: (0, 0) clockwise 45 -> 0; its formation's rings (0, 1) and (0, 2) to 0
LevelObject ThreeStepLevel()
{
    LevelObject level;
    level.m_tiles.push_back(Formation(0, {0.0f, -330.0f},
                                      {Ring{0, kFormation, 45.0f, {0.0f}}, Ring{1, kType, 315.0f, {0.0f}},
                                       Ring{2, kFormation, 45.0f, {0.0f}}}));
    level.m_tiles.push_back(
        Formation(1, {0.0f, 330.0f},
                  {Ring{0, kType, 45.0f, {-180.0f}}, Ring{1, kFormation, 135.0f, {-180.0f}},
                   Ring{3, kType, 45.0f, {-180.0f}}}));
    level.m_connections.emplace_back(0, 1, kUnset);
    level.m_hints.emplace_back(1, 1, 135.0f, 0.0f, kUnset, false);
    level.m_hints.emplace_back(0, 1, 315.0f, 45.0f, kUnset, true);
    level.m_hints.emplace_back(0, 0, 45.0f, 0.0f, kUnset, false);
    return level;
}

// A guided level: two one-ring formations side by side, the left ring a quarter turn off, one step.
LevelObject GuidedLevel()
{
    LevelObject level;
    level.m_bHasHintsEnabled = true;
    level.m_tiles.push_back(Formation(0, {-250.0f, 0.0f}, {Ring{0, kFormation, 90.0f, {-90.0f}}}));
    level.m_tiles.push_back(Formation(1, {250.0f, 0.0f}, {Ring{0, kFormation, 0.0f, {90.0f}}}));
    level.m_connections.emplace_back(0, 1, kUnset);
    level.m_hints.emplace_back(0, 0, 90.0f, 0.0f, kUnset, false);
    return level;
}

bool HintShown(const GameRingFormation& formation, int slot)
{
    const HintRing* hint = formation.m_hintRings[static_cast<std::size_t>(slot)].Get();
    return hint && hint->GetGameObject().IsActiveSelf();
}

int HintRingsShown(const BoardRig& rig)
{
    int n = 0;
    for (int f = 0; f < rig.board->GetRingsAvailable(); ++f)
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s)
            n += HintShown(rig.FormationAt(f), s) ? 1 : 0;
    return n;
}

// The turn a step asks for, counter-clockwise positive: its sweep from start to end the step's way,
// less than a full turn.
float StepTurn(const SerializedMove& step)
{
    float turn = step.m_fEndRotation - step.m_fStartRotation;
    if (step.m_bCounterClockwise) {
        while (turn <= 0.0f)
            turn += 360.0f;
    } else {
        while (turn >= 0.0f)
            turn -= 360.0f;
    }
    return turn;
}

// A board with the three-step level, hint notices heard, and the two things the flow
// controller does around it: the return to the initial position rebuilds the same board with the
// level (Reset, LoadLevel), and the win ends the level on the board.
class HintPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        level = ThreeStepLevel();
        ASSERT_EQ(level.m_hints.size(), 3u);
        ASSERT_FALSE(level.m_bHasHintsEnabled);
        m_enabledListener =
            HintModel::RegisterOnHintsEnabled([this](bool bOn) { enabledNotices.push_back(bOn); });
        HintModel::s_onReloadToInitial = [this] {
            ++nReloads;
            rig.board->Reset();
            rig.board->LoadLevel(level);
        };
    }
    void TearDown() override
    {
        HintModel::UnregisterOnHintsEnabled(m_enabledListener);
        HintModel::s_onReloadToInitial->Clear();
    }

    MapView& Load(const LevelObject& lvl)
    {
        MapView& board = rig.Load(lvl);
        // The flow controller acts on the first win notice only, while it is playing.
        board.RegisterOnGameplayWon([&board] {
            if (board.GetState() != MapView::eGameEnded) board.OnGameEnded();
        });
        return board;
    }

    // The player performs `step` as a hand does: presses on its ring, turns it the step's way,
    // stopping a little short of the end, and releases.
    void Perform(const SerializedMove& step)
    {
        const float turn = StepTurn(step);
        rig.rt.Press(rig.OnRing(step.m_nFormationIdx, step.m_nRingIdx));
        rig.rt.TurnAround(rig.CentreOnScreen(step.m_nFormationIdx),
                          turn + (turn > 0.0f ? -kShortOfTheEnd : kShortOfTheEnd));
        rig.rt.Release();
    }

    // Every shown ring stands at the start rotation the level records.
    void ExpectInitialPosition(const std::string& when) const
    {
        for (int f = 0; f < rig.board->GetRingsAvailable(); ++f)
            for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
                if (!rig.FormationAt(f).IsSlotShown(s)) continue;
                const float recorded = level.m_tiles[static_cast<std::size_t>(f)]
                                           .m_tileArray[static_cast<std::size_t>(s)]
                                           .m_fRotation;
                EXPECT_NEAR(engine::RectTransform::NormalizeDegrees(rig.Rotation(f, s) - recorded), 0.0f,
                            1e-3f)
                    << when << ": formation " << f << " slot " << s;
            }
    }

    // Hints are shown with step `n` current, its hint ring the only one sweeping.
    void ExpectStepShown(int n, const std::string& when) const
    {
        const SerializedMove& step = level.m_hints[static_cast<std::size_t>(n)];
        EXPECT_EQ(rig.board->GetState(), MapView::eHints) << when;
        EXPECT_TRUE(rig.board->m_hintModel.IsHintEnabled()) << when;
        EXPECT_EQ(rig.board->m_hintModel.m_nCurrentHint, n) << when;
        EXPECT_TRUE(HintShown(rig.FormationAt(step.m_nFormationIdx), step.m_nRingIdx)) << when;
        EXPECT_EQ(HintRingsShown(rig), 1) << when;
    }

    // A press on every shown ring of every formation presses nothing and leaves the board showing
    // hints.
    void ExpectNoRingCanBePressed(const std::string& when)
    {
        for (int f = 0; f < rig.board->GetRingsAvailable(); ++f)
            for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
                if (!rig.FormationAt(f).IsSlotShown(s)) continue;
                rig.rt.Press(rig.OnRing(f, s));
                EXPECT_EQ(rig.board->m_nSelectedID, -1) << when << ": formation " << f << " slot " << s;
                EXPECT_EQ(rig.board->GetState(), MapView::eHints)
                    << when << ": formation " << f << " slot " << s;
                EXPECT_EQ(rig.MovingRings(), 0) << when << ": formation " << f << " slot " << s;
                rig.rt.TurnAround(rig.CentreOnScreen(f), 40.0f);
                rig.rt.Release();
            }
    }

    BoardRig rig;
    // The hint button's first-use report goes to an analytics front without back ends.
    MainAnalyticsService analytics{MainAnalyticsService::ServiceList{}};
    LevelObject level;
    std::vector<bool> enabledNotices;
    int nReloads = 0;

private:
    engine::ListenerId m_enabledListener = 0;
};

TEST_F(HintPlay, HintsOnBeforeAnyMoveShowStepZeroAndFollowingEveryStepWinsTheLevel)
{
    MapView& board = Load(level);
    EXPECT_EQ(board.GetState(), MapView::eIdle);
    EXPECT_FALSE(board.m_hintModel.IsHintEnabled()) << "an ordinary level starts with hints off";
    EXPECT_EQ(HintRingsShown(rig), 0);

    board.OnHintsPressed();
    ExpectStepShown(0, "hints switched on before any move");
    EXPECT_EQ(enabledNotices, std::vector<bool>{true});

    for (int i = 0; i < 3; ++i) {
        const SerializedMove& step = level.m_hints[static_cast<std::size_t>(i)];
        const std::string what = "step " + std::to_string(i);
        rig.rt.Press(rig.OnRing(step.m_nFormationIdx, step.m_nRingIdx));
        EXPECT_EQ(board.GetState(), MapView::eHintsSelected) << what;
        EXPECT_EQ(rig.Slot(step.m_nFormationIdx, step.m_nRingIdx).m_eRingState, GameRingContainer::eMoving)
            << what;
        EXPECT_EQ(HintRingsShown(rig), 0) << what << ": the hint hides while its ring is held";
        const float turn = StepTurn(step);
        rig.rt.TurnAround(rig.CentreOnScreen(step.m_nFormationIdx),
                          turn + (turn > 0.0f ? -kShortOfTheEnd : kShortOfTheEnd));
        rig.rt.Release();
        EXPECT_NEAR(rig.Rotation(step.m_nFormationIdx, step.m_nRingIdx), step.m_fEndRotation, 1e-3f) << what;
        if (i < 2) ExpectStepShown(i + 1, what + " done");
    }

    // The last step switches hints off without a notice; the board still holds presses to the
    // last step's ring until the win.
    EXPECT_FALSE(board.m_hintModel.IsHintEnabled());
    EXPECT_EQ(enabledNotices, std::vector<bool>{true}) << "no notice for the last step";
    EXPECT_EQ(board.m_hintModel.m_nCurrentHint, 2);
    EXPECT_EQ(board.m_hintModel.m_moves.size(), 3u);
    EXPECT_EQ(HintRingsShown(rig), 0);
    EXPECT_TRUE(rig.FormationAt(0).IsFormationLocked());
    EXPECT_TRUE(rig.FormationAt(1).IsFormationLocked());
    EXPECT_EQ(rig.nWon, 0);

    // The fill arrives, the board reports the win, the level is ended, and that sends the notice.
    rig.rt.Advance(0.5f);
    EXPECT_EQ(rig.nWon, 1);
    EXPECT_EQ(board.GetState(), MapView::eGameEnded);
    EXPECT_EQ(enabledNotices, (std::vector<bool>{true, false}));
    EXPECT_EQ(nReloads, 0);
}

TEST_F(HintPlay, AWrongMoveThenAHintRequestRebuildsTheLevelInItsInitialPositionAndShowsStepZero)
{
    MapView& board = Load(level);
    ExpectInitialPosition("at load");
    const engine::WeakRef<GameRingFormation> oldFormation(&rig.FormationAt(0));

    // The first step, played without hints, then a move the solution does not make: formation 0's
    // outer ring a section the wrong way.
    Perform(level.m_hints[0]);
    rig.rt.Press(rig.OnRing(0, 0));
    rig.rt.TurnAround(rig.CentreOnScreen(0), 43.0f);
    rig.rt.Release();
    ASSERT_EQ(board.m_hintModel.m_moves.size(), 2u);

    board.OnHintsPressed();
    EXPECT_EQ(nReloads, 1);
    EXPECT_EQ(board.GetRingsAvailable(), 2);
    EXPECT_EQ(board.GetConnectionsAvailable(), 1);
    EXPECT_TRUE(board.m_hintModel.m_moves.empty());
    EXPECT_EQ(enabledNotices, (std::vector<bool>{true, true})) << "on, then on again after the rebuild";
    rig.rt.Step();
    EXPECT_FALSE(oldFormation) << "the old formations are gone";
    ExpectInitialPosition("after the rebuild");
    ExpectStepShown(0, "after the rebuild");

    // The rebuilt level plays by its hints to the win.
    for (int i = 0; i < 3; ++i) {
        Perform(level.m_hints[static_cast<std::size_t>(i)]);
        if (i < 2) ExpectStepShown(i + 1, "step " + std::to_string(i) + " done after the rebuild");
    }
    EXPECT_FALSE(board.m_hintModel.IsHintEnabled());
    rig.rt.Advance(0.5f);
    EXPECT_EQ(rig.nWon, 1);
    EXPECT_EQ(board.GetState(), MapView::eGameEnded);
    EXPECT_EQ(enabledNotices, (std::vector<bool>{true, true, false}));
}

TEST_F(HintPlay, TurningTheHintedRingElsewhereKeepsTheStepAndShowsItFromWhereTheRingStopped)
{
    const SerializedMove& recorded = level.m_hints[0];
    ASSERT_TRUE(recorded.m_nFormationIdx == 1 && recorded.m_nRingIdx == 1 &&
                recorded.m_fStartRotation == 135.0f && recorded.m_fEndRotation == 0.0f &&
                !recorded.m_bCounterClockwise)
        << "this test expects the level's first step to turn ring (1, 1) clockwise from 135 to 0";
    MapView& board = Load(level);
    board.OnHintsPressed();
    // Step 0 turns formation 1's ring of slot 1 clockwise from 135 to 0; the player stops at 90.
    rig.rt.Press(rig.OnRing(1, 1));
    rig.rt.TurnAround(rig.CentreOnScreen(1), -43.0f);
    rig.rt.Release();
    ASSERT_NEAR(rig.Rotation(1, 1), 90.0f, 1e-3f);
    ExpectStepShown(0, "after a move short of the step");
    const HintMove& step = *board.m_hintModel.GetCurrentHint();
    EXPECT_NEAR(step.m_fStartRotation, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(step.m_fEndRotation, 0.0f);
    EXPECT_FALSE(step.m_bCounterClockwise);

    // The rest of the step, from there, performs it.
    rig.rt.Press(rig.OnRing(1, 1));
    rig.rt.TurnAround(rig.CentreOnScreen(1), -87.0f);
    rig.rt.Release();
    ExpectStepShown(1, "the rest of step 0 done");
}

TEST_F(HintPlay, APressWhileHintsAreShownAndNoStepIsCurrentPressesNothing)
{
    struct Case {
        const char* what;
        std::size_t nRecordedSteps; // the level keeps only its first steps
        int nStepsPlayed;           // by hints, before asking again
    };
    for (const Case& c : {Case{"a level without recorded steps", 0, 0},
                          Case{"every step done and the level not won", 2, 2}}) {
        // A new board for each case, as the level manager makes one per level.
        LevelObject lvl = ThreeStepLevel();
        lvl.m_hints.resize(c.nRecordedSteps);
        level = lvl;
        MapView& board = Load(lvl);
        board.OnHintsPressed();
        for (int i = 0; i < c.nStepsPlayed; ++i)
            Perform(lvl.m_hints[static_cast<std::size_t>(i)]);
        if (c.nStepsPlayed > 0) {
            // The last recorded step switched hints off quietly; asking again finds every step done.
            ASSERT_FALSE(board.m_hintModel.IsHintEnabled()) << c.what;
            board.OnHintsPressed();
        }
        ASSERT_EQ(board.GetState(), MapView::eHints) << c.what;
        ASSERT_TRUE(board.m_hintModel.IsHintEnabled()) << c.what;
        ASSERT_EQ(board.m_hintModel.GetCurrentHint(), nullptr) << c.what;
        EXPECT_EQ(HintRingsShown(rig), 0) << c.what;

        ExpectNoRingCanBePressed(c.what);
        EXPECT_EQ(board.m_hintModel.m_moves.size(), static_cast<std::size_t>(c.nStepsPlayed)) << c.what;

        // The hint button switches hints off, and the rings can be turned again.
        board.OnHintsPressed();
        EXPECT_EQ(board.GetState(), MapView::eIdle) << c.what;
        rig.rt.Press(rig.OnRing(0, 0));
        EXPECT_EQ(board.GetState(), MapView::eSelected) << c.what;
        rig.rt.Release();
        rig.rt.GetWorld().Destroy(board.GetGameObject());
        rig.rt.Step();
    }
}

TEST_F(HintPlay, AGuidedLevelStartsWithItsFirstStepShownAndItsWinSwitchesHintsOff)
{
    level = GuidedLevel();
    ASSERT_TRUE(level.m_bHasHintsEnabled);
    ASSERT_EQ(level.m_hints.size(), 1u);
    MapView& board = Load(level);
    ExpectStepShown(0, "a guided level's first frame");
    EXPECT_TRUE(board.m_handTutorial);
    EXPECT_EQ(enabledNotices, std::vector<bool>{true});

    Perform(level.m_hints[0]);
    EXPECT_FALSE(board.m_hintModel.IsHintEnabled());
    EXPECT_EQ(enabledNotices, std::vector<bool>{true});
    rig.rt.Advance(0.5f);
    EXPECT_EQ(rig.nWon, 1);
    EXPECT_EQ(enabledNotices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(board.m_handTutorial) << "the won guided level takes its hand away";
}

} // namespace
