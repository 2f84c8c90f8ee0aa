#pragma once

// The pictures of the reward story: the ship and its flame, the reward planets, the radio signal
// and the dotted baseline; painted on first use. Sizes (canvas units across) are SpaceArt's:
//   Ship         small space ship, nose pointing right (+x)             [kShipSize]
//   Exhaust      its flame (additive), base at the right edge, tip to the left; scaling its x
//                about a pivot on the right edge stretches it           [kExhaustSize]
//   Planet(0..4) reward planets: lava, ice, ocean world, ringed violet giant, desert (an index
//                outside gives the nearest)                             [kStoryPlanetSize]
//   Signal       one arc of a radio signal about the picture's centre, opening upwards; three of
//                them at growing sizes on one centre make the sign, and the Image's turn aims it
//                                                                       [kSignalSize]
//   Baseline     a thin dotted line along x                             [kBaselineSize]
// PictureCatalogue names them (story/...).

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class StoryArt {
public:
    static constexpr int c_nPlanets = 5;

    static SpriteRecipe Ship();
    static SpriteRecipe Exhaust();
    static SpriteRecipe Planet(int index);
    static SpriteRecipe Signal();
    static SpriteRecipe Baseline();
};
