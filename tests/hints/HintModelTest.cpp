// The first hint model: it records the player's moves and keeps hints off, and asking it for the
// current step never reads past its list.

#include <gtest/gtest.h>

#include "board/LevelObject.h"
#include "board/VelquorUtils.h"
#include "hints/HintModel.h"

namespace {

LevelObject LevelWithTwoSteps(bool bGuided)
{
    LevelObject level;
    level.m_bHasHintsEnabled = bGuided;
    level.m_hints.emplace_back(1, 2, 45.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
    level.m_hints.emplace_back(0, 0, 90.0f, 180.0f, 0.0f, true);
    return level;
}

TEST(HintModel, RecordsEveryMoveUntilTheBoardIsReset)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    model.OnRegisterMove(1, 2, 45.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
    model.OnRegisterMove(0, 3, 10.0f, 55.0f, VelquorUtils::UNINITIALIZED_FLOAT, true);
    ASSERT_EQ(model.m_moves.size(), 2u);
    EXPECT_EQ(model.m_moves[1].m_nRingFormationNo, 0);
    EXPECT_EQ(model.m_moves[1].m_nRingNo, 3);
    EXPECT_FLOAT_EQ(model.m_moves[1].m_fStartRotation, 10.0f);
    EXPECT_FLOAT_EQ(model.m_moves[1].m_fEndRotation, 55.0f);
    EXPECT_EQ(model.m_moves[1].m_fEndRotation2, VelquorUtils::UNINITIALIZED_FLOAT);
    EXPECT_TRUE(model.m_moves[1].m_bCounterClockwise);

    model.OnLevelReset();
    EXPECT_TRUE(model.m_moves.empty());
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    EXPECT_EQ(model.m_hints.size(), 2u) << "a rebuild takes the solution again, once";
}

TEST(HintModel, KeepsHintsOffAndShowsNoStep)
{
    int nEnabled = 0;
    int nActivated = 0;
    const engine::ListenerId enabled =
        HintModel::RegisterOnHintsEnabled([&](bool bOn) { nEnabled += bOn ? 1 : 0; });
    const engine::ListenerId activated = HintModel::RegisterOnActivateHint([&](int) { ++nActivated; });

    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(true));
    EXPECT_EQ(model.m_hints.size(), 2u);
    model.OnLevelReloaded();
    model.OnHintsPressed();
    model.OnHintsPressed();
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_EQ(model.GetCurrentHint(), nullptr);
    EXPECT_EQ(model.GetHintFormation(), -1);
    EXPECT_EQ(model.GetHintRing(), -1);
    EXPECT_EQ(nEnabled, 0);
    EXPECT_EQ(nActivated, 0);

    HintModel::UnregisterOnHintsEnabled(enabled);
    HintModel::UnregisterOnActivateHint(activated);
}

TEST(HintModel, TheCurrentStepIsReadOnlyInsideTheSolution)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    struct Case {
        int current;
        int formation;
        int ring;
    };
    for (auto [current, formation, ring] :
         {Case{-1, -1, -1}, Case{0, 1, 2}, Case{1, 0, 0}, Case{2, -1, -1}}) {
        model.m_nCurrentHint = current;
        const HintMove* hint = model.GetCurrentHint();
        EXPECT_EQ(hint != nullptr, formation >= 0) << "step " << current;
        EXPECT_EQ(model.GetHintFormation(), formation) << "step " << current;
        EXPECT_EQ(model.GetHintRing(), ring) << "step " << current;
    }
}

TEST(HintModel, TheWinTellsTheListenersThatHintsAreOff)
{
    std::vector<bool> notices;
    const engine::ListenerId id =
        HintModel::RegisterOnHintsEnabled([&](bool bOn) { notices.push_back(bOn); });
    HintModel model;
    model.m_bEnabled = true;
    model.OnGameEnded();
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_EQ(notices, std::vector<bool>{false});
    HintModel::UnregisterOnHintsEnabled(id);
}

} // namespace
