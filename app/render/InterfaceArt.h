#pragma once

// The pictures of the interface: buttons and icons, windows and the dimming overlay, level buttons,
// package rings and their constellations, page and difficulty points, the reward puzzle's figures.
// All are painted on first use (lazy). White pictures take their colour from the Image's tint;
// the panels carry their own deep blue. Sizes are the rectangles they are made for, canvas units.
//
// Buttons
//   ui/button/round            160 x 160  see-through disc with a light rim; icons sit on it
//   ui/button/round/glow       160 x 160  additive halo for the same rectangle, spills 30% past it
//   ui/button/pill             520 x 140  solid capsule for a window's main button (text on it)
//   ui/button/pill/outline     520 x 140  light outline with a faint face: the lesser choice
// Icons, 96 x 96, white glyphs of one stroke weight, centred by weight; drawn on ui/button/round
//   icon/play  icon/restart  icon/hint  icon/hint/off  icon/next  icon/menu  icon/close  icon/back
//   icon/sound_on  icon/sound_sfx_only  icon/sound_music_only  icon/sound_off
//   icon/rate  icon/share  icon/leaderboard  icon/games_service  icon/games_service/off
//   icon/social_a (a plain "f")  icon/social_b (a box camera)  icon/video (play on a screen: an ad)
//   icon/lock  icon/tick  icon/info  icon/settings
// Windows
//   ui/window/panel            900 x 1100 deep-blue rounded panel, light border, soft outer glow
//   ui/window/title_bar        900 x 170  faint band for the panel's top, its corners, a light rule below
//   ui/overlay                 plain white; the window manager tints it black with alpha
//   ui/spinner                 160 x 160  270-degree arc fading behind its head; turned clockwise
//   ui/tooltip                 900 x 340  speech bubble of the panel's look, pointer at the top centre
//   ui/end_screen/banner       canvas width x 300  glowing band between two rules, fading to the sides
//   ui/logo                    960 x 300  the word mark ORBITRA in strokes, an orbit round the O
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
// Reward puzzle (a figure is drawn in the 420-unit rectangle of hint/ring/N)
//   puzzle/figure/frame        480 x 480  blue disc behind a figure's rings, light rim
//   puzzle/cut                 420 x 420  radial bar with an arrowhead at the top, over the figure;
//                                         turned about its centre for right, down and left
//   puzzle/success             300 x 300  tick in a ring with a burst of twelve rays (it spins)
//   puzzle/variant_button      260 x 150  solid rounded face tinted with the answer's colour
// Consent screen
//   consent/accept_particle    48 x 48    additive warm spark
//   consent/panel -> ui/window/panel, consent/button/accept -> ui/button/pill,
//   consent/button/decline -> ui/button/pill/outline (aliases)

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
