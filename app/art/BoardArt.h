#pragma once

// The pictures of the board and what is drawn with it: one look for the whole set, deep space
// behind, light-coloured shapes with soft glows in front. Rings and stars are painted white and
// take the type colour from the Image's tint; only the glow of a ring type carries its colour,
// given by the caller from the ring configuration (PictureCatalogue reads it there). What the
// pictures are called is PictureCatalogue's.
//   Ring            a ring band of a slot's size in a look (normal, glow, locked): white
//   TypeGlowRing    the glow look in a type's colour, painted when first shown
//   HintRing        the thin dashed ring of a hint (and of the reward puzzle's figures)
//   PackageRing     the home screen's thin package ring
//   Star(lit), StarGlow, Ripple, ConnectionBar, ConnectionFill, Hand (the tutorial's), Space (the
//   backdrop of last resort), Twinkle, Ellipse (a plain disc) and the Placeholder

#include "core/RingTypes.h"
#include "engine/Math.h"
#include "render/SpriteRecipe.h"

class BoardArt {
public:
    enum class RingLook { Normal, Glow, Locked };

    static SpriteRecipe Ring(RingTypes::eRingSize size, RingLook look);
    static SpriteRecipe TypeGlowRing(RingTypes::eRingSize size, engine::Color typeColour);
    static SpriteRecipe HintRing();
    static SpriteRecipe PackageRing();
    static SpriteRecipe Star(bool lit);
    static SpriteRecipe StarGlow();
    static SpriteRecipe Ripple();
    static SpriteRecipe ConnectionBar();
    static SpriteRecipe ConnectionFill();
    static SpriteRecipe Hand();
    // `canvasSize`: the canvas in units, which the backdrop covers.
    static SpriteRecipe Space(engine::Vec2 canvasSize);
    static SpriteRecipe Twinkle();
    static SpriteRecipe Ellipse();
    // A checkered square, easy to spot: what the atlas draws for a name it does not know.
    static SpriteRecipe Placeholder();

    // The radius (half the rectangle, canvas units) of a ring slot of `size`: 210 (big), 160, 110,
    // 60 (micro), as the formation template lays them out.
    static float RingRadius(RingTypes::eRingSize size);
    // Ring band geometry shared with anyone who needs to know where a ring is drawn: the band's
    // outer edge and thickness in canvas units, for a ring of radius `radius` (half its rectangle).
    static float RingOuterEdge(float radius) { return radius - 2.0f; }
    static constexpr float kRingThickness = 22.0f;
};
