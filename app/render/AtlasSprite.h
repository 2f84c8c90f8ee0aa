#pragma once

// One picture of the atlas as the renderer uses it: the texture (owned by the atlas), its size in
// pixels and how it covers an Image's rectangle.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "QuadBlitter.h"
#include "RadialProfile.h"
#include "SpriteLayout.h"

struct AtlasSprite {
    // Owned by SpriteAtlas; valid until its next Build or, for a picture of a resident group, until
    // another of the group is asked for (then null: the sprite draws nothing).
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SpriteLayout layout;
    // Annulus sprites: the tiles of the texture the band touches, for drawing it without its middle.
    std::vector<QuadBlitter::Tile> tiles;
    // The distinct columns (x0, x1) and rows (y0, y1) of `tiles`, left to right and top to bottom.
    std::vector<QuadBlitter::Tile> tileColumns;
    std::vector<QuadBlitter::Tile> tileRows;
    // Additive sprites of one colour: the texture's alpha (width x height, rows from the top) and
    // that colour, for drawing them without SDL (see SoftwareLight); empty for the others. Radial
    // ones also keep their alpha along a radius.
    std::vector<std::uint8_t> alphaPlane;
    SDL_Color plainColour{0, 0, 0, 0};
    RadialProfile profile;
};
