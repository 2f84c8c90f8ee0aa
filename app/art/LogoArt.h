#pragma once

// The word mark, painted on first use; PictureCatalogue names it (ui/logo):
//   Logo  960 x 300  the word mark ORBITRA in strokes, an orbit round the O

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class LogoArt {
public:
    static SpriteRecipe Logo();
};
