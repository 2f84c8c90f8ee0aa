/*
 * Draws textured rectangles with plain SDL copies instead of triangles. Blit handles one
 * rectangle: CopyRects turns the transform into source and target rectangles or refuses, and on
 * refusal the caller has to draw another way. BlitTiles handles a square given by centre and
 * half-size, copying only listed tiles, such as those AnnulusTiles picks for a ring; IsSimilarity
 * tells whether a transform suits that path. The class keeps no state, but the tint is stored on
 * the SDL texture and has to be set before copying.
 */
#include "QuadBlitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative to the scale: an edge 1000 pixels long may drift by 0.1 pixel and still count as
// straight.
constexpr float kAxisTolerance = 1e-4f;

} // namespace

// The modulation stays on the texture until it is set again, so a texture shared between sprites
// needs this before each sprite's copies.
void QuadBlitter::SetTint(SDL_Texture* texture, SDL_Color tint)
{
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

bool QuadBlitter::CopyRects(int textureWidth, int textureHeight, const engine::Affine2& m, engine::Vec2 min,
                            engine::Vec2 max, engine::Vec2 uvMin, engine::Vec2 uvMax, SDL_Rect& src,
                            SDL_FRect& dst)
{
    // Axis-aligned with x to the right and local y up turning into screen y down.
    const float scaleX = std::fabs(m.a);
    const float scaleY = std::fabs(m.d);
    if (std::fabs(m.b) > kAxisTolerance * scaleX || std::fabs(m.c) > kAxisTolerance * scaleY) return false;
    // SDL_RenderCopyF can't mirror, so flips are refused. A map scaled to zero also ends here, as
    // it passes the test above (0 > 0 is false).
    if (m.a <= 0.0f || m.d >= 0.0f) return false;
    // Local y points up, so the top left corner pairs min.x with max.y. With a = 2 and d = -2, a
    // local box of 20 x 10 becomes 40 x 20 pixels.
    const engine::Vec2 topLeft = m.Apply({min.x, max.y});
    const engine::Vec2 bottomRight = m.Apply({max.x, min.y});
    dst = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const auto tw = static_cast<float>(textureWidth);
    const auto th = static_cast<float>(textureHeight);
    // SDL takes whole source pixels. A very thin part still gets one: 0.001 of a 256-pixel texture
    // rounds to 0 and is raised to 1.
    src = {static_cast<int>(std::lround(uvMin.x * tw)), static_cast<int>(std::lround(uvMin.y * th)),
           std::max(1, static_cast<int>(std::lround((uvMax.x - uvMin.x) * tw))),
           std::max(1, static_cast<int>(std::lround((uvMax.y - uvMin.y) * th)))};
    return true;
}

bool QuadBlitter::Blit(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                       const engine::Affine2& m, engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin,
                       engine::Vec2 uvMax, SDL_Color tint)
{
    SDL_Rect src;
    SDL_FRect dst;
    if (!CopyRects(textureWidth, textureHeight, m, min, max, uvMin, uvMax, src, dst)) return false;
    // True although nothing is drawn: the rectangle is empty, so the caller needn't fall back to
    // another way.
    if (dst.w <= 0.0f || dst.h <= 0.0f) return true;
    SetTint(texture, tint);
    SDL_RenderCopyF(renderer, texture, &src, &dst);
    return true;
}

bool QuadBlitter::IsSimilarity(const engine::Affine2& m)
{
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A collapsed map would otherwise pass, since both differences would be 0.
    if (sx <= 0.0f || sy <= 0.0f) return false;
    const float dot = m.a * m.c + m.b * m.d;
    return std::fabs(sx - sy) <= 0.01f * sx && std::fabs(dot) <= 0.01f * sx * sy;
}

// A tile's texture pixels: whole pixels, the same from both neighbours.
SDL_Rect QuadBlitter::TileSource(const Tile& tile, int textureWidth, int textureHeight)
{
    const auto x0 = static_cast<int>(std::lround(tile.x0 * static_cast<float>(textureWidth)));
    const auto y0 = static_cast<int>(std::lround(tile.y0 * static_cast<float>(textureHeight)));
    const auto x1 = static_cast<int>(std::lround(tile.x1 * static_cast<float>(textureWidth)));
    const auto y1 = static_cast<int>(std::lround(tile.y1 * static_cast<float>(textureHeight)));
    // Sizes come from the rounded edges, not from rounding each width. Three tiles over 100 pixels
    // get edges 0, 33, 67, 100 and widths 33, 34, 33, which add up; rounded widths would total 99.
    return {x0, y0, x1 - x0, y1 - y0};
}

// Works for square textures, as only the width is compared. For a 128-pixel texture, `halfPixels`
// of 63.7 asks for 127.4 pixels, less than one off, and becomes 64.
SDL_FRect QuadBlitter::TileRect(engine::Vec2 centre, float halfPixels, const Tile& tile, int textureWidth)
{
    // Drawn at (nearly) its own size, the texture is copied pixel for pixel.
    if (std::fabs(2.0f * halfPixels - static_cast<float>(textureWidth)) < 1.0f)
        halfPixels = 0.5f * static_cast<float>(textureWidth);
    // Tile edges land on the same whole pixels from both sides, so tiles never overlap or leave a
    // seam; the square's corner is a whole pixel, so a texture drawn at its own size copies pixel
    // for pixel.
    const float size = 2.0f * halfPixels;
    const float left = std::round(centre.x - halfPixels);
    const float top = std::round(centre.y - halfPixels);
    const float x0 = left + std::round(tile.x0 * size);
    const float y0 = top + std::round(tile.y0 * size);
    const float x1 = left + std::round(tile.x1 * size);
    const float y1 = top + std::round(tile.y1 * size);
    return {x0, y0, x1 - x0, y1 - y0};
}

void QuadBlitter::BlitTile(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                           const Tile& tile, const SDL_FRect& dst)
{
    const SDL_Rect src = TileSource(tile, textureWidth, textureHeight);
    // On a small square, tiles can round to no pixels at all; they are skipped.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_RenderCopyF(renderer, texture, &src, &dst);
}

void QuadBlitter::BlitTiles(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                            engine::Vec2 centre, float halfPixels, const std::vector<Tile>& tiles,
                            SDL_Color tint)
{
    if (halfPixels <= 0.0f) return;
    // Once for the whole batch, because BlitTile doesn't set the tint itself.
    SetTint(texture, tint);
    for (const Tile& tile : tiles)
        BlitTile(renderer, texture, textureWidth, textureHeight, tile,
                 TileRect(centre, halfPixels, tile, textureWidth));
}

// Keeps a tile when its nearest point isn't beyond `outer` and its farthest corner isn't inside
// `inner`. For n = 4 and a band of 0.8 to 1, the four middle tiles reach only 0.71 and are
// dropped, leaving 12 of 16.
std::vector<QuadBlitter::Tile> QuadBlitter::AnnulusTiles(float inner, float outer, int n)
{
    std::vector<Tile> tiles;
    // Avoids dividing by zero; n = 0 gives a single tile spanning the texture.
    n = std::max(1, n);
    const float step = 1.0f / static_cast<float>(n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x0 = static_cast<float>(i) * step;
            const float y0 = static_cast<float>(j) * step;
            // In centred coordinates, -1..1.
            const float cx0 = x0 * 2.0f - 1.0f;
            const float cx1 = (x0 + step) * 2.0f - 1.0f;
            const float cy0 = y0 * 2.0f - 1.0f;
            const float cy1 = (y0 + step) * 2.0f - 1.0f;
            // Clamping the centre into the tile's span gives its nearest point, 0 when the tile
            // straddles the axis.
            const float nx = std::clamp(0.0f, cx0, cx1);
            const float ny = std::clamp(0.0f, cy0, cy1);
            const float nearest = std::sqrt(nx * nx + ny * ny);
            const float fx = std::max(std::fabs(cx0), std::fabs(cx1));
            const float fy = std::max(std::fabs(cy0), std::fabs(cy1));
            const float farthest = std::sqrt(fx * fx + fy * fy);
            if (farthest < inner || nearest > outer) continue;
            // Stored as fractions of the texture, as TileSource and TileRect expect, not in
            // centred coordinates.
            tiles.push_back({x0, y0, x0 + step, y0 + step});
        }
    return tiles;
}
