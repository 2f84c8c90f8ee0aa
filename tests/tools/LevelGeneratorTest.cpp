// The generator: a seed gives the same level every time; what it keeps is proved on the real
// board, starts on whole sections with no formation solved, and records a shortest solution.

#include <gtest/gtest.h>

#include <cmath>

#include "DiscreteLevel.h"
#include "HeadlessBoard.h"
#include "LevelGenerator.h"
#include "LevelSolver.h"
#include "LevelVerifier.h"
#include "core/GameConfig.h"
#include "core/LevelJson.h"
#include "core/LevelObject.h"

namespace {

// A baseline in which the ring limits and the symmetric chance are fixed, so a test varies only
// the types, formations and scramble, then overrides single fields as it needs.
LevelRecipe Recipe(std::vector<int> types, int formations, int scramble)
{
    LevelRecipe recipe;
    recipe.m_nFormations = formations;
    recipe.m_nMinRings = 1;
    recipe.m_nMaxRings = 3;
    recipe.m_allowedTypes = std::move(types);
    recipe.m_nScrambleMoves = scramble;
    recipe.m_fSymmetricChance = 0.3f;
    return recipe;
}

// The generator is built from the board, and members are initialised in declaration order, so the
// board must stay declared first. GoogleTest builds a new fixture for each test; within one test
// all levels share the same board.
class LevelGeneratorTest : public ::testing::Test {
protected:
    HeadlessBoard board{GameConfig(), GameRingConfigContainer()};
    LevelGenerator generator{board};

    // Uses EXPECT because a fatal ASSERT needs a function returning void. After a failed Generate
    // the test therefore goes on with whatever the level holds.
    LevelObject Make(const LevelRecipe& recipe, std::uint64_t seed)
    {
        LevelObject level;
        LevelGenerator::Report report;
        EXPECT_TRUE(generator.Generate(recipe, seed, level, report)) << report.failure;
        return level;
    }
};

TEST_F(LevelGeneratorTest, TheSameSeedGivesTheSameLevel)
{
    const LevelRecipe recipe = Recipe({0, 1, 3}, 3, 5);
    // Comparing the written JSON covers every field the writer puts out, without a field-by-field
    // comparison here.
    const std::string first = LevelJson::WriteLevel(Make(recipe, 42));
    const std::string again = LevelJson::WriteLevel(Make(recipe, 42));
    EXPECT_EQ(first, again);
    // Without this check a generator that ignored its seed would pass.
    EXPECT_NE(first, LevelJson::WriteLevel(Make(recipe, 43)));
    // And on a board that has played other levels in between.
    Make(Recipe({2, 5, 6}, 4, 6), 7);
    EXPECT_EQ(first, LevelJson::WriteLevel(Make(recipe, 42)));
}

TEST_F(LevelGeneratorTest, KeptLevelsAreProvedAndRecordAShortestSolution)
{
    struct Case {
        std::vector<int> types;
        int formations;
        int scramble;
    };
    // Green rings (4) bring half sections; the all-ring types reach across formations.
    const std::vector<Case> cases{{{3}, 2, 2},
                                  {{0, 3}, 3, 4},
                                  {{1, 3}, 2, 4},
                                  {{2, 3, 0}, 4, 5},
                                  {{3, 4}, 2, 4},
                                  {{0, 3, 4}, 3, 6},
                                  {{5, 3, 0}, 3, 5},
                                  {{6, 0, 3}, 4, 6},
                                  {{0, 1, 2, 3, 4, 5, 6}, 5, 8},
                                  {{0, 2, 3, 4, 6}, 6, 9}};
    // Degrees in one section; eight sections, for example, would give 45.
    const float fSection = 360.0f / static_cast<float>(board.Config().m_nNoOfRingSections);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            const std::string name = "case " + std::to_string(i) + " seed " + std::to_string(seed);
            LevelRecipe recipe = Recipe(cases[i].types, cases[i].formations, cases[i].scramble);
            // The first type listed in a case is the one introduced, so the order within a case's
            // types matters.
            recipe.m_nIntroduce = cases[i].types.front();
            const LevelObject level = Make(recipe, seed);
            ASSERT_FALSE(level.m_hints.empty()) << name;
            EXPECT_EQ(level.m_introducesRing, cases[i].types.front()) << name;
            EXPECT_EQ(LevelJson::CheckLevel(level), "") << name;
            bool bUsesIntroduced = false;
            for (const SerializedTileGroup& group : level.m_tiles)
                for (const SerializedTile& tile : group.m_tileArray) {
                    if (!tile.m_bExists) continue;
                    bUsesIntroduced = bUsesIntroduced || tile.m_type == cases[i].types.front();
                    // On a 45 degree section a start at 90 gives 2 and passes, while 22.5 gives
                    // 0.5 and fails. The tolerance only absorbs float rounding.
                    const float sections = tile.m_fRotation / fSection;
                    EXPECT_NEAR(sections, std::round(sections), 1e-4f) << name << ": a start off the grid";
                }
            EXPECT_TRUE(bUsesIntroduced) << name;

            // Proved again here, and the hints are as short as the solver can make them.
            LevelVerifier verifier(board);
            const LevelVerifier::Verdict verdict = verifier.Verify(level);
            EXPECT_TRUE(verdict.bOk) << name << ": " << verdict.message;
            board.Load(level, 2);
            // The model is taken while the level is loaded. The checks after Unload use the model
            // alone.
            DiscreteLevel model;
            std::string error;
            ASSERT_TRUE(DiscreteLevel::FromBoard(board, model, error)) << name << ": " << error;
            board.Unload();
            // Checked formation by formation, which is stricter than asking whether the whole
            // board is unsolved: one formation already in place fails the test.
            for (int f = 0; f < model.FormationCount(); ++f)
                EXPECT_FALSE(model.IsFormationSolved(f, model.StartState())) << name << ": formation " << f;
            const LevelSolver::Result solved = LevelSolver::Solve(model, {});
            // Stops here unless solved, since the move count below only means something for a
            // complete solution.
            ASSERT_EQ(solved.status, LevelSolver::eStatus::eSolved) << name;
            // Only the lengths are compared, because a level can have several different solutions
            // of the same shortest length.
            EXPECT_EQ(level.m_hints.size(), solved.moves.size()) << name;
        }
    }
}

TEST_F(LevelGeneratorTest, GuidedAndRewardFlagsAndSolutionLengthsFollowTheRecipe)
{
    LevelRecipe recipe = Recipe({0, 3}, 3, 6);
    recipe.m_bGuided = true;
    recipe.m_bHintReward = true;
    recipe.m_nMinSolution = 4;
    recipe.m_nMaxSolution = 5;
    const LevelObject level = Make(recipe, 5);
    EXPECT_TRUE(level.m_bHasHintsEnabled);
    EXPECT_TRUE(level.m_bHasHintReward);
    // The recipe sets no m_nIntroduce here, and the level then carries eRingTypeTotal instead of a
    // ring type.
    EXPECT_EQ(level.m_introducesRing, RingTypes::eRingTypeTotal);
    // Both limits are inclusive: 4 and 5 moves pass, though the scramble itself makes 6.
    EXPECT_GE(level.m_hints.size(), 4u);
    EXPECT_LE(level.m_hints.size(), 5u);
}

TEST_F(LevelGeneratorTest, ABadRecipeIsRefusedWithTheField)
{
    // Nine formations lie above the upper limit of 6. The whole message is compared, so it has to
    // name the field, the value and the range.
    LevelRecipe recipe = Recipe({3}, 9, 2);
    LevelObject level;
    LevelGenerator::Report report;
    // Calls the generator directly, since Make expects success.
    EXPECT_FALSE(generator.Generate(recipe, 1, level, report));
    EXPECT_EQ(report.failure, "recipe: m_nFormations: 9 is outside 2..6");

    recipe = Recipe({3}, 3, 2);
    recipe.m_strLayout = "column";
    recipe.m_strTopology = "ring"; // a straight column cannot close a ring
    EXPECT_FALSE(generator.Generate(recipe, 1, level, report));
    // The same report served the refusal above, so this also shows that a new failure replaces the
    // old text. Only a part of the message is matched, leaving the rest free to change.
    EXPECT_NE(report.failure.find("ring cannot join the column layout"), std::string::npos) << report.failure;
}

} // namespace
