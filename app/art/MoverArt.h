#pragma once

// The things that cross the space scene: meteorites, UFOs, the shooting star and the trails;
// painted on first use. Sizes (canvas units across) are SpaceArt's constants:
//   Meteorite(0..1)  tumbling rock (a look outside gives look 0)      [kMeteoriteSize]
//   Ufo(0..1)        flying saucer with rim lights (likewise)         [kUfoSize]
//   ShootingStar     the bright head of a shooting star (additive)    [kShootingStarSize]
//   Trail            a soft white streak, brightest at its right end and fading to nothing at its
//                    left; tinted by the star colour (additive)       [kTrailSize]
// PictureCatalogue names them (space/meteorite/N, space/ufo/N, space/shootingstar, space/trail).

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class MoverArt {
public:
    static SpriteRecipe Meteorite(int look);
    static SpriteRecipe Ufo(int look);
    static SpriteRecipe ShootingStar();
    static SpriteRecipe Trail();
};
