#pragma once

// The sizes of the space scene's pictures, shared by the parts that paint them and by the code
// that lays them out (DemoBackdrop). The parts, each listing its pictures:
//   BackdropArt  the five full-screen backgrounds (resident group "space/bkg")
//   PlanetArt    Saturn, moon, Jupiter and big planet, a look of each per background
//   MoverArt     meteorites, UFOs, the shooting star and its trail
//   StoryArt     the reward story's ship and flame, reward planets, signal, baseline
// Every one is painted on first use (lazy), so start-up pays for none of them; PictureCatalogue
// names them. SpaceShading.h and PlanetShading.h hold what the parts share.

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
};
