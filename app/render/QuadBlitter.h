#pragma once

// The quick way to draw a textured rectangle: when its placement on the screen is a plain scale
// and move (no turn, no mirror), it is one SDL_RenderCopyF with the tint as colour and alpha
// modulation, which the software renderer does with its fast blitters instead of rasterising two
// triangles. Rotationally symmetric sprites (ripples, glows, rings without cuts) may ignore their
// turn and come here too, tile by tile so that their empty middles are skipped.

#include <SDL.h>

#include <vector>

#include "engine/Math.h"

class QuadBlitter {
public:
    // Where Blit puts local [min, max] and which texture pixels it shows there; false when
    // `toScreen` does not keep axes aligned. `dst` may be empty (nothing to draw).
    static bool CopyRects(int textureWidth, int textureHeight, const engine::Affine2& toScreen,
                          engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin, engine::Vec2 uvMax,
                          SDL_Rect& src, SDL_FRect& dst);
    // Draws local [min, max] showing texture part [uvMin, uvMax] (uv y down) when `toScreen` keeps
    // axes aligned; false (nothing drawn) otherwise.
    static bool Blit(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                     const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin,
                     engine::Vec2 uvMax, SDL_Color tint);

    // Draws the square of the texture centred on `centre` (screen pixels, y down) `halfPixels`
    // wide each way, only the tiles listed (fractions of the texture, x0 y0 x1 y1 with y down).
    struct Tile {
        float x0, y0, x1, y1;
    };
    static void BlitTiles(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                          engine::Vec2 centre, float halfPixels, const std::vector<Tile>& tiles,
                          SDL_Color tint);

    // Where a tile of BlitTiles lands on the screen (whole pixels), the texture pixels it shows,
    // and the blit of one tile.
    static SDL_FRect TileRect(engine::Vec2 centre, float halfPixels, const Tile& tile, int textureWidth);
    static SDL_Rect TileSource(const Tile& tile, int textureWidth, int textureHeight);
    static void BlitTile(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                         const Tile& tile, const SDL_FRect& dst);
    static void SetTint(SDL_Texture* texture, SDL_Color tint);

    // The tiles of an n x n grid over a square texture that meet the band between `inner` and
    // `outer` (fractions of the half-size).
    static std::vector<Tile> AnnulusTiles(float inner, float outer, int n);

    // The map is a similarity (equal scale on both axes, no skew): what BlitTiles can stand in for.
    static bool IsSimilarity(const engine::Affine2& toScreen);
};
