#include "render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

// The light the win draws most of must keep what SoftwareLight draws it from: one colour and its
// alpha (and, for the radial ones, their alpha along a radius), or it quietly goes back to SDL's
// slow blending. Only additive pictures of one colour qualify.
TEST(SpriteAtlas, KeepsTheLightSoftwareLightDraws)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("atlas", 0, 0, 270, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SpriteAtlas atlas(renderer, SDL_GetWindowPixelFormat(window));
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
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
