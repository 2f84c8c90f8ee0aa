#pragma once

// The things that cross the space scene: meteorites, UFOs, the shooting star and the trails;
// painted on first use. Sizes (canvas units across) are SpaceArt's constants:
//   space/meteorite/0..1  tumbling rock                                        [kMeteoriteSize]
//   space/ufo/0..1        flying saucer with rim lights                        [kUfoSize]
//   space/shootingstar    the bright head of a shooting star (additive)        [kShootingStarSize]
//   space/trail           a soft white streak, brightest at its right end and fading to nothing at
//                         its left; tinted by the star colour (additive)       [kTrailSize]

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class MoverArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
