#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/LevelObjectContainer.h"

namespace {

// A package from a pattern: 'R' a level with a hint reward, '.' one without, '_' an empty entry.
LevelObjectContainer Package(const char* pattern)
{
    LevelObjectContainer package;
    for (const char* c = pattern; *c; ++c) {
        if (*c == '_') {
            package.m_levelObjects.emplace_back();
            continue;
        }
        LevelObject level;
        level.m_bHasHintReward = *c == 'R';
        package.m_levelObjects.emplace_back(level);
    }
    package.OnEnable();
    return package;
}

} // namespace

TEST(LevelObjectContainer, NextHintCountsTheLevelItselfAsOne)
{
    struct Case {
        const char* pattern;
        int from;
        int expected;
    };
    for (const Case& c : {
             Case{"..R..", 2, 1},  // the level itself has the reward
             Case{"..R..", 0, 3},  // reward two levels on
             Case{"R....", 1, -2}, // none from here on
             Case{"..R..", 5, -1}, // past the last level
             Case{"..R..", -1, -1},
             Case{"", 0, -1},
             Case{"._.R.", 0, 3}, // the empty entry is not counted
             Case{"__R", 0, 1},   // nor are several
             Case{"R_", 1, -2},   // an empty entry is no reward either
             Case{"RRR", 1, 1},
         })
        EXPECT_EQ(Package(c.pattern).GetNextHintStartingFrom(c.from), c.expected)
            << "levels \"" << c.pattern << "\" from " << c.from;
}

TEST(LevelObjectContainer, RecountSkipsEmptyEntriesAndFollowsEdits)
{
    LevelObjectContainer package = Package("R_.R_R");
    EXPECT_EQ(package.GetNoOfHintsInContainer(), 3);

    // An edit counts once the asset is enabled again, not before.
    package.m_levelObjects[2]->m_bHasHintReward = true;
    package.m_levelObjects[0].reset();
    EXPECT_EQ(package.GetNoOfHintsInContainer(), 3);
    package.OnEnable();
    EXPECT_EQ(package.GetNoOfHintsInContainer(), 3);
    package.m_levelObjects.clear();
    package.OnEnable();
    EXPECT_EQ(package.GetNoOfHintsInContainer(), 0);
}

TEST(LevelDataModel, ConstructorsStartWhereTheLoadersExpect)
{
    const LevelObject level;
    EXPECT_EQ(level.m_introducesRing, RingTypes::eRingTypeTotal);
    EXPECT_TRUE(level.m_tiles.empty() && level.m_connections.empty() && level.m_hints.empty());

    const SerializedTileGroup group(3, {12.5f, -40.0f}, 1.5f);
    EXPECT_EQ(group.m_nID, 3);
    EXPECT_EQ(group.m_centerPosition, (engine::Vec2{12.5f, -40.0f}));
    EXPECT_EQ(group.m_fStarScale, 1.5f);
    ASSERT_EQ(group.m_tileArray.size(), 4u);
    for (const SerializedTile& tile : group.m_tileArray)
        EXPECT_FALSE(tile.m_bExists);
    EXPECT_EQ(SerializedTileGroup().m_fStarScale, 1.0f);

    const SerializedTile tile(5, true, 90.0f, true, {10.0f, 190.0f});
    EXPECT_EQ(tile.m_type, 5);
    EXPECT_TRUE(tile.m_bExists);
    EXPECT_EQ(tile.m_fRotation, 90.0f);
    EXPECT_EQ(tile.m_bRotateClockWise, 1);
    EXPECT_EQ(tile.m_cuts, (std::vector<float>{10.0f, 190.0f}));

    const SerializedMove move(1, 2, 90.0f, 45.0f, VelquorUtils::UNINITIALIZED_FLOAT, true);
    EXPECT_EQ(move.m_nFormationIdx, 1);
    EXPECT_EQ(move.m_nRingIdx, 2);
    EXPECT_EQ(move.m_fStartRotation, 90.0f);
    EXPECT_EQ(move.m_fEndRotation, 45.0f);
    EXPECT_TRUE(move.m_bCounterClockwise);
    EXPECT_EQ(SerializedMove().m_fAlternativeEndRotation, VelquorUtils::UNINITIALIZED_FLOAT);

    // Both constructors leave the editor's bar angle unset.
    EXPECT_EQ(ConnectionElement().m_rotationZ, VelquorUtils::UNINITIALIZED_FLOAT);
    const ConnectionElement connection(0, 2, 135.0f);
    EXPECT_EQ(connection.m_startID, 0);
    EXPECT_EQ(connection.m_endID, 2);
    EXPECT_EQ(connection.m_rotationZ, VelquorUtils::UNINITIALIZED_FLOAT);
    EXPECT_EQ(VelquorUtils::UNINITIALIZED_FLOAT, -222222224.0f);
}
