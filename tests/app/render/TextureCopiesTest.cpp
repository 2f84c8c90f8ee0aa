/*
 * Uploads one small ARGB picture to a streaming and then to a static texture of SDL's software
 * renderer, and checks that TextureCopies::Find gives the same texels for both, with its argb
 * vector empty just for the streaming one.
 */
#include "render/TextureCopies.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

// SDL's software renderer lends a streaming texture's own pixels, so its copy holds none of its
// own; a static texture's pixels are read back. Either way the copy reads what was uploaded.
TEST(TextureCopies, LendsAStreamingTexturesPixelsAndReadsBackAStaticOne)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    std::vector<std::uint32_t> texels;
    // Every third texel, from the first, is fully clear and the rest have the top alpha bit set: i
    // = 1 gives 0x90203040.
    for (int i = 0; i < kWidth * kHeight; ++i)
        texels.push_back(i % 3 == 0 ? 0u : 0x10203040u * static_cast<std::uint32_t>(i) | 0x80000000u);
    struct Case {
        int access;
        bool lent;
    };
    for (const Case c : {Case{SDL_TEXTUREACCESS_STREAMING, true}, Case{SDL_TEXTUREACCESS_STATIC, false}}) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, c.access, kWidth, kHeight);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        // The pitch is in bytes: 7 texels of 4 bytes make 28.
        ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, texels.data(), kWidth * 4), 0) << SDL_GetError();
        TextureCopies copies;
        const TextureCopies::Copy* copy = copies.Find(renderer, texture);
        ASSERT_NE(copy, nullptr) << "access " << c.access;
        ASSERT_NE(copy->pixels, nullptr);
        EXPECT_EQ(copy->argb.empty(), c.lent) << "access " << c.access;
        EXPECT_EQ(std::vector<std::uint32_t>(copy->pixels, copy->pixels + kWidth * kHeight), texels)
            << "access " << c.access;
        EXPECT_EQ(copy->rowSpans.size(), static_cast<std::size_t>(kHeight) + 1);
        // Lent pixels belong to the texture, so they are compared before it is destroyed.
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
