#include "render/BackdropCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;

// A backdrop like the game's, in an offscreen window with SDL's software renderer: an opaque
// background over the whole canvas, two planets and a twinkling star, then a board root on top.
// Every frame is drawn twice, by a renderer that keeps its backdrop from frame to frame and by a
// fresh one that cannot, and the two must agree in every pixel.
class BackdropCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("backdrop", 0, 0, kWidth, kHeight, 0);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        m_atlas.emplace(m_renderer, SDL_GetWindowPixelFormat(m_window),
                        [this](engine::Vec2) { return Recipes(); });
        ASSERT_TRUE(m_atlas->Build({kWidth, kHeight}, 1.0f));
        m_text.emplace(m_renderer);
        m_cached.emplace(m_renderer, *m_atlas, *m_text);

        m_world.SetCanvas({kWidth, kHeight}, 1.0f);
        engine::GameObject& root = m_world.CreateObject("Backdrop");
        root.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        root.Transform().SetSizeDelta({0.0f, 0.0f});
        m_background = &root.AddComponent<engine::Image>("bg/a");
        m_planet = &Place(m_world.CreateObject("Planet", &root), "planet", {60.0f, 250.0f}, 70.0f);
        m_moon = &Place(m_world.CreateObject("Moon", &root), "planet", {130.0f, 80.0f}, 40.0f);
        m_twinkle = &Place(m_world.CreateObject("Twinkle", &root), "twinkle", {140.0f, 200.0f}, 20.0f);
        engine::GameObject& board = m_world.CreateObject("Board");
        Place(board, "planet", {90.0f, 160.0f}, 50.0f).SetColor({0.3f, 0.9f, 0.5f, 0.8f});
    }
    void TearDown() override
    {
        m_cached.reset();
        m_text.reset();
        m_atlas.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::vector<SpriteRecipe> Recipes() const
    {
        auto picture = [](std::string name, float size, SpriteLayout layout, auto shader) {
            SpriteRecipe recipe;
            recipe.name = std::move(name);
            recipe.rectUnits = {size, size};
            recipe.layout = layout;
            recipe.shader = shader;
            return recipe;
        };
        SpriteLayout opaque;
        opaque.opaque = true;
        SpriteLayout additive;
        additive.additive = true;
        const float shade = m_fShade;
        std::vector<SpriteRecipe> recipes;
        for (int i = 0; i < 2; ++i)
            recipes.push_back(picture(
                "bg/" + std::string(1, static_cast<char>('a' + i)), kHeight, opaque,
                [i, shade](engine::Vec2 p, float) {
                    return engine::Color{0.1f + 0.3f * i, shade + 0.001f * p.x, 0.3f + 0.001f * p.y, 1.0f};
                }));
        recipes.push_back(picture("planet", 64.0f, SpriteLayout{}, [shade](engine::Vec2 p, float) {
            const float r = p.Length() / 32.0f;
            return engine::Color{0.9f, shade, 0.4f + 0.5f * r, r < 1.0f ? 1.0f - r * r : 0.0f};
        }));
        recipes.push_back(picture("twinkle", 16.0f, additive, [](engine::Vec2 p, float) {
            return engine::Color{0.9f, 0.95f, 1.0f, std::exp(-p.Dot(p) / 20.0f)};
        }));
        return recipes;
    }

    static engine::Image& Place(engine::GameObject& object, const std::string& sprite, engine::Vec2 at,
                                float size)
    {
        object.Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        object.Transform().SetPivot({0.5f, 0.5f});
        object.Transform().SetAnchoredPosition(at);
        object.Transform().SetSizeDelta({size, size});
        return object.AddComponent<engine::Image>(sprite);
    }

    std::vector<std::uint32_t> ReadPixels(int width, int height)
    {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
        return pixels;
    }

    // Draws the world with the keeping renderer and with a fresh one; returns the objects the
    // keeping one put back. The pictures must be the same.
    int DrawBoth(const std::string& step)
    {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
        m_cached->Draw(m_world, height);
        SDL_RenderFlush(m_renderer);
        const std::vector<std::uint32_t> kept = ReadPixels(width, height);
        const int restored = m_cached->LastKeptObjects();
        {
            Renderer fresh(m_renderer, *m_atlas, *m_text);
            fresh.Draw(m_world, height);
            SDL_RenderFlush(m_renderer);
        }
        const std::vector<std::uint32_t> drawn = ReadPixels(width, height);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            differing += kept[i] != drawn[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "pixels off after: " << step;
        SDL_RenderPresent(m_renderer);
        return restored;
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::optional<SpriteAtlas> m_atlas;
    std::optional<TextRenderer> m_text;
    std::optional<Renderer> m_cached;
    engine::World m_world;
    engine::Image* m_background = nullptr;
    engine::Image* m_planet = nullptr;
    engine::Image* m_moon = nullptr;
    engine::Image* m_twinkle = nullptr;
    float m_fShade = 0.5f; // read by the recipes at each Build
};

} // namespace

// The background and planets are put back once they have stood still for two frames; the star
// that twinkles after them and the board on top are drawn every frame.
TEST_F(BackdropCacheTest, PutsBackTheUnchangedBackdropAndDrawsTheRest)
{
    for (int frame = 0; frame < 6; ++frame) {
        m_twinkle->SetAlpha(0.3f + 0.1f * static_cast<float>(frame));
        // From the third frame on: the backdrop root, the background's planets (the first frame
        // has nothing to compare with, the second keeps what it found the same as the first).
        EXPECT_EQ(DrawBoth("twinkle " + std::to_string(frame)), frame < 2 ? 0 : 3) << frame;
    }
}

// Whatever changes in the kept run shows in the very frame it changes, and the run is kept again
// once it holds still.
TEST_F(BackdropCacheTest, AChangedBackdropShowsInTheNextFrame)
{
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"planet moved",
         [this] {
             m_planet->GetGameObject().Transform().SetAnchoredPosition({70.0f, 240.0f});
         }},
        {"planet turned", [this] { m_planet->GetGameObject().Transform().SetLocalRotation(30.0f); }},
        {"planet tinted",
         [this] {
             m_planet->SetColor({0.6f, 0.7f, 0.8f, 1.0f});
         }},
        {"moon faded", [this] { m_moon->SetAlpha(0.5f); }},
        {"moon hidden", [this] { m_moon->GetGameObject().SetActive(false); }},
        {"next background", [this] { m_background->SetSprite("bg/b"); }},
        {"atlas rebuilt",
         [this] {
             m_fShade = 0.8f;
             ASSERT_TRUE(m_atlas->Build({kWidth, kHeight}, 1.0f));
         }},
        {"window resized", [this] { SDL_SetWindowSize(m_window, kWidth, kHeight - 40); }},
    };
    DrawBoth("first frame");
    DrawBoth("second frame");
    ASSERT_GT(DrawBoth("third frame"), 0);
    for (const Case& c : cases) {
        c.apply();
        DrawBoth(c.change);
        DrawBoth(std::string(c.change) + ", a frame later");
        EXPECT_GT(DrawBoth(std::string(c.change) + ", two frames later"), 0) << c.change;
    }
}

// The run ends at the first draw it cannot stand for; without an opaque background the kept
// pixels hold the cleared output too.
TEST_F(BackdropCacheTest, KeepsARunWithoutOpaqueBackground)
{
    m_background->SetSprite("planet");
    m_background->SetAlpha(0.5f);
    for (int frame = 0; frame < 3; ++frame)
        DrawBoth("frame " + std::to_string(frame));
    EXPECT_GT(DrawBoth("kept"), 0);
}
