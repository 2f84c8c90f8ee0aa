#include "art/BoardArt.h"

#include <gtest/gtest.h>

#include "art/PictureCatalogue.h"
#include "scenes/BoardTemplates.h"

// A ring picture fills its slot: its band's outer edge sits just inside the rectangle and its
// texture covers the whole rectangle, so presses (by radius) and pixels agree.
TEST(BoardArt, RingPicturesFillTheirSlots)
{
    int rings = 0;
    for (const SpriteRecipe& recipe :
         PictureCatalogue::Recipes({{1080.0f, 1920.0f}, GameRingConfigContainer()})) {
        if (recipe.name.rfind("ring/", 0) != 0) continue;
        ++rings;
        const float radius = recipe.rectUnits.x * 0.5f;
        EXPECT_GE(recipe.layout.extent.x, 1.0f) << recipe.name;
        EXPECT_NEAR(BoardArt::RingOuterEdge(radius), radius, 3.0f) << recipe.name;
        // Opaque on the band's middle, clear at the centre.
        const float middle = BoardArt::RingOuterEdge(radius) - BoardArt::kRingThickness * 0.5f;
        EXPECT_GT(recipe.shader({0.0f, middle}, 1.0f).a, 0.9f) << recipe.name;
        EXPECT_LT(recipe.shader({0.0f, 0.0f}, 1.0f).a, 0.01f) << recipe.name;
    }
    EXPECT_EQ(rings, 4 * (3 + GameRingConfigContainer::c_nNoOfTypes));
}

// Each ring size is painted for the slot of the formation template it is shown in, so a ring's
// picture and its pick radius agree.
TEST(BoardArt, RingRadiiAreTheTemplatesSlots)
{
    for (std::size_t slot = 0; slot < c_fSlotRadii.size(); ++slot) {
        const RingTypes::eRingSize size = c_eSlotSizes[slot];
        const float radius = c_fSlotRadii[slot];
        EXPECT_EQ(BoardArt::RingRadius(size), radius) << "slot " << slot;
        EXPECT_EQ(BoardArt::Ring(size, BoardArt::RingLook::Normal).rectUnits.x, 2.0f * radius)
            << "slot " << slot;
        EXPECT_EQ(BoardArt::TypeGlowRing(size, {1.0f, 0.0f, 0.0f, 1.0f}).rectUnits.x, 2.0f * radius)
            << "slot " << slot;
    }
}
