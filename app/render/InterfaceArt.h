#pragma once

// The pictures of the interface, gathered from the parts that paint them, in this order:
//   ButtonArt   ui/button/...      round buttons and their glow, a window's pill buttons
//   IconArt     icon/...           the white glyphs drawn on the round buttons
//   WindowArt   ui/window/..., ui/overlay, ui/spinner, ui/tooltip, ui/end_screen/banner
//   LogoArt     ui/logo            the word mark
//   MenuArt     level/..., package/..., ui/point/...   the level and package menus
//   PuzzleArt   puzzle/...         the reward puzzle's frame, cut, success mark and answer buttons
//   ConsentArt  consent/...        the consent screen's spark, and aliases for its window
// All are painted on first use (lazy). White pictures take their colour from the Image's tint;
// the panels carry their own deep blue. Each part's header lists its names and the rectangles
// (canvas units) they are made for; InterfaceShapes.h holds what the parts share.

#include <vector>

#include "SpriteArt.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

class InterfaceArt {
public:
    // Every recipe of this set. `canvasSize`: the canvas in units (the end-screen banner spans its width).
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
    // Name prefixes of this set that share one picture.
    static std::vector<SpriteArt::Alias> Aliases();
};
