#pragma once

// The five full-screen space backgrounds behind the board: opaque, painted on first use, sharing
// one place in memory (resident group "space/bkg"), as a level shows one.
//   space/bkg/{nebula_blue,violet_dusk,teal_deep,ember_red,midnight}  the whole canvas

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class BackdropArt {
public:
    // Every recipe of this part. `canvasSize`: the canvas in units (each background covers it).
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
