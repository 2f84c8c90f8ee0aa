#pragma once

// The pictures of the interface: buttons and icons, windows and the dimming overlay, level buttons,
// package rings and their constellations, page and difficulty points, the reward puzzle's figures.

#include <vector>

#include "SpriteArt.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

class InterfaceArt {
public:
    // Every recipe of this set. `canvasSize`: the canvas in units.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
    // Name prefixes of this set that share one picture.
    static std::vector<SpriteArt::Alias> Aliases();
};
