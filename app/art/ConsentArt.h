#pragma once

// The consent screen's own picture and the window pictures it borrows, painted on first use:
//   consent/accept_particle    48 x 48    additive warm spark
//   consent/panel -> ui/window/panel, consent/button/accept -> ui/button/pill,
//   consent/button/decline -> ui/button/pill/outline (aliases)

#include <vector>

#include "SpriteArt.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

class ConsentArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
    // Name prefixes of this part that share one picture.
    static std::vector<SpriteArt::Alias> Aliases();
};
