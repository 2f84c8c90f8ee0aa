#pragma once

// Shapes and shading the interface pictures share: signed distances to strokes, arcs and ellipses,
// the white-with-a-halo look of glyphs and buttons, and the recipe every interface picture starts
// from. Canvas units throughout; `px` is the size of a texture pixel in canvas units.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ArtShading.h"
#include "engine/Math.h"
#include "render/SpriteRecipe.h"

namespace art {

inline constexpr float kTau = 2.0f * engine::kPi;
inline constexpr float kDeg = engine::kDegToRad;

// --- Distances -----------------------------------------------------------------------------------
// Signed distances in canvas units, negative inside.

inline float Segment(Vec2 p, Vec2 a, Vec2 b)
{
    return Capsule(p, a, b, 0.0f);
}

inline float Circle(Vec2 p, Vec2 centre, float radius)
{
    return (p - centre).Length() - radius;
}

inline Vec2 Rotate(Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

inline Vec2 Polar(float radius, float radians)
{
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// Distance to the centre line of an arc of `radius` about `centre` that starts at `start` and turns
// `sweep` radians counter-clockwise (sweep in (0, 2 pi]).
inline float Arc(Vec2 p, Vec2 centre, float radius, float start, float sweep)
{
    const Vec2 q = p - centre;
    float turn = std::atan2(q.y, q.x) - start;
    turn -= kTau * std::floor(turn / kTau);
    if (turn <= sweep) return std::fabs(q.Length() - radius);
    const float toStart = (q - Polar(radius, start)).Length();
    const float toEnd = (q - Polar(radius, start + sweep)).Length();
    return std::min(toStart, toEnd);
}

// Close to the distance to an ellipse of semi-axes `radii` turned by `radians` (exact on its axes;
// good enough for strokes a few units wide).
inline float Ellipse(Vec2 p, Vec2 centre, Vec2 radii, float radians)
{
    const Vec2 q = Rotate(p - centre, -radians);
    const Vec2 k{q.x / radii.x, q.y / radii.y};
    const Vec2 k2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
    const float k0 = k.Length();
    const float k1 = k2.Length();
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

// A union with a rounded seam `k` units wide.
inline float SmoothUnion(float a, float b, float k)
{
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

inline float Subtract(float shape, float hole)
{
    return std::max(shape, -hole);
}

// --- Shading -------------------------------------------------------------------------------------

inline Color White(float alpha)
{
    return {1.0f, 1.0f, 1.0f, engine::Clamp01(alpha)};
}

// The glow of `strength` round a shape, outside it only (so it never lightens a see-through face),
// falling off over `width` units.
inline float Halo(float distance, float px, float strength, float width)
{
    return strength * Gauss(std::max(distance, 0.0f), width) * (1.0f - Coverage(distance, px));
}

// A solid shape with a soft halo of `strength` that falls off over `width` units outside it.
inline float Lit(float distance, float px, float strength, float width)
{
    return Coverage(distance, px) + Halo(distance, px, strength, width);
}

// 1 inside the drawn box, falling to 0 over its last `margin` units: a halo never ends in a cut.
inline float BorderFade(Vec2 p, Vec2 half, float margin)
{
    return Smooth(half.x, half.x - margin, std::fabs(p.x)) * Smooth(half.y, half.y - margin, std::fabs(p.y));
}

// The alpha of a body of alpha `body` (0..1) laid over its glow of alpha `glow`.
inline float OverGlow(float body, float glow)
{
    return body + (1.0f - body) * glow;
}

// A shape painted in two colours: `body` over the shape, `halo` for its glow; alpha is `body` coverage
// (times `bodyAlpha`) over the halo.
inline Color Glowing(Color body, Color halo, float coverage, float bodyAlpha, float glow)
{
    const float solid = coverage * bodyAlpha;
    const float a = OverGlow(solid, glow);
    if (a <= 0.0f) return halo.WithAlpha(0.0f);
    return Mix(halo, body, solid / a).WithAlpha(engine::Clamp01(a));
}

// A picture of the interface: painted on first use, drawn `extent` times its rectangle `rect`
// (canvas units) about its centre. PictureCatalogue names it.
inline SpriteRecipe Recipe(Vec2 rect, Vec2 extent, std::function<Color(Vec2 p, float unitsPerPixel)> shader)
{
    SpriteRecipe recipe;
    recipe.rectUnits = rect;
    recipe.layout.extent = extent;
    recipe.shader = std::move(shader);
    recipe.lazy = true;
    return recipe;
}

// The extent that gives a rectangle `margin` units of room on every side for its glow.
inline Vec2 Margin(Vec2 rect, float margin)
{
    return {(rect.x + 2.0f * margin) / rect.x, (rect.y + 2.0f * margin) / rect.y};
}

// The light rim of the panels and frames, and the brighter line along it.
inline constexpr Color kRim{0.56f, 0.78f, 1.0f, 1.0f};
inline constexpr Color kRimLine{0.78f, 0.9f, 1.0f, 1.0f};

} // namespace art
