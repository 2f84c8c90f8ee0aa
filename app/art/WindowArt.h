#pragma once

// The windows and what is drawn round them: the deep-blue panel and its title band, the dimming
// overlay, the busy spinner, the tooltip bubble and the won level's banner. Painted on first use.
// Canvas units:
//   ui/window/panel            900 x 1100 deep-blue rounded panel, light border, soft outer glow
//   ui/window/title_bar        900 x 170  faint band for the panel's top, its corners, a light rule below
//   ui/overlay                 plain white; the window manager tints it black with alpha
//   ui/spinner                 160 x 160  270-degree arc fading behind its head; turned clockwise
//   ui/tooltip                 900 x 340  speech bubble of the panel's look, pointer at the top centre
//   ui/end_screen/banner       canvas width x 300  glowing band between two rules, fading to the sides

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class WindowArt {
public:
    // Every recipe of this part. `canvasSize`: the canvas in units (the end-screen banner spans its width).
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
};
