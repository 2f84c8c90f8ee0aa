/*
 * Pins the repeatability of the seeded generator and the bounds of its integer and float ranges;
 * the generator's state is shared, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

using namespace engine;

TEST(Random, SameSeedSameSequence)
{
    Random::InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::NextUInt(), first[static_cast<std::size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST(Random, IntRangesExcludeTheTopAndFloatRangesIncludeBothEnds)
{
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    // The range -2 to 3 without its top holds five values: -2, -1, 0, 1 and 2. The fixed seed
    // makes the 2000 draws the same in every run.
    EXPECT_EQ(seen.size(), 5u) << "every value of the range turns up";
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its bottom";
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}
