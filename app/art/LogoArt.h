#pragma once

// The word mark, painted on first use:
//   ui/logo                    960 x 300  the word mark ORBITRA in strokes, an orbit round the O

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class LogoArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
