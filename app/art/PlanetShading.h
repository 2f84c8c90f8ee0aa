#pragma once

// The shading of round bodies the space pictures share: lit spheres and their longitude and
// latitude, craters, atmospheres' outer glow, banded gas giants and ring systems. Used by the
// planets of the backdrop, the meteorites and the reward story's planets. Canvas units; normals
// and light directions are unit vectors with z towards the viewer.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ArtShading.h"
#include "SpaceShading.h"
#include "engine/Math.h"

namespace art {

// --- Spheres -------------------------------------------------------------------------------------

// Light of the planets: from the upper left, towards the viewer.
inline const Vec3 kLight = Normalize({-0.55f, 0.5f, 0.67f});

inline Vec3 SphereNormal(Vec2 q, float radius)
{
    const Vec2 u = q / radius;
    return {u.x, u.y, std::sqrt(std::max(0.0f, 1.0f - u.Dot(u)))};
}

// Longitude (x) and latitude (y) in radians of a point of the sphere with normal n.
inline Vec2 LonLat(Vec3 n)
{
    return {std::atan2(n.x, n.z), std::asin(std::clamp(n.y, -1.0f, 1.0f))};
}

// Diffuse light with a soft terminator, a little ambient, and the limb darkening of a thick sky.
inline float Lighting(Vec3 n, Vec3 light, float ambient, float limb)
{
    const float wrap = 0.18f;
    const float diffuse = std::max(0.0f, (n.Dot(light) + wrap) / (1.0f + wrap));
    // A crater's tilt can turn a normal at the limb a hair away from the viewer: no negative root.
    return (ambient + (1.0f - ambient) * diffuse) * (1.0f - limb + limb * std::sqrt(std::max(0.0f, n.z)));
}

// A bowl-shaped crater on a sphere: centre direction, angular radius (radians), depth (0..1).
struct Crater {
    Vec3 centre;
    float radius = 0.1f;
    float depth = 0.6f;
};

inline std::vector<Crater> MakeCraters(int count, std::uint32_t seed, float smallest, float largest)
{
    std::vector<Crater> craters;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::int32_t>(i);
        const float x = 2.0f * Hash01(s, 1, seed) - 1.0f;
        const float y = 2.0f * Hash01(s, 2, seed) - 1.0f;
        const float z = 0.3f + 0.7f * Hash01(s, 3, seed);
        const float size = Hash01(s, 4, seed);
        craters.push_back({Normalize({x, y, z}), smallest + (largest - smallest) * size * size,
                           0.5f + 0.5f * Hash01(s, 5, seed)});
    }
    return craters;
}

// Tilts the normal `n` by the walls and rims of the craters and gives how much darker (floors)
// or brighter (rims) the ground is there, -1..1.
inline Vec3 CraterRelief(Vec3 n, const std::vector<Crater>& craters, float& albedoShift)
{
    Vec3 tilt{};
    albedoShift = 0.0f;
    for (const Crater& crater : craters) {
        const float cosAngle = n.Dot(crater.centre);
        if (cosAngle < std::cos(crater.radius * 1.45f)) continue;
        const float angle = std::acos(std::min(cosAngle, 1.0f));
        const Vec3 away = n - crater.centre * cosAngle;
        const float awayLength = away.Length();
        if (awayLength < 1e-5f) continue;
        const Vec3 dir = away * (1.0f / awayLength);
        const float x = angle / crater.radius;
        if (x < 1.0f) {
            tilt = tilt - dir * (0.75f * crater.depth * x);
            albedoShift -= 0.10f * crater.depth * Smooth(1.0f, 0.5f, x);
        } else {
            tilt = tilt + dir * (0.45f * crater.depth * Smooth(1.45f, 1.0f, x));
        }
        albedoShift += 0.12f * crater.depth * Gauss(x - 1.0f, 0.12f);
    }
    return Normalize(n + tilt);
}

// A glow just outside a disc of `radius`, brighter on the side facing the light (atmospheres).
inline float OuterGlow(Vec2 q, float radius, float width, Vec3 light)
{
    const float r = q.Length();
    if (r <= radius) return 0.0f;
    const Vec2 dir = q / r;
    const Vec2 lightDir = Vec2{light.x, light.y} / std::max(Vec2{light.x, light.y}.Length(), 1e-4f);
    const float facing = Smooth(-0.4f, 0.8f, dir.Dot(lightDir));
    return Gauss(r - radius, width) * (0.12f + 0.88f * facing);
}

// --- Banded giants -------------------------------------------------------------------------------

struct BandLook {
    Color zone;   // light bands
    Color belt;   // dark bands
    Color accent; // streaks and the storm
    float bands;  // band frequency over latitude
    std::uint32_t seed;
    bool storm;
};

// The colour of a banded atmosphere at longitude/latitude `ll`.
inline Color BandedSurface(Vec2 ll, const BandLook& look)
{
    const float turbulence = Noise(Vec2{ll.x * 2.4f, ll.y * 12.0f}, look.seed, 4);
    const float wave =
        std::sin(ll.y * look.bands + 2.4f * turbulence + 0.5f * std::sin(ll.x * 3.0f + ll.y * 6.0f));
    Color c = Mix(look.belt, look.zone, Smooth(-0.45f, 0.45f, wave));
    const float streak = Value(Vec2{ll.x * 5.0f + turbulence * 3.0f, ll.y * 38.0f}, look.seed + 3u);
    c = Mix(c, look.accent, 0.22f * Smooth(0.55f, 0.95f, streak));
    if (look.storm) {
        const Vec2 e{(ll.x + 0.35f) / 0.36f, (ll.y + 0.34f) / 0.15f};
        const float spot = e.Dot(e);
        c = Mix(c, look.accent, 0.85f * Smooth(1.0f, 0.45f, spot));
        c = Scaled(c, 1.0f - 0.22f * Gauss(spot - 1.0f, 0.25f));
    }
    return Scaled(c, 1.0f - 0.35f * Smooth(0.55f, 1.0f, std::fabs(std::sin(ll.y))));
}

// --- Ringed planets ------------------------------------------------------------------------------

struct RingLook {
    BandLook body;
    Color ringInner;
    Color ringOuter;
    float tilt; // the rings' minor axis over their major axis
};

// Coverage (alpha) and colour of a ring system at ring-plane radius `rr` between `inner` and
// `outer`: bands, a dark gap two thirds out, soft edges `soft` wide.
inline Color RingSystem(float rr, float inner, float outer, float soft, const RingLook& look)
{
    if (rr < inner - soft || rr > outer + soft) return {0.0f, 0.0f, 0.0f, 0.0f};
    const float u = (rr - inner) / (outer - inner);
    float density = 0.55f + 0.25f * std::sin(u * 47.0f) * std::sin(u * 13.0f + 1.0f);
    density *= 0.45f + 0.55f * Smooth(0.0f, 0.25f, u); // the faint inner ring
    density *= 1.0f - 0.85f * Gauss(u - 0.66f, 0.03f); // the gap
    density *= Smooth(-soft, soft, rr - inner) * Smooth(-soft, soft, outer - rr);
    Color c = Mix(look.ringInner, look.ringOuter, u);
    c = Scaled(c, 0.85f + 0.3f * Value(Vec2{rr * 0.35f, 0.5f}, look.body.seed + 17u));
    c.a = engine::Clamp01(density);
    return c;
}

// A ringed planet of `radius` with rings from `inner` to `outer` (canvas units in the ring plane).
inline Color RingedPlanet(Vec2 p, float px, float radius, float inner, float outer, const RingLook& look)
{
    const float ry = p.y / look.tilt;
    const float rr = std::sqrt(p.x * p.x + ry * ry);
    Color ring = RingSystem(rr, inner, outer, 1.2f * px / look.tilt, look);
    // The planet's shadow falls on the far rings, away from the light.
    if (ring.a > 0.0f && p.y > 0.0f) {
        const Vec2 shadowDir{-kLight.x, -kLight.y};
        const Vec2 ringPoint{p.x, ry};
        const float along = ringPoint.Dot(shadowDir / shadowDir.Length());
        const Vec2 side = ringPoint - shadowDir / shadowDir.Length() * along;
        if (along > 0.0f)
            ring = Scaled(ring, 0.35f + 0.65f * Smooth(radius * 0.85f, radius * 1.05f, side.Length()));
    }
    ring = Scaled(ring, 0.9f);
    const float r = p.Length();
    const float cover = Coverage(r - radius, px);
    Color body{0.0f, 0.0f, 0.0f, 0.0f};
    if (cover > 0.0f) {
        const Vec3 n = SphereNormal(p, radius);
        float lit = Lighting(n, kLight, 0.04f, 0.4f);
        // The rings' shadow: a thin dark band across the body just above the near rings.
        const float shadowBand = Gauss(p.y - radius * 0.12f - std::fabs(p.x) * 0.0f, radius * 0.05f);
        lit *= 1.0f - 0.35f * shadowBand * Smooth(0.3f, 0.9f, 1.0f - std::fabs(p.x) / radius);
        body = Scaled(BandedSurface(LonLat(n), look.body), lit);
        body.a = cover;
    }
    // The near half of the rings (below the centre) passes in front of the body.
    return Clamped(p.y < 0.0f ? Over(ring, body) : Over(body, ring));
}

} // namespace art
