#pragma once

// The game's pictures, made by code: every sprite name the game uses, with its recipe. One look
// for the whole set: deep space behind, light-coloured shapes with soft glows in front; rings and
// stars are painted white and take the type colour from the Image's tint.
//
// Names: ring/{big,medium,small,micro}/{normal,glow,locked}, ring/<size>/glow/<colour> (the glow
// in a type's colour: orange, red, yellow, blue, green, violet, teal), hint/ring (and hint/ring/N),
// star/{lit,unlit,glow}, ripple, connection/{bar,fill}, tutorial/hand, package/ring (and
// package/ring/N), background/space, background/twinkle, shape/ellipse, and the placeholder.

#include <string>
#include <vector>

#include "SpriteRecipe.h"
#include "engine/Math.h"

class SpriteArt {
public:
    // The placeholder drawn for a name the atlas does not know: a checkered square, easy to spot.
    static constexpr const char* kPlaceholder = "placeholder";

    // Every recipe. `canvasSize`: the canvas in units (the background is made to cover it).
    static std::vector<SpriteRecipe> Recipes(engine::Vec2 canvasSize);

    // Name prefixes that share one picture ("hint/ring/3" -> "hint/ring"), checked in order.
    struct Alias {
        std::string prefix;
        std::string target;
    };
    static std::vector<Alias> Aliases();

    // Ring band geometry shared with anyone who needs to know where a ring is drawn: the band's
    // outer edge and thickness in canvas units, for a ring of radius `radius` (half its rectangle).
    static float RingOuterEdge(float radius) { return radius - 2.0f; }
    static constexpr float kRingThickness = 22.0f;
};
