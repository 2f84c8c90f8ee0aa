#include "DemoBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// An object's rectangle in canvas units, as an axis-aligned box around its turned corners.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const
    {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box BoxOf(const engine::GameObject& object)
{
    const engine::Affine2 toWorld = object.Transform().LocalToWorld();
    const engine::Vec2 min = object.Transform().GetRectMin();
    const engine::Vec2 size = object.Transform().GetSize();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner :
         {min, min + engine::Vec2{size.x, 0.0f}, min + engine::Vec2{0.0f, size.y}, min + size}) {
        const engine::Vec2 p = toWorld.Apply(corner);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

} // namespace

// The stars are drawn after the planets (so the renderer can keep the background and planets as
// one unchanging picture), so no star may stand on a planet, or it would show in front of it: on
// every layout, each star is clear of every planet or hidden, and most stay in the sky.
TEST(DemoBackdrop, KeepsEveryStarOffThePlanetsOnEveryLayout)
{
    engine::World world;
    world.SetCanvas({1080.0f, 1920.0f}, 0.5f);
    DemoBackdrop& backdrop = DemoBackdrop::Build(world);
    const engine::GameObject& root = backdrop.GetGameObject();
    for (int level = 0; level < 12; ++level) {
        backdrop.OnGoToNextLevel(level);
        SCOPED_TRACE("layout " + std::to_string(backdrop.GetLayoutIndex()));
        std::vector<Box> planets;
        int stars = 0;
        int shown = 0;
        bool starSeen = false;
        for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
            const engine::GameObject& child = *root.GetChild(i);
            if (child.GetName() != "Twinkle") {
                EXPECT_FALSE(starSeen) << child.GetName() << " comes after a star";
                if (child.IsActiveSelf()) planets.push_back(BoxOf(child));
                continue;
            }
            starSeen = true;
            ++stars;
            if (!child.IsActiveSelf()) continue;
            ++shown;
            const Box star = BoxOf(child);
            for (const Box& planet : planets)
                EXPECT_FALSE(star.Overlaps(planet)) << "a star at " << star.left << "," << star.bottom;
        }
        EXPECT_EQ(planets.size(), 4u);
        EXPECT_GE(shown, stars * 2 / 3);
    }
}
