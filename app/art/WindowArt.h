#pragma once

// The windows and what is drawn round them: the deep-blue panel and its title band, the dimming
// overlay, the busy spinner, the tooltip bubble and the won level's banner. Painted on first use.
// Canvas units:
//   Panel      900 x 1100 deep-blue rounded panel, light border, soft outer glow
//   TitleBar   900 x 170  faint band for the panel's top, its corners, a light rule below
//   Overlay    plain white; the window manager tints it black with alpha
//   Spinner    160 x 160  270-degree arc fading behind its head; turned clockwise
//   Tooltip    900 x 340  speech bubble of the panel's look, pointer at the top centre
//   EndBanner  canvas width x 300  glowing band between two rules, fading to the sides
// PictureCatalogue names them (ui/window/..., ui/overlay, ui/spinner, ui/tooltip,
// ui/end_screen/banner).

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class WindowArt {
public:
    static SpriteRecipe Panel();
    static SpriteRecipe TitleBar();
    static SpriteRecipe Overlay();
    static SpriteRecipe Spinner();
    static SpriteRecipe Tooltip();
    // `canvasSize`: the canvas in units; the banner spans its width.
    static SpriteRecipe EndBanner(engine::Vec2 canvasSize);
};
