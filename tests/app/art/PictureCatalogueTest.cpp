#include "art/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DemoBoardScene.h"
#include "ambience/EnvironmentConfig.h"
#include "ambience/EnvironmentConfigJson.h"
#include "core/ConfigJson.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

const engine::Vec2 kCanvas{1080.0f, 1920.0f};

void CollectSprites(const engine::GameObject& object, std::set<std::string>& out)
{
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->HasSprite())
        out.insert(image->GetSprite());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        CollectSprites(*object.GetChild(i), out);
}

void ExpectKnown(const std::set<std::string>& names, const char* where)
{
    for (const std::string& name : names)
        EXPECT_TRUE(PictureCatalogue::Knows(name)) << name << " (" << where << ") has no picture";
}

// The pictures the ring configuration names: rings of every type and size in each look, hint
// rings, stars.
std::set<std::string> RingConfigurationNames(const GameRingConfigContainer& config)
{
    std::set<std::string> names{config.m_starLitSprite, config.m_starUnlitSprite};
    for (const GameRingConfig& ring : config.m_ringConfigSprites) {
        names.insert(ring.m_lockedSkin);
        names.insert(ring.m_litSkin);
    }
    for (const std::string& hint : config.m_hintSprites)
        names.insert(hint);
    return names;
}

std::set<std::string> EnvironmentNames(const EnvironmentConfig& config)
{
    std::set<std::string> names;
    for (const BackgroundConfig& background : config.m_backgrounds)
        for (const std::string* name :
             {&background.m_background, &background.m_saturn, &background.m_moon, &background.m_jupiter,
              &background.m_bigPlanet, &background.m_meteorite, &background.m_ufo})
            names.insert(*name);
    return names;
}

// The glow colour a ring glow recipe paints: its halo just outside the band is the colour itself.
engine::Color HaloColour(const SpriteRecipe& recipe)
{
    const float radius = recipe.rectUnits.x * 0.5f;
    return recipe.shader({0.0f, radius + 2.0f}, 1.0f);
}

const SpriteRecipe* Find(const std::vector<SpriteRecipe>& recipes, const std::string& name)
{
    for (const SpriteRecipe& recipe : recipes)
        if (recipe.name == name) return &recipe;
    return nullptr;
}

} // namespace

// Two entries of one name would shadow each other in the atlas; an alias must lead to a picture;
// every recipe comes out under its entry's name, with a shader to paint it.
TEST(PictureCatalogue, EveryNameIsListedOnceWithARecipe)
{
    std::set<std::string> names;
    for (const PictureCatalogue::Entry& entry : PictureCatalogue::Entries()) {
        EXPECT_FALSE(entry.name.empty());
        EXPECT_TRUE(names.insert(std::string(entry.name)).second) << "twice: " << entry.name;
    }
    EXPECT_EQ(names.size(), 147u) << "a picture was added or lost: say so here";
    for (const SpriteAlias& alias : PictureCatalogue::Aliases()) {
        EXPECT_EQ(names.count(alias.prefix), 0u) << "an alias hides the picture " << alias.prefix;
        EXPECT_EQ(names.count(alias.target), 1u) << alias.prefix << " -> " << alias.target;
    }
    const std::vector<SpriteRecipe> recipes = PictureCatalogue::Recipes({kCanvas, GameRingConfigContainer()});
    ASSERT_EQ(recipes.size(), PictureCatalogue::Entries().size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        EXPECT_EQ(recipes[i].name, PictureCatalogue::Entries()[i].name);
        EXPECT_TRUE(static_cast<bool>(recipes[i].shader)) << recipes[i].name;
    }
}

// The names the back end itself asks for (an unknown name's stand-in, a sprite-less ellipse) are
// pictures of the catalogue; an unknown name is not, and an alias resolves only to its own prefix.
TEST(PictureCatalogue, KnowsTheBackEndsNamesAndNothingElse)
{
    EXPECT_TRUE(PictureCatalogue::Knows(SpriteAtlas::c_strPlaceholder));
    EXPECT_TRUE(PictureCatalogue::Knows(SpriteAtlas::c_strEllipse));
    EXPECT_TRUE(PictureCatalogue::Knows("hint/ring/3"));
    EXPECT_TRUE(PictureCatalogue::Knows("consent/button/accept"));
    EXPECT_FALSE(PictureCatalogue::Knows("hint/rin"));
    EXPECT_FALSE(PictureCatalogue::Knows("ring/huge/normal"));
    EXPECT_FALSE(PictureCatalogue::Knows(""));
}

// Every picture the configuration assets name (the shipped files and the built-in defaults) must
// be in the catalogue, or the game shows placeholders.
TEST(PictureCatalogue, HasEveryPictureTheConfigurationNames)
{
    ExpectKnown(RingConfigurationNames(ConfigJson::LoadRingConfig()), "ring_config.json");
    ExpectKnown(RingConfigurationNames(GameRingConfigContainer()), "the built-in ring look-up");
    ExpectKnown(EnvironmentNames(EnvironmentConfigJson::Load()), "environment_config.json");
    ExpectKnown(EnvironmentNames(EnvironmentConfig::BuiltIn()), "the built-in backdrop");
}

// Every picture on played boards (their templates, hidden ones included, and the demo scene around
// them): a small level and the level with the most formations.
TEST(PictureCatalogue, HasEveryPictureOnTheBoard)
{
    for (int startLevel : {1, 206}) {
        engine::Runtime rt;
        DemoBoardScene::Register(rt.GetWorld(), startLevel);
        rt.GetWorld().Scenes().LoadScene(DemoBoardScene::c_nBuildIndex);
        rt.Advance(1.0f);
        std::set<std::string> names;
        for (const auto& root : rt.GetWorld().Roots())
            CollectSprites(*root, names);
        EXPECT_GE(names.size(), 8u) << "the board of level " << startLevel << " did not come up";
        ExpectKnown(names, "on the board");
    }
}

// The names the scene templates set as literals (a picture shown only on some screen would not be
// on the board above).
TEST(PictureCatalogue, HasEveryPictureTheSceneTemplatesName)
{
    const std::filesystem::path scenes = std::filesystem::path(ORBITRA_SOURCE_DIR) / "src" / "scenes";
    ASSERT_TRUE(std::filesystem::is_directory(scenes)) << scenes;
    // A quoted lower-case path of two parts or more: "star/glow", "connection/bar".
    const std::regex picture("\"([a-z_]+(/[a-z_0-9]+)+)\"");
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(scenes)) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), picture);
             it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    EXPECT_GE(names.size(), 4u) << "the scan found too little to be looking at the templates";
    ExpectKnown(names, "src/scenes");
}

// The glow of each ring type is painted in the colour the ring configuration gives that type, the
// colour the board tints its rings with; change the configuration and the pictures follow. Without
// the file the built-in colours are the shipped ones.
TEST(PictureCatalogue, RingGlowsTakeTheirColoursFromTheRingConfiguration)
{
    const GameRingConfigContainer shipped = ConfigJson::LoadRingConfig();
    GameRingConfigContainer changed = shipped;
    changed.m_ringColor[2] = {0.1f, 0.2f, 0.9f, 1.0f};
    changed.m_ringColor[6] = {0.9f, 0.1f, 0.5f, 1.0f};
    GameRingConfigContainer fallback;
    {
        engine::LogCapture capture;
        fallback = ConfigJson::LoadRingConfig("config/no_such_ring_config.json");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no_such_ring_config.json"));
    }
    EXPECT_EQ(fallback.m_ringColor, shipped.m_ringColor);
    const std::array<const GameRingConfigContainer*, 3> configs{&shipped, &changed, &fallback};
    for (const GameRingConfigContainer* config : configs) {
        const std::vector<SpriteRecipe> recipes = PictureCatalogue::Recipes({kCanvas, *config});
        for (int type = 0; type < GameRingConfigContainer::c_nNoOfTypes; ++type)
            for (int size = 0; size < GameRingConfigContainer::c_nNoOfSizes; ++size) {
                const auto t = static_cast<RingTypes::eRingTypes>(type);
                const GameRingConfig* ring =
                    config->GetConfigForRing(t, static_cast<RingTypes::eRingSize>(size));
                ASSERT_NE(ring, nullptr);
                const SpriteRecipe* glow = Find(recipes, ring->m_litSkin);
                ASSERT_NE(glow, nullptr) << ring->m_litSkin;
                const engine::Color want = config->GetColorForRing(t);
                const engine::Color got = HaloColour(*glow);
                EXPECT_GT(got.a, 0.1f) << ring->m_litSkin;
                EXPECT_NEAR(got.r, want.r, 1e-4f) << ring->m_litSkin << " of type " << type;
                EXPECT_NEAR(got.g, want.g, 1e-4f) << ring->m_litSkin << " of type " << type;
                EXPECT_NEAR(got.b, want.b, 1e-4f) << ring->m_litSkin << " of type " << type;
            }
    }
}

// The game's atlas is the catalogue: every picture, in its order, and its aliases.
TEST(PictureCatalogue, TheGamesAtlasIsBuiltFromIt)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SpriteAtlas atlas(renderer, SDL_PIXELFORMAT_ARGB8888,
                          PictureCatalogue::Source(GameRingConfigContainer()), PictureCatalogue::Aliases());
        EXPECT_TRUE(atlas.Build(kCanvas, 0.1f));
        std::vector<std::string> expected;
        for (const PictureCatalogue::Entry& entry : PictureCatalogue::Entries())
            expected.emplace_back(entry.name);
        EXPECT_EQ(atlas.Names(), expected);
        EXPECT_TRUE(atlas.Has("hint/ring/5"));
        EXPECT_TRUE(atlas.Has("consent/panel"));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
