#pragma once

// One picture of the procedural atlas: its name, how big it is drawn, how it covers its
// rectangle, and the shader that paints it. The shader is called once per texture pixel with the
// pixel's centre in canvas units from the picture's centre (y up) and the size of a pixel in canvas
// units (for anti-aliased edges); it must be safe to call from several threads at once. The art
// (app/art/) makes the recipes and PictureCatalogue names them; the atlas only paints them.

#include <functional>
#include <string>

#include "SpriteLayout.h"
#include "engine/Math.h"

struct SpriteRecipe {
    std::string name;
    engine::Vec2 rectUnits{100.0f, 100.0f}; // the rectangle the picture is made for, canvas units
    SpriteLayout layout;
    std::function<engine::Color(engine::Vec2 p, float unitsPerPixel)> shader;
    int maxPixels = 2048; // cap on the texture's longer side
    // Texture pixels per screen pixel at rest; above 1 for pictures that are shown grown (ripples),
    // so they stay smooth where a renderer scales without filtering.
    float oversample = 1.0f;
    // Painted the first time the picture is asked for instead of at start-up: for the many pictures
    // a screen may never show, so they cost neither start-up time nor memory until then.
    bool lazy = false;
    // Pictures of one non-empty group take turns in memory: painting one releases the others of the
    // group (the full-screen backgrounds, of which a level shows one).
    std::string residentGroup;
};

// A name prefix whose names all share one picture ("hint/ring/3" -> "hint/ring"): the atlas checks
// these in order for a name that no recipe has.
struct SpriteAlias {
    std::string prefix;
    std::string target; // an exact recipe name
};
