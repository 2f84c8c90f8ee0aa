#pragma once

// The pictures of the space scene behind the board and of the reward story: backgrounds, planets,
// the shooting star and the trails, the UFO and the meteorite, the ship and the reward planets.
// Every one is painted on first use (lazy), so start-up pays for none of them; the five
// backgrounds share one place in memory (resident group "space/bkg"), as a level shows one.
//
// Names (canvas units across in brackets):
//   space/bkg/{nebula_blue,violet_dusk,teal_deep,ember_red,midnight}  the whole canvas, opaque
//   space/saturn/0..4     ringed planet, rings tilted towards the viewer       [kSaturnSize]
//   space/moon/0..4       cratered moon                                        [kMoonSize]
//   space/jupiter/0..4    banded giant                                         [kJupiterSize]
//   space/bigplanet/0..4  big planet with a glowing atmosphere rim, lit from the upper right:
//                         meant to stand in a corner with only its lit part on screen [kBigPlanetSize]
//   space/meteorite/0..1  tumbling rock                                        [kMeteoriteSize]
//   space/ufo/0..1        flying saucer with rim lights                        [kUfoSize]
//   space/shootingstar    the bright head of a shooting star (additive)        [kShootingStarSize]
//   space/trail           a soft white streak, brightest at its right end and fading to nothing at
//                         its left; tinted by the star colour (additive)       [kTrailSize]
//   story/ship            small space ship, nose pointing right (+x)           [kShipSize]
//   story/exhaust         its flame (additive), base at the right edge, tip to the left; scaling
//                         its x about a pivot on the right edge stretches it   [kExhaustSize]
//   story/planet/0..4     reward planets: lava, ice, ocean world, ringed violet giant, desert
//                                                                              [kStoryPlanetSize]
//   story/signal          one arc of a radio signal about the picture's centre, opening upwards;
//                         three of them at growing sizes on one centre make the sign, and the
//                         Image's turn aims it                                 [kSignalSize]
//   story/baseline        a thin dotted line along x                           [kBaselineSize]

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
