#pragma once

// Colour arithmetic and cheap noise the space pictures share (backgrounds, planets, movers, the
// story), and the lazy recipe they start from. Colours are straight alpha; canvas units throughout.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ArtShading.h"
#include "engine/Math.h"
#include "render/SpriteRecipe.h"

namespace art {

using engine::Vec3;

inline Vec3 Normalize(Vec3 v)
{
    const float length = v.Length();
    return length > 1e-6f ? v * (1.0f / length) : v;
}

inline Color Rgb(float r, float g, float b, float a = 1.0f)
{
    return Color{r, g, b, a};
}

inline Color Scaled(Color c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

inline Color Added(Color c, Color light, float k)
{
    return {c.r + light.r * k, c.g + light.g * k, c.b + light.b * k, c.a};
}

// Straight-alpha "top over under".
inline Color Over(Color top, Color under)
{
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 1e-6f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const float wt = top.a / a;
    const float wu = under.a * (1.0f - top.a) / a;
    return {top.r * wt + under.r * wu, top.g * wt + under.g * wu, top.b * wt + under.b * wu, a};
}

inline Color Clamped(Color c)
{
    return {engine::Clamp01(c.r), engine::Clamp01(c.g), engine::Clamp01(c.b), engine::Clamp01(c.a)};
}

// Value noise like art::ValueNoise, made cheaper for the two million pixels of a background: the
// lattice corner by truncation instead of std::floor, one multiply-xorshift hash, no clamps.
inline std::int32_t FloorInt(float x)
{
    const auto i = static_cast<std::int32_t>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

inline float Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x27d4eb2du +
                      static_cast<std::uint32_t>(y) * 0x165667b1u + seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 13;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

inline float Value(Vec2 p, std::uint32_t seed)
{
    const std::int32_t ix = FloorInt(p.x);
    const std::int32_t iy = FloorInt(p.y);
    const float fx = p.x - static_cast<float>(ix);
    const float fy = p.y - static_cast<float>(iy);
    const float tx = fx * fx * (3.0f - 2.0f * fx);
    const float ty = fy * fy * (3.0f - 2.0f * fy);
    const float a = Lattice(ix, iy, seed);
    const float b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed);
    const float d = Lattice(ix + 1, iy + 1, seed);
    const float ab = a + (b - a) * tx;
    const float cd = c + (d - c) * tx;
    return ab + (cd - ab) * ty;
}

// Fractal noise of `octaves` octaves, normalised to about [0, 1).
inline float Noise(Vec2 p, std::uint32_t seed, int octaves)
{
    float sum = 0.0f;
    float amplitude = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * Value(p, seed + static_cast<std::uint32_t>(octave) * 131u);
        total += amplitude;
        // Turn each octave so the lattice of one does not line up with the next.
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f} + Vec2{13.0f, 7.0f};
        amplitude *= 0.5f;
    }
    return sum / total;
}

// 1 on the crest of a noise field, falling off on both sides: veins, cracks, filaments.
inline float Ridge(Vec2 p, std::uint32_t seed, int octaves)
{
    return 1.0f - std::fabs(2.0f * Noise(p, seed, octaves) - 1.0f);
}

// A picture painted on first use, made for a rectangle of `size` canvas units (the caller sets its
// shader; PictureCatalogue names it).
inline SpriteRecipe LazyRecipe(Vec2 size)
{
    SpriteRecipe recipe;
    recipe.rectUnits = size;
    recipe.lazy = true;
    return recipe;
}

} // namespace art
