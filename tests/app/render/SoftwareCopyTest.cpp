/*
 * Holds SoftwareCopy::Blend to SDL's own output, using the window's software renderer as the
 * reference. Texels become an SDL texture, TextureCopies::Find supplies their main-memory copy
 * with its row spans, and Blend writes that copy straight to the window surface. SDL and Blend
 * draw in turn over the same repainted background, so each result has to be read back before the
 * next repaint. Separate tests check the count of visited texels and the inputs for which Blend
 * returns false.
 */
#include "render/SoftwareCopy.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/TextureCopies.h"

#include "SoftwareWindowTest.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SoftwareCopyTest : public SoftwareWindowTest {
protected:
    SoftwareCopyTest() : SoftwareWindowTest(kWidth, kHeight, "copy") {}

    // Something to blend over: every channel value somewhere, so that any rounding shows.
    void DrawBackground()
    {
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        // Draws the renderer still has queued must land first, otherwise they would be carried out
        // later, on top of the pixels written directly below.
        SDL_RenderFlush(m_renderer);
        for (int y = 0; y < surface->h; ++y) {
            // The pitch counts bytes and may exceed the row's width, so the row is found through a
            // byte pointer before it is treated as 32-bit pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         y * surface->pitch);
            // The casts wrap at 256: at x 40, y 30 red is 310 - 256 = 54, green 130 and blue 40 ^
            // 30 = 54.
            for (int x = 0; x < surface->w; ++x)
                row[x] = SDL_MapRGB(surface->format, static_cast<Uint8>(x * 7 + y),
                                    static_cast<Uint8>(y * 3 + x), static_cast<Uint8>(x ^ y));
        }
    }
};

// Texels of every colour and alpha, in runs: wholly transparent rows and stretches, opaque ones,
// and noise in between, so that both the runs and the blending of each texel are tried.
std::vector<std::uint32_t> Texels(int width, int height)
{
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    // A fixed seed gives the same texels on every run. It must not be zero, since the shifts and
    // xors below would then yield zero for ever.
    std::uint32_t h = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            h ^= h << 13;
            h ^= h >> 17;
            h ^= h << 5;
            std::uint32_t alpha = h >> 24;
            if (y % 9 == 4 || (x / 11) % 3 == 1) alpha = 0;
            // Comes after the clearing test and wins over it: in row 4 the texels at x 14 to 20
            // are opaque, while those at x 11 to 13 stay clear.
            if ((x / 7) % 5 == 2) alpha = 255;
            // Clear texels keep their noisy colour, so one that leaked into the result would show.
            argb[static_cast<std::size_t>(y) * width + x] = (alpha << 24) | (h & 0xFFFFFFu);
        }
    return argb;
}

} // namespace

// Each copy must come out as SDL blits it: without modulation (SDL's own routine) and with colour,
// alpha or both, part of the texture, and partly off each edge of the screen.
TEST_F(SoftwareCopyTest, DrawsWhatSdlDrawsBitForBit)
{
    constexpr int kTexture = 128;
    const std::vector<std::uint32_t> argb = Texels(kTexture, kTexture);
    SDL_Texture* texture = MakeTexture(argb, kTexture, kTexture, SDL_BLENDMODE_BLEND);
    TextureCopies copies;
    const TextureCopies::Copy* copy = copies.Find(m_renderer, texture);
    ASSERT_NE(copy, nullptr);

    struct Case {
        const char* what;
        SDL_Color tint;
        SDL_Rect src;
        int x, y;
    };
    // The position may be negative or past the edge: at x 250 only 70 of the 128 columns fit in
    // the window, and at x -37 the first 37 of 100 are cut off.
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, {0, 0, kTexture, kTexture}, 40, 30},
        {"faded", {255, 255, 255, 128}, {0, 0, kTexture, kTexture}, 41, 31},
        {"tinted", {200, 150, 90, 255}, {0, 0, kTexture, kTexture}, 100, 60},
        {"tinted and faded", {90, 255, 30, 77}, {0, 0, kTexture, kTexture}, 7, 99},
        {"one channel off white", {255, 254, 255, 255}, {0, 0, kTexture, kTexture}, 180, 20},
        {"part of the texture", {255, 255, 255, 255}, {13, 29, 61, 70}, 150, 100},
        {"past the left and top", {220, 220, 255, 200}, {5, 3, 100, 90}, -37, -21},
        {"past the right and bottom", {255, 255, 255, 255}, {0, 0, kTexture, kTexture}, 250, 170},
        {"one column", {255, 255, 255, 255}, {64, 0, 1, kTexture}, 10, 10},
        {"wholly off the screen", {255, 255, 255, 255}, {0, 0, kTexture, kTexture}, kWidth + 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawBackground();
        // Modulation stays on the texture between draws, so each case sets both colour and alpha,
        // white included.
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        // Same size as the source part, because Blend takes a position only and does not scale.
        const SDL_Rect dst{c.x, c.y, c.src.w, c.src.h};
        SDL_RenderCopy(m_renderer, texture, &c.src, &dst);
        const std::vector<std::uint32_t> bySdl = ReadPixels();

        DrawBackground();
        SoftwareCopy software;
        // Holds bare pointers into the copy's arrays, so the copy must outlive it.
        const SoftwareCopy::Texture pixels{copy->argb.data(), copy->width, copy->height,
                                           copy->rowSpans.data(), copy->spans.data()};
        ASSERT_TRUE(software.Blend(*SDL_GetWindowSurface(m_window), pixels, c.src, c.x, c.y, c.tint));
        const std::vector<std::uint32_t> bySoftware = ReadPixels();

        int differing = 0;
        // Only the three colour bytes count; the top byte is masked off.
        for (std::size_t i = 0; i < bySdl.size(); ++i)
            if ((bySdl[i] & 0xFFFFFFu) != (bySoftware[i] & 0xFFFFFFu)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// Wholly transparent texels are passed over: a ring's tile is mostly its empty middle.
TEST_F(SoftwareCopyTest, VisitsOnlyTheRunsOfTexelsWithAlpha)
{
    constexpr int kSize = 64;
    std::vector<std::uint32_t> argb(kSize * kSize, 0x00FFFFFFu);
    for (int y = 0; y < kSize; ++y)
        for (int x = 20; x < 30; ++x)
            argb[static_cast<std::size_t>(y) * kSize + x] = 0x80FF8040u;
    // The lit columns have alpha 0x80, neither clear nor opaque, so they have to be blended.
    TextureCopies copies;
    const TextureCopies::Copy* copy =
        copies.Find(m_renderer, MakeTexture(argb, kSize, kSize, SDL_BLENDMODE_BLEND));
    ASSERT_NE(copy, nullptr);
    SoftwareCopy software;
    ASSERT_TRUE(software.Blend(
        *SDL_GetWindowSurface(m_window),
        {copy->argb.data(), copy->width, copy->height, copy->rowSpans.data(), copy->spans.data()},
        {0, 0, kSize, kSize}, 10, 10, {255, 255, 255, 255}));
    // Ten lit columns in each of 64 rows make 640 texels out of 4096. At 10, 10 the tile lies
    // wholly inside the window, so clipping takes nothing off the count.
    EXPECT_EQ(software.PixelCount(), 10 * kSize);
}

// What it cannot match it leaves to SDL: a texture part outside the texture, a surface of another
// layout.
TEST_F(SoftwareCopyTest, RefusesWhatItCannotMatch)
{
    constexpr int kSize = 16;
    const std::vector<std::uint32_t> argb = Texels(kSize, kSize);
    TextureCopies copies;
    const TextureCopies::Copy* copy =
        copies.Find(m_renderer, MakeTexture(argb, kSize, kSize, SDL_BLENDMODE_BLEND));
    ASSERT_NE(copy, nullptr);
    const SoftwareCopy::Texture pixels{copy->argb.data(), copy->width, copy->height, copy->rowSpans.data(),
                                       copy->spans.data()};
    SoftwareCopy software;
    // Columns 8 to 23 are asked of a texture 16 wide. Unlike a target position off the screen,
    // this is refused, not clipped.
    EXPECT_FALSE(software.Blend(*SDL_GetWindowSurface(m_window), pixels, {8, 0, kSize, kSize}, 0, 0,
                                {255, 255, 255, 255}));
    SDL_Surface* withAlpha = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(withAlpha, nullptr);
    // The source part is valid this time and fits the 32 by 32 surface, which leaves the surface's
    // format as the reason for the refusal.
    EXPECT_FALSE(software.Blend(*withAlpha, pixels, {0, 0, kSize, kSize}, 0, 0, {255, 255, 255, 255}));
    SDL_FreeSurface(withAlpha);
}
