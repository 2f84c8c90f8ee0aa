#pragma once

// The pictures of the level and package menus: level buttons in their three looks with their
// pulse, glow and orbit, a package's completion band, constellation and play button, and the page
// and difficulty points. White, tinted by the Image; painted on first use. PictureCatalogue names
// them (level/..., package/..., ui/point/...). Canvas units:
// Level menu (buttons 260 x 260; the number is drawn over the middle)
//   LevelSolved     solid face, thin outer ring, small tick under the number
//   LevelCurrent    solid face lit from within, bright rim
//   LevelPulse      the pulsing ring round the current one (annulus)
//   LevelLocked     dim see-through face, dashed rim, small lock under the number
//   LevelGlow       additive halo for the button's rectangle, spills 25% past it
//   LevelOrbit      388 x 388  faint orbit with a moon round a solved button (annulus)
// Package menu
//   PackageFill     400 x 400  completion band just inside the package ring (annulus; the Image's
//                              radial fill cuts it)
//   PackageStar     64 x 64    constellation star: core, four thin rays, glow
//   PackageConnection 128 x 8  line from a star (left end, the pivot) towards the centre,
//                              stretched along x, dimmer towards its right end
//   PackagePlay     240 x 240  see-through disc with a solid play triangle
//   PagePoint, PagePointSelected            32 x 32  small disc; larger glowing disc
//   DifficultyPoint, DifficultyPointFilled  40 x 40  empty circle; the disc inside it

#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class MenuArt {
public:
    static SpriteRecipe LevelSolved();
    static SpriteRecipe LevelCurrent();
    static SpriteRecipe LevelLocked();
    static SpriteRecipe LevelPulse();
    static SpriteRecipe LevelGlow();
    static SpriteRecipe LevelOrbit();
    static SpriteRecipe PackageFill();
    static SpriteRecipe PackageStar();
    static SpriteRecipe PackageConnection();
    static SpriteRecipe PackagePlay();
    static SpriteRecipe PagePoint();
    static SpriteRecipe PagePointSelected();
    static SpriteRecipe DifficultyPoint();
    static SpriteRecipe DifficultyPointFilled();
};
