#pragma once

// The pictures of the space scene behind the board and of the reward story, gathered from the
// parts that paint them, in this order:
//   BackdropArt  space/bkg/...      the five full-screen backgrounds (resident group "space/bkg")
//   PlanetArt    space/saturn/..., space/moon/..., space/jupiter/..., space/bigplanet/...
//   MoverArt     space/meteorite/..., space/ufo/..., space/shootingstar, space/trail
//   StoryArt     story/...          the ship and its flame, the reward planets, signal, baseline
// Every one is painted on first use (lazy), so start-up pays for none of them. Each part's header
// lists its names; SpaceShading.h and PlanetShading.h hold what the parts share.

#include <vector>

#include "SpriteArt.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

class SpaceArt {
public:
    // The pictures' own sizes (their recipes' rectangles), canvas units: an Image of this size shows
    // a picture at scale 1.
    static constexpr engine::Vec2 kSaturnSize{470.0f, 240.0f};
    static constexpr engine::Vec2 kMoonSize{200.0f, 200.0f};
    static constexpr engine::Vec2 kJupiterSize{380.0f, 380.0f};
    static constexpr engine::Vec2 kBigPlanetSize{900.0f, 900.0f};
    static constexpr engine::Vec2 kMeteoriteSize{130.0f, 130.0f};
    static constexpr engine::Vec2 kUfoSize{200.0f, 110.0f};
    static constexpr engine::Vec2 kShootingStarSize{64.0f, 64.0f};
    static constexpr engine::Vec2 kTrailSize{256.0f, 32.0f};
    static constexpr engine::Vec2 kShipSize{200.0f, 100.0f};
    static constexpr engine::Vec2 kExhaustSize{120.0f, 60.0f};
    static constexpr engine::Vec2 kStoryPlanetSize{240.0f, 240.0f};
    static constexpr engine::Vec2 kSignalSize{80.0f, 80.0f};
    static constexpr engine::Vec2 kBaselineSize{400.0f, 8.0f};

    // Every recipe of this set. `canvasSize`: the canvas in units.
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);
    // Name prefixes of this set that share one picture (none: every name has its own).
    static std::vector<SpriteArt::Alias> Aliases();
};
