#pragma once

// The pictures of the space scene behind the board and of the reward story: backgrounds, planets,
// the shooting star and the trails, the UFO and the meteorite, the ship and the reward planets.

#include <vector>

#include "SpriteArt.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

class SpaceArt {
public:
    // Every recipe of this set. `canvasSize`: the canvas in units.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
    // Name prefixes of this set that share one picture.
    static std::vector<SpriteArt::Alias> Aliases();
};
