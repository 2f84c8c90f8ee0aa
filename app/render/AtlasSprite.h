#pragma once

// One picture of the atlas as the renderer uses it: the texture (owned by the atlas), its size in
// pixels and how it covers an Image's rectangle.

#include <vector>

#include "QuadBlitter.h"
#include "SpriteLayout.h"

struct SDL_Texture;

struct AtlasSprite {
    SDL_Texture* texture = nullptr; // owned by SpriteAtlas; valid until its next Build
    int width = 0;
    int height = 0;
    SpriteLayout layout;
    // Annulus sprites: the tiles of the texture the band touches, for drawing it without its middle.
    std::vector<QuadBlitter::Tile> tiles;
};
