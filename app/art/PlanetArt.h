#pragma once

// The planets of the space scene, one look of each per background (0..c_nLooks - 1, in the
// background's colours); painted on first use, one of each kind in memory at a time. Sizes (canvas
// units across) are SpaceArt's constants:
//   Saturn     ringed planet, rings tilted towards the viewer       [kSaturnSize]
//   Moon       cratered moon                                        [kMoonSize]
//   Jupiter    banded giant                                         [kJupiterSize]
//   BigPlanet  big planet with a glowing atmosphere rim, lit from the upper right: meant to stand
//              in a corner with only its lit part on screen        [kBigPlanetSize]
// PictureCatalogue names them (space/saturn/N, space/moon/N, space/jupiter/N, space/bigplanet/N).
// A look outside the range gives the nearest one.

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class PlanetArt {
public:
    static constexpr int c_nLooks = 5;

    static SpriteRecipe Saturn(int look);
    static SpriteRecipe Moon(int look);
    static SpriteRecipe Jupiter(int look);
    static SpriteRecipe BigPlanet(int look);
};
