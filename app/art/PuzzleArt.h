#pragma once

// The pictures of the reward puzzle, painted on first use; a figure is drawn in the 420-unit
// rectangle of the hint ring. PictureCatalogue names them (puzzle/...). Canvas units:
//   FigureFrame    480 x 480  blue disc behind a figure's rings, light rim
//   Cut            420 x 420  radial bar with an arrowhead at the top, over the figure; turned
//                             about its centre for right, down and left
//   Success        300 x 300  tick in a ring with a burst of twelve rays (it spins)
//   VariantButton  260 x 150  solid rounded face tinted with the answer's colour

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class PuzzleArt {
public:
    static SpriteRecipe FigureFrame();
    static SpriteRecipe Cut();
    static SpriteRecipe Success();
    static SpriteRecipe VariantButton();
};
