#include "render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "art/PictureCatalogue.h"
#include "engine/LogCapture.h"

// The light the win draws most of must keep what SoftwareLight draws it from: one colour and its
// alpha (and, for the radial ones, their alpha along a radius), or it quietly goes back to SDL's
// slow blending. Only additive pictures of one colour qualify.
TEST(SpriteAtlas, KeepsTheLightSoftwareLightDraws)
{
    // A software renderer over a plain surface: no video driver (whose libraries keep memory the
    // leak checker would report) is needed to paint the atlas.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SpriteAtlas atlas(renderer, SDL_PIXELFORMAT_ARGB8888,
                          PictureCatalogue::Source(GameRingConfigContainer()), PictureCatalogue::Aliases());
        ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 0.25f));
        struct Case {
            std::string name;
            bool light;
            bool radial;
        };
        const Case cases[] = {
            {"ripple", true, true},
            {"star/glow", true, true},
            {"background/twinkle", true, false},
            {"ring/big/normal", false, false},
            {"star/lit", false, false},
        };
        for (const Case& c : cases) {
            const AtlasSprite& sprite = atlas.Find(c.name);
            EXPECT_EQ(!sprite.alphaPlane.empty(), c.light) << c.name;
            EXPECT_EQ(!sprite.profile.Empty(), c.radial) << c.name;
            if (c.light) {
                EXPECT_EQ(sprite.alphaPlane.size(), static_cast<std::size_t>(sprite.width) * sprite.height)
                    << c.name;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

namespace {

// A software renderer drawing into a surface (no video driver needed), and small pictures whose
// shaders count the pixels they paint, so a test sees what was painted when.
class SpriteAtlasPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    // A white square picture of `units` x `units` (so as many pixels a side at 1 pixel a unit).
    SpriteRecipe Picture(const std::string& name, float units, bool lazy, const std::string& group = {},
                         bool additive = false)
    {
        SpriteRecipe recipe;
        recipe.name = name;
        recipe.rectUnits = {units, units};
        recipe.layout.additive = additive;
        recipe.lazy = lazy;
        recipe.residentGroup = group;
        std::atomic<int>& painted = m_painted[name];
        recipe.shader = [&painted](engine::Vec2 p, float) {
            ++painted;
            return engine::Color{1.0f, 1.0f, 1.0f, p.x > 0.0f ? 1.0f : 0.5f};
        };
        return recipe;
    }
    SpriteAtlas MakeAtlas(std::vector<SpriteRecipe> recipes, std::vector<SpriteAlias> aliases = {})
    {
        return SpriteAtlas(
            m_renderer, SDL_PIXELFORMAT_ARGB8888, [recipes](engine::Vec2) { return recipes; },
            std::move(aliases));
    }
    int Painted(const std::string& name) { return m_painted[name].load(); }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::map<std::string, std::atomic<int>> m_painted; // pixels each shader was called for
};

constexpr std::size_t Bytes(int side)
{
    return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4u;
}

} // namespace

// Build paints only what is not lazy; the first Find paints a lazy picture (every pixel once) and
// later ones, through its name or an alias, get that same picture back.
TEST_F(SpriteAtlasPainting, PaintsALazyPictureOnceOnFirstUse)
{
    SpriteAtlas atlas =
        MakeAtlas({Picture("eager", 10, false), Picture("lazy", 20, true)}, {{"alias/", "lazy"}});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    EXPECT_EQ(Painted("eager"), 10 * 10);
    EXPECT_EQ(Painted("lazy"), 0);
    EXPECT_TRUE(atlas.Has("lazy"));
    EXPECT_TRUE(atlas.Has("alias/7"));
    EXPECT_EQ(Painted("lazy"), 0) << "Has must not paint";
    EXPECT_EQ(atlas.Count(), 2u);
    EXPECT_EQ(atlas.ResidentCount(), 1u);
    EXPECT_FALSE(atlas.IsResident("lazy"));
    EXPECT_EQ(atlas.TextureBytes(), Bytes(10));

    const AtlasSprite& lazy = atlas.Find("lazy");
    EXPECT_NE(lazy.texture, nullptr);
    EXPECT_EQ(lazy.width, 20);
    EXPECT_EQ(lazy.height, 20);
    EXPECT_EQ(Painted("lazy"), 20 * 20);
    EXPECT_TRUE(atlas.IsResident("lazy"));
    EXPECT_EQ(atlas.TextureBytes(), Bytes(10) + Bytes(20));

    EXPECT_EQ(&atlas.Find("lazy"), &lazy);
    EXPECT_EQ(&atlas.Find("alias/3"), &lazy);
    EXPECT_EQ(lazy.texture, atlas.Find("lazy").texture);
    EXPECT_EQ(Painted("lazy"), 20 * 20) << "asked again, painted again";
    EXPECT_EQ(Painted("eager"), 10 * 10);
}

// Pictures of one group take turns: each Find of a picture not in memory paints it and releases
// the group's other picture; pictures outside the group are not touched. A sprite handed out
// before its release reads as empty (no texture, no light) rather than dangling, keeps its size
// and layout, and is painted again when asked for again.
TEST_F(SpriteAtlasPainting, KeepsOnePictureOfAGroupInMemory)
{
    SpriteAtlas atlas =
        MakeAtlas({Picture("a", 8, true, "g", true), Picture("b", 16, true, "g"), Picture("c", 4, true, "g"),
                   Picture("free", 2, true), Picture("other", 6, true, "h")});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    EXPECT_EQ(atlas.ResidentCount(), 0u);
    EXPECT_EQ(atlas.TextureBytes(), 0u);

    const AtlasSprite& a = atlas.Find("a");
    ASSERT_NE(a.texture, nullptr);
    EXPECT_FALSE(a.alphaPlane.empty()) << "additive and of one colour: kept for SoftwareLight";
    atlas.Find("free");
    atlas.Find("other");

    struct Step {
        const char* find;
        std::vector<const char*> resident;
        std::size_t bytes;
    };
    const Step steps[] = {
        {"b", {"b", "free", "other"}, Bytes(16) + Bytes(2) + Bytes(6)},
        {"c", {"c", "free", "other"}, Bytes(4) + Bytes(2) + Bytes(6)},
        {"c", {"c", "free", "other"}, Bytes(4) + Bytes(2) + Bytes(6)},
        {"a", {"a", "free", "other"}, Bytes(8) + Bytes(2) + Bytes(6)},
        {"free", {"a", "free", "other"}, Bytes(8) + Bytes(2) + Bytes(6)},
        {"b", {"b", "free", "other"}, Bytes(16) + Bytes(2) + Bytes(6)},
    };
    for (const Step& step : steps) {
        atlas.Find(step.find);
        for (const char* name : {"a", "b", "c", "free", "other"}) {
            const bool expected =
                std::find_if(step.resident.begin(), step.resident.end(),
                             [&](const char* r) { return std::string(r) == name; }) != step.resident.end();
            EXPECT_EQ(atlas.IsResident(name), expected) << name << " after finding " << step.find;
        }
        EXPECT_EQ(atlas.ResidentCount(), step.resident.size()) << "after finding " << step.find;
        EXPECT_EQ(atlas.TextureBytes(), step.bytes) << "after finding " << step.find;
    }
    // a: painted, released by b, painted again, released by b again.
    EXPECT_EQ(Painted("a"), 2 * 8 * 8);
    EXPECT_EQ(Painted("b"), 2 * 16 * 16);
    EXPECT_EQ(Painted("c"), 4 * 4);
    EXPECT_EQ(Painted("free"), 2 * 2);
    EXPECT_EQ(a.texture, nullptr);
    EXPECT_TRUE(a.alphaPlane.empty());
    EXPECT_TRUE(a.profile.Empty());
    EXPECT_EQ(a.width, 8);
    EXPECT_TRUE(a.layout.additive);
    EXPECT_EQ(&atlas.Find("a"), &a);
    EXPECT_NE(a.texture, nullptr);
}

// Pictures of a group that are not lazy would release each other at once: Build paints the first
// of them and leaves the others to their first use.
TEST_F(SpriteAtlasPainting, PaintsOnlyTheFirstEagerPictureOfAGroup)
{
    SpriteAtlas atlas = MakeAtlas({Picture("lazy", 4, true, "g"), Picture("first", 4, false, "g"),
                                   Picture("second", 4, false, "g"), Picture("alone", 4, false)});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    EXPECT_FALSE(atlas.IsResident("lazy"));
    EXPECT_TRUE(atlas.IsResident("first"));
    EXPECT_FALSE(atlas.IsResident("second"));
    EXPECT_TRUE(atlas.IsResident("alone"));
    EXPECT_EQ(Painted("second"), 0);
    EXPECT_NE(atlas.Find("second").texture, nullptr);
    EXPECT_FALSE(atlas.IsResident("first"));
}

// A rebuild for a new scale forgets every lazy picture painted before; the next Find paints it
// at the new density.
TEST_F(SpriteAtlasPainting, RebuildPutsLazyPicturesBackToUnpainted)
{
    SpriteAtlas atlas = MakeAtlas({Picture("eager", 10, false), Picture("lazy", 10, true, "g")});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    EXPECT_EQ(atlas.Find("lazy").width, 10);
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 2.0f));
    EXPECT_FALSE(atlas.IsResident("lazy"));
    EXPECT_TRUE(atlas.Has("lazy"));
    EXPECT_EQ(Painted("lazy"), 10 * 10);
    EXPECT_EQ(Painted("eager"), 10 * 10 + 20 * 20);
    EXPECT_EQ(atlas.TextureBytes(), Bytes(20));

    const AtlasSprite& lazy = atlas.Find("lazy");
    EXPECT_EQ(lazy.width, 20);
    EXPECT_NE(lazy.texture, nullptr);
    EXPECT_EQ(Painted("lazy"), 10 * 10 + 20 * 20);
    EXPECT_EQ(atlas.TextureBytes(), 2 * Bytes(20));
}

// Names list every recipe, lazy ones too, in recipe order; a name asked for that no recipe has
// falls back without painting anything (there is no placeholder among these pictures).
TEST_F(SpriteAtlasPainting, ListsEveryNameAndFallsBackForUnknownOnes)
{
    SpriteAtlas atlas = MakeAtlas({Picture("z", 4, true), Picture("a", 4, false), Picture("m", 4, true)});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"z", "a", "m"}));
    ASSERT_NE(atlas.Recipe("m"), nullptr);
    EXPECT_TRUE(atlas.Recipe("m")->lazy);
    EXPECT_EQ(atlas.Recipe("nothing"), nullptr);
    EXPECT_FALSE(atlas.Has("nothing"));
    EXPECT_EQ(atlas.Find("nothing").texture, nullptr);
    EXPECT_EQ(atlas.ResidentCount(), 1u);
}

// A lazy picture nobody asked for over the idle frames leaves memory and comes back when asked
// for; one still in use, and what Build painted, stay.
TEST_F(SpriteAtlasPainting, ReleasesLazyPicturesLeftUnusedAndPaintsThemAgainWhenAsked)
{
    SpriteAtlas atlas =
        MakeAtlas({Picture("eager", 10, false), Picture("idle", 20, true), Picture("busy", 12, true)});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    atlas.Find("idle");
    atlas.Find("busy");
    ASSERT_EQ(atlas.TextureBytes(), Bytes(10) + Bytes(20) + Bytes(12));

    constexpr long long idleFrames = 5;
    for (int frame = 0; frame < idleFrames; ++frame) {
        atlas.Find("busy");
        atlas.EndFrame(idleFrames);
    }
    EXPECT_TRUE(atlas.IsResident("idle")) << "unused for exactly the idle frames: kept";
    atlas.Find("busy");
    atlas.EndFrame(idleFrames);
    EXPECT_FALSE(atlas.IsResident("idle"));
    EXPECT_TRUE(atlas.IsResident("busy"));
    EXPECT_TRUE(atlas.IsResident("eager"));
    EXPECT_EQ(atlas.TextureBytes(), Bytes(10) + Bytes(12));

    for (int frame = 0; frame < 3 * idleFrames; ++frame)
        atlas.EndFrame(idleFrames);
    EXPECT_TRUE(atlas.IsResident("eager")) << "Build's pictures are never released";
    EXPECT_FALSE(atlas.IsResident("busy"));

    const AtlasSprite& again = atlas.Find("idle");
    EXPECT_NE(again.texture, nullptr);
    EXPECT_EQ(Painted("idle"), 2 * 20 * 20);
}

// Pictures of a group shown one after another, however many frames apart, are fine; two shown in
// the same frame take turns on every draw, which is worth one warning.
TEST_F(SpriteAtlasPainting, WarnsOnceWhenTwoPicturesOfAGroupAreShownTogether)
{
    engine::LogCapture capture;
    SpriteAtlas atlas = MakeAtlas({Picture("bkg/a", 8, true, "bkg"), Picture("bkg/b", 8, true, "bkg")});
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    for (int level = 0; level < 6; ++level) {
        atlas.Find(level % 2 == 0 ? "bkg/a" : "bkg/b");
        atlas.EndFrame();
        atlas.EndFrame();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "one at a time, two frames each";

    for (int frame = 0; frame < 3; ++frame) {
        atlas.Find("bkg/a");
        atlas.Find("bkg/b");
        atlas.EndFrame();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "group 'bkg' are shown together"));
}

namespace {

// Reads a texture back by drawing it unblended into the renderer's surface (as much of it as fits).
std::vector<std::uint32_t> DrawnPixels(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture,
                                       int width, int height)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect rect{0, 0, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(texture, blend);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < std::min(height, surface->h); ++y)
        for (int x = 0; x < std::min(width, surface->w); ++x)
            pixels.push_back(static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
    return pixels;
}

} // namespace

// A level change shows the next picture of each group: PaintAhead paints it a slice at a time
// into its own texture, every pixel once, and Find hands it out without painting again, with the
// very pixels a picture painted on first use has. A picture left half done is finished by Find.
TEST_F(SpriteAtlasPainting, PaintsTheNextPictureOfAGroupAheadWithTheSamePixels)
{
    // Tall enough that a slice is a part of it.
    constexpr int kSide = 200;
    auto gradient = [this](const std::string& name, bool lazy, const std::string& group) {
        SpriteRecipe recipe = Picture(name, kSide, lazy, group);
        std::atomic<int>& painted = m_painted[name];
        recipe.shader = [&painted](engine::Vec2 p, float) {
            ++painted;
            return engine::Color{p.x / kSide + 0.5f, p.y / kSide + 0.5f, 0.5f, 1.0f};
        };
        return recipe;
    };
    struct Case {
        const char* what;
        double milliseconds; // spent once before the Find
        bool done;           // painted ahead whole by then
    };
    const Case cases[] = {{"a slice, finished by Find", 1e-9, false}, {"whole", 1e9, true}};
    for (const Case& c : cases) {
        m_painted.clear();
        SpriteAtlas reference = MakeAtlas({gradient("next", false, {})});
        ASSERT_TRUE(reference.Build({1080.0f, 1920.0f}, 1.0f));
        const AtlasSprite& expected = reference.Find("next");
        const std::vector<std::uint32_t> expectedPixels =
            DrawnPixels(m_renderer, m_surface, expected.texture, kSide, kSide);
        m_painted.clear();

        SpriteAtlas atlas = MakeAtlas({gradient("shown", false, "g"), gradient("next", true, "g"),
                                       gradient("last", true, "g"), gradient("alone", true, {})});
        ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
        EXPECT_TRUE(atlas.AheadNames().empty());
        EXPECT_EQ(atlas.PaintAhead(c.milliseconds), !c.done) << c.what;
        EXPECT_EQ(atlas.AheadNames(), std::vector<std::string>{"next"}) << c.what;
        EXPECT_EQ(atlas.IsPaintedAhead("next"), c.done) << c.what;
        EXPECT_GT(Painted("next"), 0) << c.what;
        EXPECT_EQ(Painted("next") == kSide * kSide, c.done) << c.what;
        EXPECT_FALSE(atlas.IsResident("next")) << c.what;
        EXPECT_EQ(Painted("last") + Painted("alone"), 0) << c.what << ": only the next of a group";

        const AtlasSprite& next = atlas.Find("next");
        ASSERT_NE(next.texture, nullptr) << c.what;
        EXPECT_EQ(Painted("next"), kSide * kSide) << c.what << ": every pixel once";
        EXPECT_FALSE(atlas.IsResident("shown")) << c.what;
        EXPECT_EQ(DrawnPixels(m_renderer, m_surface, next.texture, kSide, kSide), expectedPixels) << c.what;

        // Then the one after it, and round to the first.
        EXPECT_FALSE(atlas.PaintAhead(1e9)) << c.what;
        EXPECT_EQ(atlas.AheadNames(), std::vector<std::string>{"last"}) << c.what;
        EXPECT_EQ(Painted("last"), kSide * kSide) << c.what;
        EXPECT_NE(atlas.Find("last").texture, nullptr) << c.what;
        EXPECT_EQ(Painted("last"), kSide * kSide) << c.what << ": not painted again";
        atlas.PaintAhead(1e9);
        EXPECT_EQ(atlas.AheadNames(), std::vector<std::string>{"shown"}) << c.what;

        // A rebuild drops what was painted ahead.
        ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
        EXPECT_TRUE(atlas.AheadNames().empty()) << c.what;
    }
}
