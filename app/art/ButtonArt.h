#pragma once

// The buttons' faces: the round glassy button the icons sit on and its halo, and the wide capsules
// of a window's choices. White, tinted by the Image; painted on first use. Canvas units:
//   Round        160 x 160  see-through disc with a light rim; icons sit on it
//   RoundGlow    160 x 160  additive halo for the same rectangle, spills 30% past it
//   Pill         520 x 140  solid capsule for a window's main button (text on it)
//   PillOutline  520 x 140  light outline with a faint face: the lesser choice
// PictureCatalogue names them (ui/button/...).

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class ButtonArt {
public:
    static SpriteRecipe Round();
    static SpriteRecipe RoundGlow();
    static SpriteRecipe Pill();
    static SpriteRecipe PillOutline();
};
