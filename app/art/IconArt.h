#pragma once

// The icons: white glyphs of one stroke weight on a 96 x 96 square, centred by weight, drawn on
// ButtonArt::Round; each takes its colour from the Image's tint and is painted on first use.
// PictureCatalogue names them (icon/...). SocialA is a plain "f", SocialB a box camera, Video a
// play sign on a screen (an ad). The play, lock and tick glyphs are drawn small on other pictures
// too, so their shapes are public.

#include <cstdint>

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class IconArt {
public:
    enum class Glyph : std::uint8_t {
        Play,
        Restart,
        Hint,
        HintOff,
        Next,
        Menu,
        Close,
        Back,
        SoundOn,
        SoundSfxOnly,
        SoundMusicOnly,
        SoundOff,
        Rate,
        Share,
        Leaderboard,
        GamesService,
        GamesServiceOff,
        SocialA,
        SocialB,
        Video,
        Lock,
        Tick,
        Info,
        Settings,
        Count // not a glyph: how many there are
    };

    // The icon of `glyph` (Count and beyond give the play icon).
    static SpriteRecipe Icon(Glyph glyph);

    // Glyph shapes: signed distances in canvas units (negative inside) from `p`, a point of the
    // icon's square measured from its centre, y up. The strokes keep within about 40 units of it.
    static float PlayGlyph(engine::Vec2 p);
    static float LockGlyph(engine::Vec2 p);
    static float TickGlyph(engine::Vec2 p);
};
