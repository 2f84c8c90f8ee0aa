#pragma once

// The consent screen's own picture, painted on first use; PictureCatalogue names it
// (consent/accept_particle) and points the consent window's names at the window pictures it
// borrows (aliases):
//   AcceptParticle  48 x 48  additive warm spark

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class ConsentArt {
public:
    static SpriteRecipe AcceptParticle();
};
