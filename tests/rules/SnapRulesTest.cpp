// Where a ring comes to rest, on the plain numbers: release snapping and rounding, the settling of
// rings that turned along, the solved rotations from the cuts and the lock look.

#include <gtest/gtest.h>

#include "rules/SnapRules.h"

namespace {

// Eight sections of 45 degrees fill the turn, and the second value is half a section. With the
// third at 10, a ring 8 degrees off snaps in the cases below and one 30 degrees off does not.
SnapRules::Grid EightSections()
{
    return SnapRules::Grid{45.0f, 22.5f, 10.0f};
}

// The release cases keep pointers to these lists, so they live at namespace level and outlast the
// tables.
const std::vector<float> kZeroOnly{0.0f};
const std::vector<float> kZeroAndHalfTurn{0.0f, 180.0f};

} // namespace

TEST(SnapRules, ReleaseSnapsOntoASolvedRotationOrRoundsToTheNearestSection)
{
    // The expected turn is the amount to add, not the angle to reach. The outcome and bOnSolved
    // are checked apart because a ring can come out as snapped without resting on a solved
    // rotation, as the 22.5 row shows.
    struct Case {
        float z;
        const std::vector<float>* valid;
        float turn;
        SnapRules::Settle::eOutcome outcome;
        bool bOnSolved;
    };
    // 30 / 45 is 0.67, which rounds to section 1, so the ring turns 15 to reach 45. At 175 both
    // lists give a turn of 5 to 180, but only the list that holds 180 makes it a snap; with the
    // other it is plain rounding to section 4.
    const Case cases[] = {
        {8.0f, &kZeroOnly, -8.0f, SnapRules::Settle::eSnapped, true},    // within the threshold
        {-0.01f, &kZeroOnly, 0.01f, SnapRules::Settle::eSnapped, true},  // a hair below a full turn
        {30.0f, &kZeroOnly, 15.0f, SnapRules::Settle::eIdle, false},     // to 45
        {22.5f, &kZeroOnly, -22.5f, SnapRules::Settle::eSnapped, false}, // a tie goes to the even section, 0
        {67.5f, &kZeroOnly, 22.5f, SnapRules::Settle::eIdle, false},     // 1.5 sections: to 2
        {175.0f, &kZeroAndHalfTurn, 5.0f, SnapRules::Settle::eSnapped, true},
        {175.0f, &kZeroOnly, 5.0f, SnapRules::Settle::eIdle, false},
    };
    for (const Case& c : cases) {
        const SnapRules::Settle settle = SnapRules::Release(c.z, *c.valid, EightSections(), false);
        EXPECT_TRUE(settle.bTurns) << "at " << c.z;
        EXPECT_FLOAT_EQ(settle.fTurn, c.turn) << "at " << c.z;
        EXPECT_EQ(settle.outcome, c.outcome) << "at " << c.z;
        EXPECT_EQ(settle.bOnSolved, c.bOnSolved) << "at " << c.z;
    }
}

TEST(SnapRules, ARingHalfASectionOffTheGridLandsOnTheHalfGridAndIsNeverSnapped)
{
    // At 3 degrees: the nearest section is 0, and the half-grid point below it -22.5.
    const SnapRules::Settle settle = SnapRules::Release(3.0f, kZeroOnly, EightSections(), true);
    EXPECT_FLOAT_EQ(settle.fTurn, -25.5f);
    // 3 degrees is well inside the threshold around the solved 0, so the last argument alone keeps
    // this ring from snapping.
    EXPECT_EQ(settle.outcome, SnapRules::Settle::eIdle);
    EXPECT_FALSE(settle.bOnSolved);
}

TEST(SnapRules, WithoutASectionNothingIsRounded)
{
    SnapRules::Grid grid = EightSections();
    // The ring stands at 30, outside the snap threshold, so the rounding step is what gets tested.
    // With no section size it must give a turn of 0.
    grid.fSection = 0.0f;
    const SnapRules::Settle settle = SnapRules::Release(30.0f, kZeroOnly, grid, false);
    EXPECT_FLOAT_EQ(settle.fTurn, 0.0f);
    EXPECT_EQ(settle.outcome, SnapRules::Settle::eIdle);
}

TEST(SnapRules, APartnerSnapsWithinTwoDegreesAndAnOppositeOneRounds)
{
    // Partner takes this flag by reference and keeps it between calls, so the caller has to hold
    // one for the ring.
    bool bFromHalf = false;
    SnapRules::Settle settle = SnapRules::Partner(1.5f, kZeroOnly, EightSections(), bFromHalf, false, false);
    EXPECT_EQ(settle.outcome, SnapRules::Settle::eSnapped);
    EXPECT_FLOAT_EQ(settle.fTurn, -1.5f);

    // Release would snap at this distance, as its threshold is 10 here. A partner has the narrower
    // limit of 2 degrees.
    settle = SnapRules::Partner(3.0f, kZeroOnly, EightSections(), bFromHalf, false, false);
    EXPECT_EQ(settle.outcome, SnapRules::Settle::eUnchanged) << "more than 2 degrees off: left where it is";
    EXPECT_FALSE(settle.bTurns);

    settle = SnapRules::Partner(30.0f, kZeroOnly, EightSections(), bFromHalf, true, false);
    EXPECT_TRUE(settle.bTurns);
    EXPECT_FLOAT_EQ(settle.fTurn, 15.0f) << "turned against the dragged ring: rounded to 45";
    EXPECT_EQ(settle.outcome, SnapRules::Settle::eIdle);
}

TEST(SnapRules, AFractionTurnWorksOutAnewWhetherThePartnerRestsOffTheGrid)
{
    bool bFromHalf = false;
    // 22.5 is half a section away from the grid, so the flag is set. The next call at 45 is back
    // on the grid and must clear it again.
    SnapRules::Partner(22.5f, kZeroOnly, EightSections(), bFromHalf, false, true);
    EXPECT_TRUE(bFromHalf);
    SnapRules::Partner(45.0f, kZeroOnly, EightSections(), bFromHalf, false, true);
    EXPECT_FALSE(bFromHalf);
    // Without the fraction flag the remembered value stays.
    bFromHalf = true;
    // 45 lies on the grid, so working the flag out anew would clear it. Starting from true shows
    // that the call leaves it alone.
    SnapRules::Partner(45.0f, kZeroOnly, EightSections(), bFromHalf, false, false);
    EXPECT_TRUE(bFromHalf);
}

TEST(SnapRules, HalfTurnIsSolvedOnlyWhenEveryCutHasAnOppositePartner)
{
    struct Case {
        std::vector<float> cuts;
        std::vector<float> valid;
    };
    // 90 and -90 lie 180 apart and make a pair. 0 and 180.5 miss by half a degree and still count,
    // while 182 misses by 2. The result may hold 180 more than once, so its size does not tell how
    // many different rotations there are.
    const Case cases[] = {
        {{}, {0.0f}},
        {{90.0f}, {0.0f}},
        {{90.0f, -90.0f}, {0.0f, 180.0f}},
        {{0.0f, 180.5f}, {0.0f, 180.0f}},                        // within a degree
        {{0.0f, 182.0f}, {0.0f}},                                // not
        {{0.0f, 180.0f, 90.0f}, {0.0f}},                         // one left over
        {{0.0f, 180.0f, 90.0f, 270.0f}, {0.0f, 180.0f, 180.0f}}, // once per pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapRules::ValidRotations(c.cuts), c.valid) << c.cuts.size() << " cuts";
}

TEST(SnapRules, TheLockLookWrapsRoundAndTheStartCheckDoesNot)
{
    // 358 is 2 degrees from 0 the short way round, within the 5 allowed. IsWithin compares the
    // plain numbers, so there 358 is far from 0.
    EXPECT_TRUE(SnapRules::LooksLocked(358.0f, kZeroOnly, 5.0f));
    EXPECT_TRUE(SnapRules::LooksLocked(4.0f, kZeroOnly, 5.0f));
    EXPECT_FALSE(SnapRules::LooksLocked(6.0f, kZeroOnly, 5.0f));
    EXPECT_TRUE(SnapRules::IsWithin(4.0f, kZeroOnly, 5.0f));
    EXPECT_FALSE(SnapRules::IsWithin(358.0f, kZeroOnly, 5.0f));
}

TEST(SnapRules, TurnedRestsWhereTheTransformStoresIt)
{
    // 350 + 20 = 370 comes back as 10, and 10 - 20 = -10 as 350. The last case gives -0.01, which
    // must stay just below 0 and not become 359.99.
    EXPECT_FLOAT_EQ(SnapRules::Turned(350.0f, 20.0f), 10.0f);
    EXPECT_FLOAT_EQ(SnapRules::Turned(10.0f, -20.0f), 350.0f);
    EXPECT_LT(SnapRules::Turned(10.0f, -10.01f), 0.0f) << "a hair below a full turn reads near 0";
}
