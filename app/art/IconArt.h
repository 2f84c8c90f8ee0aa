#pragma once

// The icons: white glyphs of one stroke weight on a 96 x 96 square, centred by weight, drawn on
// ui/button/round; each takes its colour from the Image's tint and is painted on first use.
//   icon/play  icon/restart  icon/hint  icon/hint/off  icon/next  icon/menu  icon/close  icon/back
//   icon/sound_on  icon/sound_sfx_only  icon/sound_music_only  icon/sound_off
//   icon/rate  icon/share  icon/leaderboard  icon/games_service  icon/games_service/off
//   icon/social_a (a plain "f")  icon/social_b (a box camera)  icon/video (play on a screen: an ad)
//   icon/lock  icon/tick  icon/info  icon/settings
// The play, lock and tick glyphs are drawn small on other pictures too, so their shapes are public.

#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class IconArt {
public:
    // Every recipe of this part. `canvasSize` (the canvas in units) is not needed here; every part
    // takes it alike.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);

    // Glyph shapes: signed distances in canvas units (negative inside) from `p`, a point of the
    // icon's square measured from its centre, y up. The strokes keep within about 40 units of it.
    static float PlayGlyph(engine::Vec2 p);
    static float LockGlyph(engine::Vec2 p);
    static float TickGlyph(engine::Vec2 p);
};
