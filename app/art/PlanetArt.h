#pragma once

// The planets of the space scene, one look of each per background, in the background's colours;
// painted on first use. Sizes (canvas units across) are SpaceArt's constants:
//   space/saturn/0..4     ringed planet, rings tilted towards the viewer       [kSaturnSize]
//   space/moon/0..4       cratered moon                                        [kMoonSize]
//   space/jupiter/0..4    banded giant                                         [kJupiterSize]
//   space/bigplanet/0..4  big planet with a glowing atmosphere rim, lit from the upper right:
//                         meant to stand in a corner with only its lit part on screen [kBigPlanetSize]

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class PlanetArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
