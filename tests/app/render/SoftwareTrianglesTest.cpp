#include "render/SoftwareTriangles.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/AngleSpans.h"
#include "render/SpriteMesh.h"
#include "render/TextureCopies.h"

#include "SoftwareWindowTest.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SoftwareTrianglesTest : public SoftwareWindowTest {
protected:
    SoftwareTrianglesTest() : SoftwareWindowTest(kWidth, kHeight, "triangles") {}

    // Something to blend over: colour steps, so that any misplaced or doubled pixel shows.
    void DrawBackground()
    {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 20, 40, 70, 255);
        SDL_RenderClear(m_renderer);
        for (int i = 0; i < 8; ++i) {
            SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(30 * i), static_cast<Uint8>(250 - 25 * i),
                                   static_cast<Uint8>(90 + 20 * i), 255);
            const SDL_Rect bar{i * 40, (i * 37) % kHeight, 40, 60};
            SDL_RenderFillRect(m_renderer, &bar);
        }
    }

    // The same triangles drawn by SDL and by SoftwareTriangles over the same background: the
    // number of pixels that differ (colour channels only), or -1 when it refused to draw.
    // `keeping`: a SoftwareTriangles kept from draw to draw (else a fresh one), drawing the
    // texture as having `serial`.
    int Differences(SDL_Texture* texture, const TextureCopies::Copy& copy, const SpriteMesh& mesh,
                    const SDL_Rect* clip, long long* visited = nullptr, SoftwareTriangles* keeping = nullptr,
                    std::uint64_t serial = 0)
    {
        DrawBackground();
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderSetClipRect(m_renderer, clip);
        SDL_RenderGeometry(m_renderer, texture, mesh.Vertices().data(),
                           static_cast<int>(mesh.Vertices().size()), mesh.Indices().data(),
                           static_cast<int>(mesh.Indices().size()));
        SDL_RenderSetClipRect(m_renderer, nullptr);
        const std::vector<std::uint32_t> bySdl = ReadPixels();

        DrawBackground();
        SDL_RenderFlush(m_renderer);
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture, &blend);
        SoftwareTriangles fresh;
        SoftwareTriangles& triangles = keeping ? *keeping : fresh;
        triangles.ResetCount();
        if (!triangles.Draw(*SDL_GetWindowSurface(m_window), clip,
                            {copy.argb.data(), copy.width, copy.height, blend, serial},
                            mesh.Vertices().data(), static_cast<int>(mesh.Vertices().size()),
                            mesh.Indices().data(), static_cast<int>(mesh.Indices().size())))
            return -1;
        if (visited) *visited = triangles.PixelCount();
        const std::vector<std::uint32_t> ours = ReadPixels();
        int differing = 0;
        for (std::size_t i = 0; i < bySdl.size(); ++i)
            if ((bySdl[i] & 0xFFFFFFu) != (ours[i] & 0xFFFFFFu)) ++differing;
        return differing;
    }
};

// Texels of no pattern, about a third of them fully transparent and a few fully opaque.
std::vector<std::uint32_t> NoiseTexels(int width, int height)
{
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    std::uint32_t h = 987654321u;
    for (std::uint32_t& texel : argb) {
        h = h * 1664525u + 1013904223u;
        std::uint32_t alpha = h >> 24;
        alpha = alpha < 80u ? 0u : alpha > 230u ? 255u : alpha;
        texel = (alpha << 24) | ((h >> 4) & 0xFFFFFFu);
    }
    return argb;
}

engine::Affine2 Placement(engine::Vec2 centre, float degrees, float scale)
{
    // Local y up to screen y down, as Renderer::ToScreen maps.
    const engine::Affine2 turn = engine::Affine2::FromTRS(centre, -degrees, {scale, -scale});
    return turn;
}

} // namespace

// Turned, stretched, cut by the screen's edges, sub-pixel, tinted: every pixel as SDL draws it.
TEST_F(SoftwareTrianglesTest, QuadsComeOutAsSdlDrawsThem)
{
    struct Case {
        const char* what;
        float degrees;
        engine::Vec2 centre; // screen pixels
        engine::Vec2 half;   // local half-size, pixels at scale 1
        float scale;
        SDL_Color tint;
        SDL_BlendMode blend;
        engine::Vec2 uvMin{0.0f, 0.0f};
        engine::Vec2 uvMax{1.0f, 1.0f};
    };
    const Case cases[] = {
        {"unturned", 0.0f, {100.3f, 80.6f}, {40.0f, 12.0f}, 1.0f, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND},
        {"turned 37 degrees, tinted",
         37.0f,
         {160.0f, 120.0f},
         {120.0f, 15.0f},
         1.0f,
         {120, 200, 255, 255},
         SDL_BLENDMODE_BLEND},
        {"a quarter turn, faded",
         90.0f,
         {60.5f, 100.25f},
         {70.0f, 9.0f},
         1.0f,
         {255, 255, 255, 140},
         SDL_BLENDMODE_BLEND},
        {"half a turn, grown",
         180.0f,
         {150.0f, 50.0f},
         {20.0f, 6.0f},
         3.3f,
         {255, 180, 90, 200},
         SDL_BLENDMODE_BLEND},
        {"271 degrees, additive",
         271.0f,
         {200.0f, 130.0f},
         {90.0f, 20.0f},
         1.0f,
         {200, 230, 255, 180},
         SDL_BLENDMODE_ADD},
        {"cut by the left and top edges",
         23.0f,
         {10.0f, 5.0f},
         {80.0f, 25.0f},
         1.0f,
         {255, 255, 255, 255},
         SDL_BLENDMODE_BLEND},
        {"cut by the right and bottom edges",
         151.0f,
         {310.0f, 230.0f},
         {90.0f, 30.0f},
         1.0f,
         {90, 255, 160, 220},
         SDL_BLENDMODE_BLEND},
        {"smaller than a pixel",
         61.0f,
         {40.7f, 200.2f},
         {0.4f, 0.3f},
         1.0f,
         {255, 255, 255, 255},
         SDL_BLENDMODE_BLEND},
        {"a few pixels, shrunk",
         12.0f,
         {250.5f, 30.5f},
         {10.0f, 4.0f},
         0.3f,
         {255, 255, 255, 255},
         SDL_BLENDMODE_BLEND},
        {"part of the texture (a fill)",
         305.0f,
         {170.0f, 150.0f},
         {100.0f, 10.0f},
         1.0f,
         {255, 220, 140, 255},
         SDL_BLENDMODE_BLEND,
         {0.1f, 0.0f},
         {0.62f, 1.0f}},
    };
    const int texW = 24;
    const int texH = 30;
    const std::vector<std::uint32_t> texels = NoiseTexels(texW, texH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Texture* texture = MakeTexture(texels, texW, texH, c.blend);
        TextureCopies copies;
        const TextureCopies::Copy* copy = copies.Find(m_renderer, texture);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->argb, texels) << "the read back is not the texture";
        SpriteMesh mesh;
        mesh.AddQuad(Placement(c.centre, c.degrees, c.scale), -c.half, c.half, c.uvMin, c.uvMax, c.tint);
        long long visited = 0;
        EXPECT_EQ(Differences(texture, *copy, mesh, nullptr, &visited), 0);
        // Only the triangles' own pixels are visited, not their bounding boxes.
        const float area = 4.0f * c.half.x * c.half.y * c.scale * c.scale;
        EXPECT_LE(static_cast<float>(visited), area + 8.0f * (c.half.x + c.half.y) * c.scale + 16.0f);
    }
}

// A ring band with cut gaps: corners of differing alpha (the feathered gap edges), drawn inside a
// clip rectangle as Renderer draws the tiles a gap passes through.
TEST_F(SoftwareTrianglesTest, FeatheredBandsInsideAClipComeOutAsSdlDrawsThem)
{
    const int size = 96;
    const std::vector<std::uint32_t> texels = NoiseTexels(size, size);
    SDL_Texture* texture = MakeTexture(texels, size, size, SDL_BLENDMODE_BLEND);
    TextureCopies copies;
    const TextureCopies::Copy* copy = copies.Find(m_renderer, texture);
    ASSERT_NE(copy, nullptr);
    std::vector<AngleSpan> spans;
    AngleSpans::Visible(0.0f, 360.0f, {{17.0f, 20.0f}, {140.0f, 20.0f}, {250.0f, 20.0f}}, spans);
    for (float degrees : {0.0f, 37.0f, 200.5f}) {
        SpriteMesh mesh;
        mesh.AddAnnulus(Placement({160.0f, 120.0f}, degrees, 1.0f), {0.0f, 0.0f}, {110.0f, 110.0f}, 0.7f,
                        1.0f, spans, 1.5f, {200, 220, 255, 230});
        for (const SDL_Rect& clip : {SDL_Rect{0, 0, kWidth, kHeight}, SDL_Rect{150, 10, 64, 50},
                                     SDL_Rect{60, 100, 40, 90}, SDL_Rect{300, 200, 40, 40}}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, clip " << clip.x << "," << clip.y);
            EXPECT_EQ(Differences(texture, *copy, mesh, &clip), 0);
        }
    }
}

// What it cannot match it leaves to SDL, drawing nothing.
// A large texture with a serial (a ring's) is kept modulated from its second draw in one colour on,
// across frames; a colour drawn once (a fading alpha) is not kept; kept or not, every pixel is
// SDL's.
TEST_F(SoftwareTrianglesTest, KeepsLargeTexturesModulatedAcrossDraws)
{
    const int size = 300; // more texels than a single draw modulates up front
    const std::vector<std::uint32_t> texels = NoiseTexels(size, size);
    SDL_Texture* texture = MakeTexture(texels, size, size, SDL_BLENDMODE_BLEND);
    TextureCopies copies;
    const TextureCopies::Copy* copy = copies.Find(m_renderer, texture);
    ASSERT_NE(copy, nullptr);
    std::vector<AngleSpan> spans;
    AngleSpans::Visible(0.0f, 360.0f, {{40.0f, 20.0f}}, spans);
    struct Case {
        const char* what;
        SDL_Color tint;
        std::uint64_t serial;
        std::size_t kept; // after the draw
    };
    const Case cases[] = {
        {"first draw", {120, 200, 255, 255}, 7, 0},
        {"second draw: kept", {120, 200, 255, 255}, 7, 1},
        {"fading, once", {120, 200, 255, 140}, 7, 1},
        {"fading on", {120, 200, 255, 139}, 7, 1},
        {"the kept colour again", {120, 200, 255, 255}, 7, 1},
        {"without a serial", {255, 255, 255, 255}, 0, 1},
        {"without a serial, again", {255, 255, 255, 255}, 0, 1},
        {"another texture's serial", {120, 200, 255, 255}, 8, 1},
        {"another texture's serial, again", {120, 200, 255, 255}, 8, 2},
    };
    SoftwareTriangles triangles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteMesh mesh;
        mesh.AddAnnulus(Placement({160.0f, 120.0f}, 33.0f, 1.0f), {0.0f, 0.0f}, {150.0f, 150.0f}, 0.6f, 1.0f,
                        spans, 1.5f, c.tint);
        EXPECT_EQ(Differences(texture, *copy, mesh, nullptr, nullptr, &triangles, c.serial), 0);
        EXPECT_EQ(triangles.KeptCount(), c.kept);
        triangles.EndFrame();
    }
    // Not drawn for long, they go.
    for (int frame = 0; frame < 400; ++frame)
        triangles.EndFrame();
    EXPECT_EQ(triangles.KeptCount(), 0u);
}

TEST_F(SoftwareTrianglesTest, RefusesWhatItCannotMatch)
{
    const std::vector<std::uint32_t> texels = NoiseTexels(8, 8);
    TextureCopies copies;
    SDL_Texture* blended = MakeTexture(texels, 8, 8, SDL_BLENDMODE_BLEND);
    const TextureCopies::Copy* copy = copies.Find(m_renderer, blended);
    ASSERT_NE(copy, nullptr);
    SpriteMesh inside;
    inside.AddQuad(Placement({50.0f, 50.0f}, 30.0f, 1.0f), {-10.0f, -10.0f}, {10.0f, 10.0f}, {0.0f, 0.0f},
                   {1.0f, 1.0f}, {255, 255, 255, 255});
    SpriteMesh outOfRange;
    outOfRange.AddQuad(Placement({50.0f, 50.0f}, 30.0f, 1.0f), {-10.0f, -10.0f}, {10.0f, 10.0f}, {0.0f, 0.0f},
                       {1.2f, 1.0f}, {255, 255, 255, 255});
    SpriteMesh far;
    far.AddQuad(Placement({50.0f, 50.0f}, 30.0f, 1.0f), {-10.0f, -10.0f}, {20000.0f, 10.0f}, {0.0f, 0.0f},
                {1.0f, 1.0f}, {255, 255, 255, 255});
    EXPECT_EQ(Differences(blended, *copy, outOfRange, nullptr), -1) << "texture coordinates past 1";
    EXPECT_EQ(Differences(blended, *copy, far, nullptr), -1) << "a corner far off the screen";
    SDL_Texture* plain = MakeTexture(texels, 8, 8, SDL_BLENDMODE_NONE);
    EXPECT_EQ(Differences(plain, *copy, inside, nullptr), -1) << "an unblended texture";

    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    const std::vector<int> ragged{0, 1, 2, 3};
    SoftwareTriangles triangles;
    EXPECT_FALSE(triangles.Draw(*surface, nullptr, {copy->argb.data(), 8, 8, SDL_BLENDMODE_BLEND},
                                inside.Vertices().data(), static_cast<int>(inside.Vertices().size()),
                                ragged.data(), static_cast<int>(ragged.size())))
        << "indices that are not whole triangles";
}

// A copy belongs to its texture: another texture made where a destroyed one was is read afresh.
TEST_F(SoftwareTrianglesTest, TextureCopiesFollowTheirTextures)
{
    TextureCopies copies;
    const std::vector<std::uint32_t> first(16, 0xFF102030u);
    const std::vector<std::uint32_t> second(16, 0x80405060u);
    SDL_Texture* texture = MakeTexture(first, 4, 4, SDL_BLENDMODE_BLEND);
    ASSERT_NE(copies.Find(m_renderer, texture), nullptr);
    EXPECT_EQ(copies.Find(m_renderer, texture)->argb, first);
    SDL_UpdateTexture(texture, nullptr, second.data(), 16);
    SDL_SetTextureUserData(texture, nullptr); // as a new texture at the same address starts
    EXPECT_EQ(copies.Find(m_renderer, texture)->argb, second);

    SDL_Texture* other =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STATIC, 4, 4);
    m_textures.push_back(other);
    EXPECT_EQ(copies.Find(m_renderer, other), nullptr) << "a format it does not read";

    for (int frame = 0; frame < 5; ++frame)
        copies.EndFrame(3);
    EXPECT_EQ(copies.Count(), 0u) << "copies nobody asked for are kept";
}
