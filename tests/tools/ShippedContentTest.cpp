// The shipped levels keep the promises the game makes about them: the active package list is big
// enough and numbered without gaps, every ring type is introduced by a level that uses it before
// any other level does, the first level guides, hint rewards are spread through every package,
// difficulty rises from package to package, and every recorded solution is a shortest one.
// (That every level is won through the real pointer path is the verify_shipped_levels test.)

#include <gtest/gtest.h>

#include <algorithm>

#include "DiscreteLevel.h"
#include "HeadlessBoard.h"
#include "LevelLibrary.h"
#include "LevelSolver.h"
#include "LevelStats.h"
#include "core/ConfigJson.h"

namespace {

// A slot whose m_bExists is false does not count, whatever type it still carries. First uses and
// introductions are both judged by this rule, so a leftover type in an empty slot cannot pass for
// a use.
bool UsesType(const LevelObject& level, int type)
{
    for (const SerializedTileGroup& group : level.m_tiles)
        for (const SerializedTile& tile : group.m_tileArray)
            if (tile.m_bExists && tile.m_type == type) return true;
    return false;
}

class ShippedContent : public ::testing::Test {
protected:
    // Read once for the whole suite.
    static const LevelLibrary& Library()
    {
        // Loaded on the first call and then shared by every test. It lives until the program ends,
        // which keeps the package pointers handed out by List usable.
        static const LevelLibrary library = LevelLibrary::Load();
        return library;
    }
    // The packages of list `list`, in order.
    static std::vector<const LevelLibrary::Package*> List(int list)
    {
        std::vector<const LevelLibrary::Package*> packages;
        // The order of m_packages carries over, and the numbering and difficulty tests depend on
        // it. A list index that no package names gives an empty vector.
        for (const auto& package : Library().m_packages)
            if (package.nList == list) packages.push_back(&package);
        return packages;
    }
};

TEST_F(ShippedContent, EveryListReadsAndTheActiveOneHoldsEightPackagesOfThirty)
{
    ASSERT_EQ(Library().ErrorCount(), 0);
    ASSERT_GE(Library().m_listPaths.size(), 2u) << "a second, short list for packageContainerID";
    const GameConfig config = ConfigJson::LoadGameConfig();
    const std::vector<const LevelLibrary::Package*> active = List(config.m_nCurrentPackageContainer);
    ASSERT_GE(active.size(), 8u);
    for (int list = 0; list < static_cast<int>(Library().m_listPaths.size()); ++list) {
        // Numbering restarts at 1 for each list. A package covering levels 1 to 30 sets next to
        // 31, so a successor starting at 30 or 32 fails.
        int next = 1;
        for (const LevelLibrary::Package* package : List(list)) {
            // Asserted, not just expected, because the start and end numbers are read through this
            // pointer below.
            ASSERT_TRUE(package->package) << package->path;
            if (list == config.m_nCurrentPackageContainer) {
                EXPECT_GE(package->levels.size(), 30u) << package->path;
            }
            // Holds for every list, while the floor of 30 levels applies to the active list alone.
            EXPECT_EQ(package->levels.size() % 5, 0u) << package->path;
            EXPECT_EQ(package->package->m_nStartLevelNo, next) << package->path;
            next = package->package->m_nEndLevelNo + 1;
            for (const auto& entry : package->levels)
                EXPECT_TRUE(entry.level) << package->path << " level " << entry.nNumber << " is empty";
        }
    }
    EXPECT_LT(List(1).size(), active.size()) << "the second list is the short one";
}

TEST_F(ShippedContent, EachTypeIsIntroducedByALevelThatUsesItFirst)
{
    for (int list = 0; list < static_cast<int>(Library().m_listPaths.size()); ++list) {
        // Both vectors are indexed by ring type and hold a level number, with -1 for not seen yet.
        // They are rebuilt per list, so each list must introduce all seven types itself.
        std::vector<int> introducedAt(7, -1);
        std::vector<int> firstUseAt(7, -1);
        bool bFirst = true;
        for (const LevelLibrary::Package* package : List(list))
            for (const auto& entry : package->levels) {
                const LevelObject& level = *entry.level;
                if (bFirst) {
                    EXPECT_TRUE(level.m_bHasHintsEnabled) << "list " << list << ": the first level guides";
                    bFirst = false;
                } else {
                    EXPECT_FALSE(level.m_bHasHintsEnabled) << package->path << " level " << entry.nNumber;
                }
                // Runs before the introduction is looked at, so a level that introduces a type and
                // uses it first gets the same number in both vectors. Later uses leave the entry
                // alone because it is no longer negative.
                for (int type = 0; type < 7; ++type)
                    if (firstUseAt[type] < 0 && UsesType(level, type)) firstUseAt[type] = entry.nNumber;
                // A value of 7 or more means the level introduces nothing, and skipping it keeps
                // the index inside the vectors.
                if (level.m_introducesRing < 7) {
                    const int type = level.m_introducesRing;
                    EXPECT_TRUE(UsesType(level, type)) << package->path << " level " << entry.nNumber;
                    EXPECT_EQ(introducedAt[type], -1) << "type " << type << " introduced twice";
                    introducedAt[type] = entry.nNumber;
                }
            }
        for (int type = 0; type < 7; ++type) {
            // Needed beside the equality below: a type neither used nor introduced would have -1
            // on both sides and pass that check.
            EXPECT_GT(introducedAt[type], 0)
                << "list " << list << ": type " << type << " is never introduced";
            // A type introduced at level 12 but already used at level 9 compares 12 with 9 and
            // fails.
            EXPECT_EQ(introducedAt[type], firstUseAt[type]) << "list " << list << ": type " << type;
        }
    }
}

TEST_F(ShippedContent, HintRewardsAreSpreadThroughEveryPackage)
{
    for (const auto& package : Library().m_packages) {
        std::vector<int> rewards;
        for (const auto& entry : package.levels)
            if (entry.level->m_bHasHintReward) rewards.push_back(entry.nIndex);
        // Stops the test on too few rewards, since rewards.back() below must not be called on an
        // empty vector.
        ASSERT_GE(rewards.size(), 2u) << package.path;
        for (std::size_t i = 1; i < rewards.size(); ++i)
            EXPECT_GE(rewards[i] - rewards[i - 1], 3) << package.path << ": rewards bunched up";
        // The last reward has to fall in the second half: with 30 levels, at index 15 or later.
        // Two early rewards alone would satisfy the spacing check.
        EXPECT_GE(rewards.back(), static_cast<int>(package.levels.size()) / 2) << package.path;
    }
}

TEST_F(ShippedContent, DifficultyRisesAndEveryRecordedSolutionIsAShortestOne)
{
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    for (int list = 0; list < static_cast<int>(Library().m_listPaths.size()); ++list) {
        // Starts again for each list, so lists are not compared with each other, and a first
        // package needs a mean above zero.
        float previous = 0.0f;
        for (const LevelLibrary::Package* package : List(list)) {
            float sum = 0.0f;
            for (const auto& entry : package->levels) {
                board.Load(*entry.level, 2);
                DiscreteLevel model;
                std::string error;
                ASSERT_TRUE(DiscreteLevel::FromBoard(board, model, error)) << package->path << ": " << error;
                // The model holds its own copy of the rings, so the board can go before the solver
                // and the statistics use the model.
                board.Unload();
                const LevelSolver::Result solved = LevelSolver::Solve(model, {});
                // Any other status gives no solution length to compare with, so the recorded
                // length goes unchecked. The level still counts towards the mean.
                if (solved.status == LevelSolver::eStatus::eSolved) {
                    EXPECT_EQ(entry.level->m_hints.size(), solved.moves.size())
                        << package->path << " level " << entry.nNumber;
                }
                sum += LevelStats::Of(*entry.level, &model).m_fDifficulty;
            }
            const float mean = sum / static_cast<float>(package->levels.size());
            // Strictly greater: a package that only equals the mean before it fails.
            EXPECT_GT(mean, previous) << package->path << ": easier on average than the package before";
            previous = mean;
        }
    }
}

} // namespace
