#include "render/SoftwareLight.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/PixelImage.h"
#include "render/RadialProfile.h"

#include "SoftwareWindowTest.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SoftwareLightTest : public SoftwareWindowTest {
protected:
    SoftwareLightTest() : SoftwareWindowTest(kWidth, kHeight, "light") {}

    // A texture of one colour with the given alpha, blended additively, as the atlas makes light.
    SDL_Texture* LightTexture(const std::vector<std::uint8_t>& alpha, int width, int height, SDL_Color colour)
    {
        std::vector<std::uint32_t> argb(alpha.size());
        for (std::size_t i = 0; i < alpha.size(); ++i)
            argb[i] = (std::uint32_t{alpha[i]} << 24) | (std::uint32_t{colour.r} << 16) |
                      (std::uint32_t{colour.g} << 8) | colour.b;
        return MakeTexture(argb, width, height, SDL_BLENDMODE_ADD);
    }

    // Something to add light to: a dark field with a bright bar, where the light saturates.
    void DrawBackground()
    {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 20, 40, 70, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, 230, 200, 250, 255);
        const SDL_Rect bar{0, kHeight / 2 - 10, kWidth, 20};
        SDL_RenderFillRect(m_renderer, &bar);
    }
};

// A ring of light around the centre of a square picture, with soft edges: what a ripple looks like.
std::vector<std::uint8_t> RingAlpha(int size)
{
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size) * size);
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r =
                std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            const float a = std::exp(-(r - 0.85f) * (r - 0.85f) / 0.004f);
            alpha[static_cast<std::size_t>(y) * size + x] =
                static_cast<std::uint8_t>(r < 1.0f ? 255.0f * a : 0.0f);
        }
    return alpha;
}

// Alpha with no pattern at all, so that any misplaced read shows.
std::vector<std::uint8_t> NoiseAlpha(int width, int height)
{
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    std::uint32_t h = 12345u;
    for (std::uint8_t& a : alpha) {
        h = h * 1664525u + 1013904223u;
        a = static_cast<std::uint8_t>(h >> 24);
    }
    return alpha;
}

PixelImage ImageOf(const std::vector<std::uint8_t>& alpha, int width, int height)
{
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, {1.0f, 1.0f, 1.0f, alpha[static_cast<std::size_t>(y) * width + x] / 255.0f});
    return image;
}

// `count` adjoining bands splitting screen [at, at + length) over texture [0, texels), the way
// QuadBlitter splits a square into tiles (edges rounded to whole pixels on both sides).
std::vector<SoftwareLight::Band> Bands(int at, int length, int texels, int count)
{
    std::vector<SoftwareLight::Band> bands;
    for (int k = 0; k < count; ++k) {
        auto edge = [&](int of, int i) {
            return static_cast<int>(std::lround(static_cast<double>(of) * i / count));
        };
        bands.push_back(
            {at + edge(length, k), at + edge(length, k + 1), edge(texels, k), edge(texels, k + 1)});
    }
    return bands;
}

} // namespace

// The light must come out exactly as SDL would have blended the texture, tile by tile: grown,
// shrunk, at its own size, partly off the screen, faint and strong.
TEST_F(SoftwareLightTest, DrawsWhatSdlDrawsBitForBit)
{
    struct Case {
        const char* what;
        bool radial;
        int texels;   // picture size each way
        int tiles;    // tiles each way
        SDL_Rect dst; // the square on the screen
        SDL_Color tint;
    };
    const Case cases[] = {
        {"ripple grown in tiles", true, 96, 8, {40, 10, 230, 230}, {255, 255, 255, 160}},
        {"ripple grown past the edges", true, 96, 8, {-60, -40, 300, 300}, {200, 230, 255, 90}},
        {"ripple shrunk", true, 96, 4, {100, 60, 61, 61}, {255, 255, 255, 255}},
        {"glow at its own size", true, 64, 1, {10, 100, 64, 64}, {255, 240, 200, 17}},
        {"noise stretched unevenly", false, 40, 1, {200, 30, 117, 93}, {180, 255, 120, 200}},
        {"noise in tiles, cut by the right edge", false, 40, 5, {250, 150, 110, 110}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> alpha =
            c.radial ? RingAlpha(c.texels) : NoiseAlpha(c.texels, c.texels);
        const SDL_Color colour{190, 230, 255, 255};
        SDL_Texture* texture = LightTexture(alpha, c.texels, c.texels, colour);
        const std::vector<SoftwareLight::Band> columns = Bands(c.dst.x, c.dst.w, c.texels, c.tiles);
        const std::vector<SoftwareLight::Band> rows = Bands(c.dst.y, c.dst.h, c.texels, c.tiles);

        DrawBackground();
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        for (const SoftwareLight::Band& row : rows)
            for (const SoftwareLight::Band& column : columns) {
                const SDL_Rect src{column.textureBegin, row.textureBegin,
                                   column.textureEnd - column.textureBegin,
                                   row.textureEnd - row.textureBegin};
                const SDL_Rect dst{column.screenBegin, row.screenBegin, column.screenEnd - column.screenBegin,
                                   row.screenEnd - row.screenBegin};
                SDL_RenderCopy(m_renderer, texture, &src, &dst);
            }
        const std::vector<std::uint32_t> bySdl = ReadPixels();

        DrawBackground();
        const RadialProfile profile = RadialProfile::FromImage(ImageOf(alpha, c.texels, c.texels));
        SoftwareLight light;
        ASSERT_TRUE(light.Prepare(m_renderer));
        const SoftwareLight::Picture picture{alpha.data(), c.texels, c.texels, colour,
                                             c.radial ? &profile : nullptr};
        ASSERT_TRUE(light.Add(picture, columns, rows, c.tint));
        const std::vector<std::uint32_t> byLight = ReadPixels();

        int differing = 0;
        for (std::size_t i = 0; i < bySdl.size(); ++i)
            if ((bySdl[i] & 0xFFFFFFu) != (byLight[i] & 0xFFFFFFu)) ++differing;
        EXPECT_EQ(differing, 0);
        EXPECT_GT(light.PixelsLastFrame(), 0);
    }
}

// It must refuse wherever it cannot prove it writes the renderer's own pixels.
TEST_F(SoftwareLightTest, IsAvailableOnlyWhereItDrawsTheRenderersPixels)
{
    SoftwareLight light;
    EXPECT_TRUE(light.Prepare(m_renderer));

    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    ASSERT_NE(target, nullptr);
    m_textures.push_back(target);
    SDL_SetRenderTarget(m_renderer, target);
    EXPECT_FALSE(light.Prepare(m_renderer)) << "drawing into a texture";
    SDL_SetRenderTarget(m_renderer, nullptr);
    EXPECT_TRUE(light.Prepare(m_renderer));

    SDL_RenderSetScale(m_renderer, 2.0f, 2.0f);
    EXPECT_FALSE(light.Prepare(m_renderer)) << "scaled output";
    SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
    EXPECT_FALSE(light.Prepare(nullptr));
    EXPECT_FALSE(light.Available());
}

// Tiles that leave a hole, overlap or read past the picture are not drawn (the caller falls back
// to SDL), and the pixels stay as they were.
TEST_F(SoftwareLightTest, RefusesTilesItCannotMatch)
{
    const std::vector<std::uint8_t> alpha = NoiseAlpha(32, 32);
    const SoftwareLight::Picture picture{alpha.data(), 32, 32, {255, 255, 255, 255}, nullptr};
    const std::vector<SoftwareLight::Band> rows{{10, 42, 0, 32}};
    struct Case {
        const char* what;
        std::vector<SoftwareLight::Band> columns;
    };
    const Case cases[] = {
        {"a hole between tiles", {{10, 26, 0, 16}, {27, 42, 16, 32}}},
        {"reads past the picture", {{10, 42, 0, 33}}},
        {"reads backwards", {{10, 26, 16, 32}, {26, 42, 0, 16}}},
        {"reads nothing", {{10, 42, 5, 5}}},
    };
    DrawBackground();
    const std::vector<std::uint32_t> before = ReadPixels();
    SoftwareLight light;
    ASSERT_TRUE(light.Prepare(m_renderer));
    for (const Case& c : cases)
        EXPECT_FALSE(light.Add(picture, c.columns, rows, {255, 255, 255, 255})) << c.what;
    EXPECT_EQ(ReadPixels(), before);
}
