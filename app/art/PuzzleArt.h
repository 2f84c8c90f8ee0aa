#pragma once

// The pictures of the reward puzzle, painted on first use; a figure is drawn in the 420-unit
// rectangle of hint/ring/N. Canvas units:
//   puzzle/figure/frame        480 x 480  blue disc behind a figure's rings, light rim
//   puzzle/cut                 420 x 420  radial bar with an arrowhead at the top, over the figure;
//                                         turned about its centre for right, down and left
//   puzzle/success             300 x 300  tick in a ring with a burst of twelve rays (it spins)
//   puzzle/variant_button      260 x 150  solid rounded face tinted with the answer's colour

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class PuzzleArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
