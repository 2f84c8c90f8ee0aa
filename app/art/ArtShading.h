#pragma once

// Small shading functions the procedural pictures share: smooth steps, anti-aliased coverage,
// glows, hashed noise and signed distances to simple shapes, all in canvas units.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace art {

using engine::Color;
using engine::Vec2;

inline float Smooth(float edge0, float edge1, float x)
{
    const float t = engine::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a shape by a pixel whose centre lies `signedDistance` units from the edge (negative
// inside), for pixels `unitsPerPixel` wide: an anti-aliased edge one pixel wide.
inline float Coverage(float signedDistance, float unitsPerPixel)
{
    return engine::Clamp01(0.5f - signedDistance / std::max(unitsPerPixel, 1e-4f));
}

inline float Gauss(float x, float width)
{
    return std::exp(-(x * x) / (width * width));
}

inline std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

inline float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

inline float ValueNoise(Vec2 p, std::uint32_t seed)
{
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float tx = Smooth(0.0f, 1.0f, p.x - fx);
    const float ty = Smooth(0.0f, 1.0f, p.y - fy);
    const float a = engine::Lerp(Hash01(ix, iy, seed), Hash01(ix + 1, iy, seed), tx);
    const float b = engine::Lerp(Hash01(ix, iy + 1, seed), Hash01(ix + 1, iy + 1, seed), tx);
    return engine::Lerp(a, b, ty);
}

inline float Fbm(Vec2 p, std::uint32_t seed)
{
    float sum = 0.0f;
    float amplitude = 0.5f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * ValueNoise(p, seed + static_cast<std::uint32_t>(octave) * 101u);
        // Turn each octave so the lattice of one does not line up with the next (no visible grid).
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f} * 1.01f + Vec2{17.0f, 9.0f};
        amplitude *= 0.5f;
    }
    return sum;
}

inline Color Mix(Color a, Color b, float t)
{
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius)
{
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = engine::Clamp01(pa.Dot(ba) / ba.Dot(ba));
    return (pa - ba * h).Length() - radius;
}

inline float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius)
{
    const Vec2 d{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// Signed distance to the triangle p0 p1 p2 (either winding), negative inside.
inline float Triangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2)
{
    const Vec2 e0 = p1 - p0;
    const Vec2 e1 = p2 - p1;
    const Vec2 e2 = p0 - p2;
    const Vec2 v0 = p - p0;
    const Vec2 v1 = p - p1;
    const Vec2 v2 = p - p2;
    const Vec2 q0 = v0 - e0 * engine::Clamp01(v0.Dot(e0) / e0.Dot(e0));
    const Vec2 q1 = v1 - e1 * engine::Clamp01(v1.Dot(e1) / e1.Dot(e1));
    const Vec2 q2 = v2 - e2 * engine::Clamp01(v2.Dot(e2) / e2.Dot(e2));
    const float winding = (e0.x * e2.y - e0.y * e2.x) < 0.0f ? -1.0f : 1.0f;
    // Squared distance to the nearest edge, and on which side of every edge the point lies.
    const float d = std::min({q0.Dot(q0), q1.Dot(q1), q2.Dot(q2)});
    const float side = std::min({winding * (v0.x * e0.y - v0.y * e0.x), winding * (v1.x * e1.y - v1.y * e1.x),
                                 winding * (v2.x * e2.y - v2.y * e2.x)});
    return side < 0.0f ? std::sqrt(d) : -std::sqrt(d);
}

} // namespace art
