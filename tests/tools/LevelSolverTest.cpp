// The solver on small pictures whose shortest solutions are known by hand, and against a plain
// breadth-first search over every move sequence on random small boards.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "DiscreteLevel.h"
#include "LevelRandom.h"
#include "LevelSolver.h"

namespace {

using Ring = DiscreteLevel::Ring;
constexpr auto kSame = RingTypes::eRingRotateTypeSame;
constexpr auto kOpposite = RingTypes::eRingRotateFormationOpposite;
constexpr auto kAll = RingTypes::eRingRotateAllSame;
constexpr auto kFormation = RingTypes::eRingRotateFormationSame;
constexpr auto kGreen = RingTypes::eRingRotateFormationDifferent;
constexpr auto kTypeOpposite = RingTypes::eRingRotateTypeOpposite;
constexpr auto kAllButType = RingTypes::eRingRotateAllSameButType;

// Eight sections, green influence one half section per section. `start` in half sections.
DiscreteLevel Picture(std::vector<Ring> rings)
{
    DiscreteLevel level;
    level.m_nSections = 8;
    level.m_nGreenPartnerHalfSections = 1;
    level.m_rings = std::move(rings);
    return level;
}

Ring At(int formation, int slot, RingTypes::eRingTypes type, int start, bool bHalfTurnSolved = false)
{
    return Ring{formation, slot, type, start, bHalfTurnSolved};
}

// The moves' end state, applied in order.
std::vector<int> Play(const DiscreteLevel& level, const std::vector<LevelSolver::Move>& moves)
{
    std::vector<int> h = level.StartState();
    for (const LevelSolver::Move& move : moves)
        level.Apply(move.ring, move.sections, h);
    return h;
}

// Fewest moves by breadth-first search over states (moves |m| <= 4), up to `depth`; -1 beyond.
int BreadthFirst(const DiscreteLevel& level, int depth)
{
    std::set<std::vector<int>> seen{level.StartState()};
    std::vector<std::vector<int>> frontier{level.StartState()};
    for (int d = 0; d <= depth; ++d) {
        std::vector<std::vector<int>> next;
        for (const auto& h : frontier) {
            if (level.IsSolved(h)) return d;
            for (int r = 0; r < static_cast<int>(level.m_rings.size()); ++r)
                for (int m = -4; m <= 4; ++m) {
                    if (m == 0) continue;
                    std::vector<int> moved = h;
                    level.Apply(r, m, moved);
                    if (seen.insert(moved).second) next.push_back(std::move(moved));
                }
        }
        frontier = std::move(next);
    }
    return -1;
}

struct Case {
    const char* name;
    std::vector<Ring> rings;
    int shortest; // -1: no solution
};

TEST(LevelSolver, FindsTheKnownShortestSolutions)
{
    const std::vector<Case> cases{
        {"a solved board needs nothing", {At(0, 0, kFormation, 0), At(1, 0, kFormation, 0)}, 0},
        {"one ring a section off", {At(0, 0, kFormation, 2), At(1, 0, kFormation, 0)}, 1},
        {"two lone rings off", {At(0, 0, kFormation, 2), At(1, 0, kFormation, 12)}, 2},
        {"a half turn is one drag", {At(0, 0, kFormation, 8), At(1, 0, kFormation, 0)}, 1},
        {"a ring solved at 180 stays", {At(0, 0, kFormation, 8, true), At(1, 0, kFormation, 0)}, 0},
        // Same-type rings on two formations, both one section off: one drag turns both.
        {"one drag of a type-bound pair", {At(0, 0, kSame, 2), At(1, 0, kSame, 2)}, 1},
        // A formation-same ring and an opposite ring: the offset between them needs both to move.
        {"same and opposite in one formation", {At(0, 0, kFormation, 0), At(0, 1, kOpposite, 4)}, 2},
        // A green ring moves its partner half as far: the partner a half section... here one section
        // back: the partner turns two sections forward and the green ring undoes its share.
        {"green and partner", {At(0, 0, kGreen, 0), At(0, 1, kFormation, 14), At(1, 0, kFormation, 0)}, 2},
        // Every ring of the board one section off: one drag of an all-same ring.
        {"all-same ring", {At(0, 0, kAll, 2), At(1, 0, kFormation, 2), At(1, 1, kSame, 2)}, 1},
        // Type-opposite rings move each other the other way: both off by one in opposite senses.
        {"type-opposite pair", {At(0, 0, kTypeOpposite, 2), At(1, 0, kTypeOpposite, 14)}, 1},
        // An all-but-type ring turns every ring of another type, on every formation.
        {"all-but-type", {At(0, 0, kAllButType, 4), At(0, 1, kFormation, 4), At(1, 0, kSame, 4)}, 1},
        // ... but not another ring of its own type, which then needs a drag of its own.
        {"all-but-type spares its type", {At(0, 0, kAllButType, 4), At(1, 0, kAllButType, 4)}, 2},
        // Two formation-same rings of one formation keep their offset whatever is dragged.
        {"fixed offset", {At(0, 0, kFormation, 0), At(0, 1, kFormation, 2), At(1, 0, kFormation, 0)}, -1},
    };
    for (const Case& c : cases) {
        const DiscreteLevel level = Picture(c.rings);
        const LevelSolver::Result result = LevelSolver::Solve(level, {});
        if (c.shortest < 0) {
            EXPECT_EQ(result.status, LevelSolver::eStatus::eUnsolvable) << c.name;
            EXPECT_EQ(BreadthFirst(level, 3), -1) << c.name;
            continue;
        }
        ASSERT_EQ(result.status, LevelSolver::eStatus::eSolved) << c.name;
        EXPECT_EQ(static_cast<int>(result.moves.size()), c.shortest) << c.name;
        EXPECT_TRUE(level.IsSolved(Play(level, result.moves))) << c.name;
        EXPECT_EQ(BreadthFirst(level, 4), c.shortest) << c.name;
    }
}

TEST(LevelSolver, MatchesBreadthFirstSearchOnRandomSmallBoards)
{
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        LevelRandom random(seed);
        std::vector<Ring> rings;
        const int nRings = random.Range(2, 5);
        for (int i = 0; i < nRings; ++i) {
            const auto type = static_cast<RingTypes::eRingTypes>(random.Range(0, 6));
            rings.push_back(At(random.Range(0, 1), i, type, 0, random.Chance(0.2)));
        }
        DiscreteLevel level = Picture(rings);
        // Scrambled by real moves, so it is solvable; green partners may stand half off the grid.
        std::vector<int> h = level.StartState();
        for (int k = 0; k < 3; ++k)
            level.Apply(random.Range(0, nRings - 1), random.Range(1, 3) * (random.Chance(0.5) ? 1 : -1), h);
        for (int q = 0; q < nRings; ++q)
            level.m_rings[static_cast<std::size_t>(q)].start = h[static_cast<std::size_t>(q)];

        const LevelSolver::Result result = LevelSolver::Solve(level, {});
        ASSERT_EQ(result.status, LevelSolver::eStatus::eSolved) << "seed " << seed;
        EXPECT_TRUE(level.IsSolved(Play(level, result.moves))) << "seed " << seed;
        EXPECT_EQ(static_cast<int>(result.moves.size()), BreadthFirst(level, 3)) << "seed " << seed;
    }
}

TEST(LevelSolver, SaysWhenALevelIsBeyondItsSearchLimit)
{
    const DiscreteLevel level =
        Picture({At(0, 0, kFormation, 2), At(1, 0, kFormation, 12), At(2, 0, kFormation, 4)});
    LevelSolver::Options options;
    options.nNodeLimit = 1;
    const LevelSolver::Result result = LevelSolver::Solve(level, options);
    EXPECT_EQ(result.status, LevelSolver::eStatus::eBeyondLimit);
    EXPECT_STREQ(LevelSolver::StatusName(result.status), "beyond search limit");
}

TEST(LevelSolver, ShortDragLimitsCostMoreMoves)
{
    // A half turn in drags of at most three sections takes two.
    const DiscreteLevel level = Picture({At(0, 0, kFormation, 8), At(1, 0, kFormation, 0)});
    LevelSolver::Options options;
    options.nMaxStepSections = 3;
    const LevelSolver::Result result = LevelSolver::Solve(level, options);
    ASSERT_EQ(result.status, LevelSolver::eStatus::eSolved);
    ASSERT_EQ(result.moves.size(), 2u);
    for (const LevelSolver::Move& move : result.moves)
        EXPECT_LE(std::abs(move.sections), 3);
}

TEST(LevelSolver, HintsNameEachStepsRotationsAndDirection)
{
    // Ring 0.0 three sections off clockwise, ring 1.0 one section off counter-clockwise.
    const DiscreteLevel level = Picture({At(0, 0, kFormation, 10), At(1, 0, kFormation, 2)});
    const LevelSolver::Result result = LevelSolver::Solve(level, {});
    ASSERT_EQ(result.moves.size(), 2u);
    const std::vector<SerializedMove> hints = LevelSolver::ToHints(level, level.StartState(), result.moves);
    ASSERT_EQ(hints.size(), 2u);
    std::map<int, SerializedMove> byFormation;
    for (const SerializedMove& hint : hints)
        byFormation[hint.m_nFormationIdx] = hint;
    EXPECT_FLOAT_EQ(byFormation[0].m_fStartRotation, 225.0f);
    EXPECT_FLOAT_EQ(byFormation[0].m_fEndRotation, 0.0f);
    EXPECT_TRUE(byFormation[0].m_bCounterClockwise); // 225 -> 360 is three sections forward
    EXPECT_FLOAT_EQ(byFormation[1].m_fStartRotation, 45.0f);
    EXPECT_FLOAT_EQ(byFormation[1].m_fEndRotation, 0.0f);
    EXPECT_FALSE(byFormation[1].m_bCounterClockwise);
    EXPECT_EQ(byFormation[0].m_fAlternativeEndRotation, VelquorUtils::UNINITIALIZED_FLOAT);
}

} // namespace
