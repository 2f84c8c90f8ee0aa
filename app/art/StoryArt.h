#pragma once

// The pictures of the reward story: the ship and its flame, the reward planets, the radio signal
// and the dotted baseline; painted on first use. Sizes (canvas units across) are SpaceArt's:
//   story/ship            small space ship, nose pointing right (+x)           [kShipSize]
//   story/exhaust         its flame (additive), base at the right edge, tip to the left; scaling
//                         its x about a pivot on the right edge stretches it   [kExhaustSize]
//   story/planet/0..4     reward planets: lava, ice, ocean world, ringed violet giant, desert
//                                                                              [kStoryPlanetSize]
//   story/signal          one arc of a radio signal about the picture's centre, opening upwards;
//                         three of them at growing sizes on one centre make the sign, and the
//                         Image's turn aims it                                 [kSignalSize]
//   story/baseline        a thin dotted line along x                           [kBaselineSize]

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class StoryArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
