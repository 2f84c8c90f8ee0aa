// Which formation and which ring a press takes, on plain numbers.

#include <gtest/gtest.h>

#include <vector>

#include "rules/PickRules.h"

namespace {

// PickFormation asks for a count and a callback by index, so the vector stays on the test's side.
// A ratio of 1 leaves distances unscaled.
PickRules::FormationPick Pick(engine::Vec2 p, const std::vector<PickRules::Target>& targets,
                              float ratio = 1.0f)
{
    return PickRules::PickFormation(p, static_cast<int>(targets.size()), ratio,
                                    [&](int i) { return targets[static_cast<std::size_t>(i)]; });
}

} // namespace

TEST(PickRules, TheNearestOuterEdgeWinsWithinTheLimitAndATieKeepsTheEarlier)
{
    const std::vector<PickRules::Target> two{{{-300.0f, 0.0f}, 200.0f, true}, {{300.0f, 0.0f}, 200.0f, true}};
    // The press is 150 from the first centre, so that edge is 50 away, while the second is about
    // 418 away. fLen is the distance to the centre, not to the edge.
    EXPECT_EQ(Pick({-300.0f, 150.0f}, two).nIndex, 0);
    EXPECT_FLOAT_EQ(Pick({-300.0f, 150.0f}, two).fLen, 150.0f);
    EXPECT_EQ(Pick({250.0f, 0.0f}, two).nIndex, 1);
    EXPECT_EQ(Pick({0.0f, 0.0f}, two).nIndex, 0) << "both edges 100 away: the earlier one";
    // Farther than the limit from every edge: nothing.
    EXPECT_EQ(Pick({-300.0f, 200.0f + PickRules::c_fMaximumDistance + 1.0f}, two).nIndex, -1);
}

TEST(PickRules, AFormationWithoutRingsTakesNoPressAndTheRatioScalesTheEdge)
{
    const std::vector<PickRules::Target> targets{{{0.0f, 0.0f}, 200.0f, false}, {{0.0f, 0.0f}, 100.0f, true}};
    // The press lies 200 from the shared centre and comes back as 200 / 2 = 100, right on the
    // second target's edge.
    const PickRules::FormationPick pick = Pick({0.0f, 200.0f}, targets, 2.0f);
    EXPECT_EQ(pick.nIndex, 1);
    EXPECT_FLOAT_EQ(pick.fLen, 100.0f) << "the distance in formation units";
}

TEST(PickRules, TheNearestShownRingRadiusWinsAndATieKeepsTheOuter)
{
    const std::array<float, 4> radii{210.0f, 160.0f, 110.0f, 60.0f};
    struct Case {
        float len;
        std::array<bool, 4> shown;
        int slot;
    };
    // At 150 the ring of 160 is nearest. With it hidden, 110 is 40 away and 210 is 60 away, so
    // slot 2 wins. With nothing shown the answer is -1.
    const Case cases[] = {
        {200.0f, {true, true, true, true}, 0}, {185.0f, {true, true, true, true}, 0}, // a tie
        {150.0f, {true, true, true, true}, 1}, {150.0f, {true, false, true, true}, 2},
        {0.0f, {true, true, true, true}, 3},   {100.0f, {false, false, false, false}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickRules::PickSlot(c.len, radii, c.shown), c.slot) << "at " << c.len;
}
