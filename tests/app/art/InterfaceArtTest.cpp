#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/IconArt.h"
#include "art/PictureCatalogue.h"

// The pictures of the screens (buttons, icons, windows, logo, menus, puzzle, consent), as the
// catalogue names them.

namespace {

const engine::Vec2 kCanvas{1080.0f, 1920.0f};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// "package/ring" (and its aliases) is the board art's thin ring, painted at start-up with the rings,
// not a picture of the screens.
bool HasPrefixOfThisSet(const std::string& name)
{
    if (StartsWith(name, "package/ring") && !StartsWith(name, "package/ring/fill")) return false;
    for (const char* prefix : {"icon/", "ui/", "level/", "package/", "puzzle/", "consent/"})
        if (StartsWith(name, prefix)) return true;
    return false;
}

const std::vector<SpriteRecipe>& Recipes()
{
    static const std::vector<SpriteRecipe> recipes = [] {
        std::vector<SpriteRecipe> screens;
        for (SpriteRecipe& recipe : PictureCatalogue::Recipes({kCanvas, GameRingConfigContainer()}))
            if (HasPrefixOfThisSet(recipe.name)) screens.push_back(std::move(recipe));
        return screens;
    }();
    return recipes;
}

const SpriteRecipe* FindRecipe(const std::string& name)
{
    for (const SpriteRecipe& recipe : Recipes())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

engine::Vec2 DrawnSize(const SpriteRecipe& recipe)
{
    return recipe.rectUnits.Scaled(recipe.layout.extent);
}

// Calls `visit` with the centre of every cell of an n x n grid over the drawn picture, as the atlas
// would for a texture of n x n pixels.
void ForEachPixel(const SpriteRecipe& recipe, int n,
                  const std::function<void(engine::Vec2 p, float unitsPerPixel, int x, int y)>& visit)
{
    const engine::Vec2 drawn = DrawnSize(recipe);
    const float unitsPerPixel = std::max(drawn.x, drawn.y) / static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const engine::Vec2 p{((static_cast<float>(x) + 0.5f) / static_cast<float>(n) - 0.5f) * drawn.x,
                                 ((static_cast<float>(y) + 0.5f) / static_cast<float>(n) - 0.5f) * drawn.y};
            visit(p, unitsPerPixel, x, y);
        }
}

bool InUnitRange(float v)
{
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

} // namespace

// Two pictures of one name would silently shadow each other in the atlas, here or against a
// picture of the other sets. Every picture of the screens is painted on first use.
TEST(InterfaceArt, NamesAreUniqueAndLazy)
{
    std::set<std::string> names;
    for (const SpriteRecipe& recipe : Recipes()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << "twice: " << recipe.name;
        EXPECT_TRUE(recipe.lazy) << recipe.name;
        EXPECT_TRUE(static_cast<bool>(recipe.shader)) << recipe.name;
        EXPECT_GT(recipe.rectUnits.x, 0.0f) << recipe.name;
        EXPECT_GT(recipe.rectUnits.y, 0.0f) << recipe.name;
    }
    EXPECT_GE(names.size(), 50u) << "the screens' pictures went missing from the catalogue";
    std::map<std::string, int> all;
    for (const PictureCatalogue::Entry& entry : PictureCatalogue::Entries())
        ++all[std::string(entry.name)];
    for (const std::string& name : names)
        EXPECT_EQ(all[name], 1) << name;
}

// The names the screens ask for resolve to a picture of this set, directly or through an alias.
TEST(InterfaceArt, PaintsEveryNameTheScreensUse)
{
    std::vector<SpriteAlias> aliases;
    for (const SpriteAlias& alias : PictureCatalogue::Aliases())
        if (HasPrefixOfThisSet(alias.prefix)) aliases.push_back(alias);
    auto painted = [&](const std::string& name) {
        if (FindRecipe(name)) return true;
        for (const SpriteAlias& alias : aliases)
            if (StartsWith(name, alias.prefix) && FindRecipe(alias.target)) return true;
        return false;
    };
    const char* names[] = {"ui/button/round",
                           "ui/button/round/glow",
                           "ui/button/pill",
                           "ui/button/pill/outline",
                           "icon/play",
                           "icon/restart",
                           "icon/hint",
                           "icon/next",
                           "icon/menu",
                           "icon/close",
                           "icon/back",
                           "icon/sound_on",
                           "icon/sound_music_only",
                           "icon/sound_off",
                           "icon/rate",
                           "icon/share",
                           "icon/leaderboard",
                           "icon/games_service",
                           "icon/social_a",
                           "icon/social_b",
                           "icon/video",
                           "icon/lock",
                           "icon/tick",
                           "icon/info",
                           "icon/settings",
                           "ui/window/panel",
                           "ui/window/title_bar",
                           "ui/overlay",
                           "ui/spinner",
                           "ui/tooltip",
                           "ui/end_screen/banner",
                           "ui/logo",
                           "level/button/solved",
                           "level/button/current",
                           "level/button/current/pulse",
                           "level/button/locked",
                           "package/ring/fill",
                           "package/star",
                           "package/connection",
                           "package/play",
                           "ui/point/page",
                           "ui/point/page/selected",
                           "ui/point/difficulty",
                           "ui/point/difficulty/filled",
                           "puzzle/figure/frame",
                           "puzzle/cut",
                           "puzzle/success",
                           "puzzle/variant_button",
                           "consent/panel",
                           "consent/accept_particle"};
    for (const char* name : names)
        EXPECT_TRUE(painted(name)) << name;
    EXPECT_GE(aliases.size(), 3u) << "the consent screen's aliases went missing";
    for (const SpriteAlias& alias : aliases) {
        EXPECT_TRUE(HasPrefixOfThisSet(alias.prefix)) << alias.prefix;
        EXPECT_NE(FindRecipe(alias.target), nullptr) << alias.prefix << " -> " << alias.target;
    }
}

// A NaN or a channel outside [0, 1] turns into garbage bytes in the texture; check every picture at
// a coarse and at a fine pixel size (a phone's screen and a desktop's at 1:1).
TEST(InterfaceArt, ShadersGiveFiniteColoursInRange)
{
    for (const SpriteRecipe& recipe : Recipes())
        for (int n : {23, 96}) {
            int bad = 0;
            ForEachPixel(recipe, n, [&](engine::Vec2 p, float, int, int) {
                for (float unitsPerPixel : {0.25f, DrawnSize(recipe).x / static_cast<float>(n)}) {
                    const engine::Color c = recipe.shader(p, unitsPerPixel);
                    if (!InUnitRange(c.r) || !InUnitRange(c.g) || !InUnitRange(c.b) || !InUnitRange(c.a)) {
                        if (bad++ == 0)
                            ADD_FAILURE() << recipe.name << " at (" << p.x << ", " << p.y << "): " << c.r
                                          << " " << c.g << " " << c.b << " " << c.a;
                    }
                }
            });
        }
}

// A picture with nothing in it draws nothing, which no one notices until a screen looks empty.
TEST(InterfaceArt, NoPictureIsEmpty)
{
    for (const SpriteRecipe& recipe : Recipes()) {
        float most = 0.0f;
        ForEachPixel(recipe, 128, [&](engine::Vec2 p, float px, int, int) {
            most = std::max(most, recipe.shader(p, px).a);
        });
        EXPECT_GT(most, 0.6f) << recipe.name;
    }
}

// An icon is drawn in the middle of a round button; one whose weight sits off-centre looks lopsided
// there (and wobbles when the button spins).
TEST(InterfaceArt, IconsAreCentredByWeight)
{
    int icons = 0;
    for (const SpriteRecipe& recipe : Recipes()) {
        if (!StartsWith(recipe.name, "icon/")) continue;
        ++icons;
        double sumX = 0.0;
        double sumY = 0.0;
        double mass = 0.0;
        ForEachPixel(recipe, 96, [&](engine::Vec2 p, float px, int, int) {
            const double a = recipe.shader(p, px).a;
            sumX += a * p.x;
            sumY += a * p.y;
            mass += a;
        });
        ASSERT_GT(mass, 0.0) << recipe.name;
        const float tolerance = 0.05f * recipe.rectUnits.x;
        EXPECT_NEAR(sumX / mass, 0.0, tolerance) << recipe.name << " leans sideways";
        EXPECT_NEAR(sumY / mass, 0.0, tolerance) << recipe.name << " leans up or down";
        // A glyph, not a filled square: well under half the square is covered.
        EXPECT_LT(mass / (96.0 * 96.0), 0.5) << recipe.name;
    }
    EXPECT_GE(icons, 20);
}

// A glow that still shows at the texture's edge ends in a visible straight cut. Only pictures made to
// meet their neighbours edge to edge may be opaque there.
TEST(InterfaceArt, PicturesFadeOutBeforeTheirTextureEdge)
{
    struct OpenEdges {
        bool sides;
        bool topAndBottom;
    };
    const std::map<std::string, OpenEdges> flush{
        {"ui/overlay", {true, true}},           // a plain square stretched over the screen
        {"ui/window/title_bar", {true, true}},  // lies flush with the panel's top
        {"package/connection", {true, false}}}; // stretched from its star to the centre
    constexpr int n = 96;
    for (const SpriteRecipe& recipe : Recipes()) {
        const auto open = flush.find(recipe.name);
        float worst = 0.0f;
        ForEachPixel(recipe, n, [&](engine::Vec2 p, float px, int x, int y) {
            const bool side = x == 0 || x == n - 1;
            const bool topOrBottom = y == 0 || y == n - 1;
            if (!side && !topOrBottom) return;
            if (open != flush.end() &&
                ((side && open->second.sides) || (topOrBottom && open->second.topAndBottom)))
                return;
            worst = std::max(worst, recipe.shader(p, px).a);
        });
        EXPECT_LT(worst, 0.06f) << recipe.name;
    }
}

// An annulus picture is drawn only between its inner and outer radius; paint outside that band
// would be cut off on screen.
TEST(InterfaceArt, AnnulusPicturesKeepInsideTheirBand)
{
    int annuli = 0;
    for (const SpriteRecipe& recipe : Recipes()) {
        if (recipe.layout.mesh != SpriteLayout::Mesh::Annulus) continue;
        ++annuli;
        const float half = DrawnSize(recipe).x * 0.5f;
        const float inner = recipe.layout.innerRadius * half;
        const float outer = recipe.layout.outerRadius * half;
        float worst = 0.0f;
        ForEachPixel(recipe, 160, [&](engine::Vec2 p, float px, int, int) {
            const float r = p.Length();
            if (r < inner - px || r > outer + px) worst = std::max(worst, recipe.shader(p, px).a);
        });
        EXPECT_LT(worst, 0.02f) << recipe.name;
    }
    EXPECT_GE(annuli, 1);
}

// Each icon is its own glyph: two icons painting the same shape (an entry of the catalogue pointing
// at the wrong glyph, or a glyph that fell back to the play sign) would put the wrong sign on a
// button.
TEST(InterfaceArt, EveryIconIsItsOwnGlyph)
{
    std::map<std::vector<int>, std::string> seen;
    int icons = 0;
    for (const SpriteRecipe& recipe : Recipes()) {
        if (!StartsWith(recipe.name, "icon/")) continue;
        ++icons;
        std::vector<int> coverage;
        ForEachPixel(recipe, 32, [&](engine::Vec2 p, float px, int, int) {
            coverage.push_back(static_cast<int>(std::lround(recipe.shader(p, px).a * 16.0f)));
        });
        const auto [where, fresh] = seen.emplace(coverage, recipe.name);
        EXPECT_TRUE(fresh) << recipe.name << " paints the same glyph as " << where->second;
    }
    EXPECT_EQ(icons, static_cast<int>(IconArt::Glyph::Count));
}
