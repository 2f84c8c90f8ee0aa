#pragma once

// The pictures of the level and package menus: level buttons in their three looks with their
// pulse, glow and orbit, a package's completion band, constellation and play button, and the page
// and difficulty points. White, tinted by the Image; painted on first use. Canvas units:
// Level menu (buttons 260 x 260; the number is drawn over the middle)
//   level/button/solved        solid face, thin outer ring, small tick under the number
//   level/button/current       solid face lit from within, bright rim
//   level/button/current/pulse the pulsing ring round it (annulus)
//   level/button/locked        dim see-through face, dashed rim, small lock under the number
//   level/button/glow          additive halo for the button's rectangle, spills 25% past it
//   level/button/ring          388 x 388  faint orbit with a moon round a solved button (annulus)
// Package menu
//   package/ring/fill          400 x 400  completion band just inside package/ring (annulus; the
//                                         Image's radial fill cuts it)
//   package/star               64 x 64    constellation star: core, four thin rays, glow
//   package/connection         128 x 8    line from a star (left end, the pivot) towards the centre,
//                                         stretched along x, dimmer towards its right end
//   package/play               240 x 240  see-through disc with a solid play triangle
//   ui/point/page, ui/point/page/selected           32 x 32  small disc; larger glowing disc
//   ui/point/difficulty, ui/point/difficulty/filled 40 x 40  empty circle; the disc inside it

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class MenuArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
