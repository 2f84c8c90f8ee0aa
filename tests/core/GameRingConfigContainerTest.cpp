/*
 * Checks the look-ups that turn a ring type, and for sprites also a size, into an entry of the
 * container's lists, and that a type or size past the real ones gets an empty answer and not
 * another ring's data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "core/GameRingConfigContainer.h"

using RT = RingTypes;

TEST(GameRingConfigContainer, ConfigIndexListsEachTypeFromBigToMicro)
{
    GameRingConfigContainer config;
    // Each entry carries its own index as text, so a wrong look-up shows which entry it hit.
    for (int i = 0; i < GameRingConfigContainer::c_nNoOfConfigs; ++i)
        config.m_ringConfigSprites[static_cast<std::size_t>(i)].m_lockedSkin = "entry " + std::to_string(i);

    struct Case {
        RT::eRingTypes type;
        RT::eRingSize size;
        int index;
    };
    // The index is type times 4 plus size: eRingRotateFormationSame is type 3 and eRingSmall is
    // size 2, so 3 x 4 + 2 = 14, and the last entry is 6 x 4 + 3 = 27.
    for (const Case& c : {Case{RT::eRingRotateTypeSame, RT::eRingBig, 0},
                          {RT::eRingRotateTypeSame, RT::eRingMicro, 3},
                          {RT::eRingRotateFormationOpposite, RT::eRingBig, 4},
                          {RT::eRingRotateFormationSame, RT::eRingSmall, 14},
                          {RT::eRingRotateAllSameButType, RT::eRingMicro, 27}}) {
        const GameRingConfig* entry = config.GetConfigForRing(c.type, c.size);
        ASSERT_NE(entry, nullptr) << int(c.type) << "/" << int(c.size);
        EXPECT_EQ(entry->m_lockedSkin, "entry " + std::to_string(c.index));
    }

    // Not a real type or size: none, never a neighbour's entry.
    EXPECT_EQ(config.GetConfigForRing(RT::eRingTypeTotal, RT::eRingBig), nullptr);
    // One size past eRingMicro for type 0 would compute entry 4, which is the big ring of type 1,
    // so the size needs a check of its own besides the end of the list.
    EXPECT_EQ(config.GetConfigForRing(RT::eRingRotateTypeSame, RT::eRingSizeTotal), nullptr);
    EXPECT_EQ(config.GetConfigForRing(RT::eRingRotateFormationOpposite, RT::eRingSizeTotal), nullptr);
    EXPECT_EQ(config.GetConfigForRing(static_cast<RT::eRingTypes>(255), RT::eRingMicro), nullptr);
}

TEST(GameRingConfigContainer, PerTypeLookUpsAnswerSafelyForNoType)
{
    const GameRingConfigContainer config;
    EXPECT_EQ(config.GetHintRing(RT::eRingRotateFormationSame), "hint/ring/3");
    EXPECT_EQ(config.GetDescription(RT::eRingRotateAllSameButType), "RING_TYPE_6_DESC");
    EXPECT_EQ(config.GetColorForRing(RT::eRingRotateFormationDifferent), config.m_ringColor[4]);
    EXPECT_EQ(config.GetHintRing(RT::eRingTypeTotal), "");
    EXPECT_EQ(config.GetDescription(RT::eRingTypeTotal), "");
    EXPECT_EQ(config.GetColorForRing(RT::eRingTypeTotal), engine::Color{});
}

TEST(GameRingConfigContainer, ShippedTypeColoursAreDistinct)
{
    const GameRingConfigContainer config;
    std::set<std::tuple<float, float, float>> colours;
    for (const engine::Color& c : config.m_ringColor)
        colours.insert({c.r, c.g, c.b});
    // The set drops repeats, so 7 entries remain only if no two types share a colour; alpha is not
    // compared.
    EXPECT_EQ(colours.size(), 7u);
    EXPECT_EQ(config.m_fGreenRingInfluenceRatio, 0.5f);
}
