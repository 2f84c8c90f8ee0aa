#include "render/SpriteArt.h"

#include <gtest/gtest.h>

#include <set>

#include "DemoBoardScene.h"
#include "core/ConfigJson.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

// Whether the atlas has a picture for `name` of its own (not the placeholder).
bool Painted(const std::string& name)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const SpriteRecipe& recipe : SpriteArt::Recipes({1080.0f, 1920.0f}))
            all.insert(recipe.name);
        return all;
    }();
    if (names.count(name) != 0) return true;
    for (const SpriteArt::Alias& alias : SpriteArt::Aliases())
        if (name.rfind(alias.prefix, 0) == 0 && names.count(alias.target) != 0) return true;
    return false;
}

void CollectSprites(const engine::GameObject& object, std::set<std::string>& out)
{
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->HasSprite())
        out.insert(image->GetSprite());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        CollectSprites(*object.GetChild(i), out);
}

} // namespace

// Every picture the configuration names (rings of every type and size in each look, hint rings,
// stars) must be painted, or the game shows placeholders.
TEST(SpriteArt, PaintsEveryPictureTheConfigurationNames)
{
    const GameRingConfigContainer config = ConfigJson::LoadRingConfig();
    std::set<std::string> names{config.m_starLitSprite, config.m_starUnlitSprite};
    for (const GameRingConfig& ring : config.m_ringConfigSprites) {
        names.insert(ring.m_lockedSkin);
        names.insert(ring.m_litSkin);
    }
    for (const std::string& hint : config.m_hintSprites)
        names.insert(hint);
    for (const std::string& name : names)
        EXPECT_TRUE(Painted(name)) << name;
}

// Every picture on a played board (its templates, hidden ones included, and the demo scene around
// it) must be painted too.
TEST(SpriteArt, PaintsEveryPictureOnTheBoard)
{
    engine::Runtime rt;
    DemoBoardScene::Register(rt.GetWorld(), 1);
    rt.GetWorld().Scenes().LoadScene(DemoBoardScene::c_nBuildIndex);
    rt.Advance(1.0f);
    std::set<std::string> names;
    for (const auto& root : rt.GetWorld().Roots())
        CollectSprites(*root, names);
    EXPECT_GE(names.size(), 8u) << "the board did not come up";
    for (const std::string& name : names)
        EXPECT_TRUE(Painted(name)) << name;
}

// A ring picture fills its slot: its band's outer edge sits just inside the rectangle and its
// texture covers the whole rectangle, so presses (by radius) and pixels agree.
TEST(SpriteArt, RingPicturesFillTheirSlots)
{
    for (const SpriteRecipe& recipe : SpriteArt::Recipes({1080.0f, 1920.0f})) {
        if (recipe.name.rfind("ring/", 0) != 0) continue;
        const float radius = recipe.rectUnits.x * 0.5f;
        EXPECT_GE(recipe.layout.extent.x, 1.0f) << recipe.name;
        EXPECT_NEAR(SpriteArt::RingOuterEdge(radius), radius, 3.0f) << recipe.name;
        // Opaque on the band's middle, clear at the centre.
        const float middle = SpriteArt::RingOuterEdge(radius) - SpriteArt::kRingThickness * 0.5f;
        EXPECT_GT(recipe.shader({0.0f, middle}, 1.0f).a, 0.9f) << recipe.name;
        EXPECT_LT(recipe.shader({0.0f, 0.0f}, 1.0f).a, 0.01f) << recipe.name;
    }
}
