#pragma once

// The buttons' faces: the round glassy button the icons sit on and its halo, and the wide capsules
// of a window's choices. White, tinted by the Image; painted on first use. Canvas units:
//   ui/button/round            160 x 160  see-through disc with a light rim; icons sit on it
//   ui/button/round/glow       160 x 160  additive halo for the same rectangle, spills 30% past it
//   ui/button/pill             520 x 140  solid capsule for a window's main button (text on it)
//   ui/button/pill/outline     520 x 140  light outline with a faint face: the lesser choice

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class ButtonArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
