#pragma once

// How a sprite of the atlas covers the rectangle of the Image that shows it.
//
// extent: the texture is drawn `extent` times the rectangle's size about its centre, so a glow can
//         spill past the rectangle while the rectangle itself keeps the size the game laid out
//         (a ring picture's rectangle is exactly its slot: 2 x radius).
// Annulus sprites (rings, ripples) are drawn as a band of triangles between `innerRadius` and
// `outerRadius` (fractions of the drawn half-size) instead of a quad: the empty middle costs no
// fill, and the cuts of a ring become angular gaps in the band.

#include "engine/Math.h"

struct SpriteLayout {
    enum class Mesh { Quad, Annulus };

    Mesh mesh = Mesh::Quad;
    float innerRadius = 0.0f; // annulus only, fractions of the drawn half-size
    float outerRadius = 1.0f;
    engine::Vec2 extent{1.0f, 1.0f};
    bool additive = false; // light that adds to what lies beneath (glows, ripples)
    bool opaque = false;   // covers what lies beneath completely (backgrounds): drawn without blending
    // The picture depends only on the distance from its centre (ripples, glows): its turn does not
    // show, and SoftwareLight may skip the rings of pixels it cannot light (see RadialProfile).
    bool radial = false;
};
