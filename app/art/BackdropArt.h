#pragma once

// The five full-screen space backgrounds behind the board, each over the whole canvas
// (`canvasSize`, units): opaque, painted on first use, sharing one place in memory (resident group
// "space/bkg"), as a level shows one. PictureCatalogue names them (space/bkg/...).

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class BackdropArt {
public:
    static SpriteRecipe NebulaBlue(engine::Vec2 canvasSize);
    static SpriteRecipe VioletDusk(engine::Vec2 canvasSize);
    static SpriteRecipe TealDeep(engine::Vec2 canvasSize);
    static SpriteRecipe EmberRed(engine::Vec2 canvasSize);
    static SpriteRecipe Midnight(engine::Vec2 canvasSize);
};
