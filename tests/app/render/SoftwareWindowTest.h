#pragma once

// A test fixture with an offscreen window and SDL's software renderer, as the app has when it runs
// headless: what the software drawing paths need (they draw into the window's own surface). The
// window size is the derived fixture's; textures made through Keep() are freed with it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

class SoftwareWindowTest : public ::testing::Test {
protected:
    SoftwareWindowTest(int width, int height, const char* title)
        : m_nWidth(width), m_nHeight(height), m_title(title)
    {
    }

    void SetUp() override
    {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // No accelerated framebuffer: it would load GL libraries the leak checker reports.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow(m_title, 0, 0, m_nWidth, m_nHeight, 0);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        for (SDL_Texture* texture : m_textures)
            SDL_DestroyTexture(texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Frees `texture` with the fixture.
    SDL_Texture* Keep(SDL_Texture* texture)
    {
        if (texture) m_textures.push_back(texture);
        return texture;
    }

    // A static ARGB8888 texture of `argb` as the atlas makes them (linear filtering, which a draw
    // at the texture's own size must not use), freed with the fixture.
    SDL_Texture* MakeTexture(const std::vector<std::uint32_t>& argb, int width, int height,
                             SDL_BlendMode blend)
    {
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return Keep(texture);
    }

    // The whole window as ARGB8888, rows from the top.
    std::vector<std::uint32_t> ReadPixels()
    {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_nWidth) *
                                          static_cast<std::size_t>(m_nHeight));
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), m_nWidth * 4);
        return pixels;
    }

    int m_nWidth;
    int m_nHeight;
    const char* m_title;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
};
