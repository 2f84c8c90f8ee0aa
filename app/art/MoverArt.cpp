/*
 * Makes the recipes of the things that cross the space scene. Each function takes a recipe of a
 * fixed size, sets its layout flags and gives it a shader that computes the colour of one point;
 * nothing is painted here. The shaders run after these functions have returned, so they capture
 * colours, sizes and craters by value. The rocks are shaped by seeded noise, so a seed gives the
 * same rock every time.
 */
#include "MoverArt.h"

#include "PlanetShading.h"
#include "SpaceArt.h"
#include "SpaceShading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace art;

// --- Meteorites ----------------------------------------------------------------------------------

SpriteRecipe MeteoriteRecipe(Color rock, Color dark, std::uint32_t seed)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kMeteoriteSize);
    const float radius = SpaceArt::kMeteoriteSize.x * 0.5f - 16.0f;
    const std::vector<Crater> pits = MakeCraters(7, seed + 1u, 0.12f, 0.4f);
    recipe.shader = [rock, dark, seed, radius, pits](Vec2 p, float px) {
        const float r = p.Length();
        // The centre has no direction, and dividing by its zero length would spoil the noise
        // lookup, so any fixed direction serves there.
        const Vec2 dir = r > 1e-4f ? p / r : Vec2{1.0f, 0.0f};
        // A lumpy outline: the radius wanders with the direction (noise on the unit circle, so it
        // closes up).
        const float lump = 0.2f * (Value(dir * 1.7f + Vec2{3.0f, 3.0f}, seed) - 0.5f) * 2.0f +
                           0.07f * (Value(dir * 4.5f + Vec2{9.0f, 1.0f}, seed + 1u) - 0.5f) * 2.0f;
        const float edge = radius * (1.0f + lump);
        const float cover = Coverage(r - edge, px);
        if (cover <= 0.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        // The sphere is 2% larger than the outline, as points on the soft edge can lie slightly
        // beyond it and still need a normal.
        const Vec3 n0 = SphereNormal(p, edge * 1.02f);
        float shift = 0.0f;
        Vec3 n = CraterRelief(n0, pits, shift);
        // Rough faces: tilt the normal along the gradient of a noise field.
        const float e = 3.0f;
        const float h0 = Noise(p / 14.0f, seed + 5u, 3);
        const float hx = Noise((p + Vec2{e, 0.0f}) / 14.0f, seed + 5u, 3);
        const float hy = Noise((p + Vec2{0.0f, e}) / 14.0f, seed + 5u, 3);
        // The three samples must share seed and scale, or their differences would not be a slope.
        // The normal leans away from rising noise: a rise of 0.05 over 3 units to the right adds
        // -0.3 to x. The same h0 picks the dark patches, so colour and relief agree.
        n = Normalize(n + Vec3{-(hx - h0) * 6.0f, -(hy - h0) * 6.0f, 0.0f});
        Color c = Mix(rock, dark, Smooth(0.4f, 0.7f, h0));
        c = Scaled(c, (1.0f + shift) * Lighting(n, kLight, 0.06f, 0.2f));
        c.a = cover;
        return Clamped(c);
    };
    return recipe;
}

// --- UFOs ----------------------------------------------------------------------------------------

SpriteRecipe UfoRecipe(Color hull, Color glass, Color lightA, Color lightB)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kUfoSize);
    recipe.shader = [hull, glass, lightA, lightB](Vec2 p, float px) {
        // A soft glow beneath the saucer.
        const Vec2 g{p.x / 70.0f, (p.y + 30.0f) / 16.0f};
        Color c{lightA.r, lightA.g, lightA.b, 0.22f * std::exp(-g.Dot(g))};

        // The dome.
        const Vec2 domeCentre{0.0f, 4.0f};
        // A disc of radius 34 cut off flat below y = -2. The hull, which reaches up to y = 14 in
        // the middle, is laid over it later and hides the cut, so the order of the layers matters.
        const float domeDistance = std::max((p - domeCentre).Length() - 34.0f, -(p.y + 2.0f));
        if (const float dome = Coverage(domeDistance, px); dome > 0.0f) {
            const Vec2 h = (p - Vec2{-12.0f, 24.0f}) / 9.0f;
            Color d = Scaled(glass, 0.55f + 0.45f * Smooth(-2.0f, 36.0f, p.y));
            d = Added(d, Rgb(1.0f, 1.0f, 1.0f), 0.7f * std::exp(-h.Dot(h)));
            d.a = dome * 0.95f;
            c = Over(d, c);
        }
        // The hull: a flat ellipse, lit from above, with a groove round its rim.
        const Vec2 e{p.x / 92.0f, (p.y + 6.0f) / 20.0f};
        // Zero on the outline and negative inside, scaled by the short half axis: the top at (0,
        // 14) gives 0 and the centre -20. The rim shading below uses the band from 0 to -2.
        const float hullDistance = (e.Length() - 1.0f) * 20.0f;
        if (const float cover = Coverage(hullDistance, px); cover > 0.0f) {
            const float shade = 0.45f + 0.55f * Smooth(-24.0f, 12.0f, p.y);
            Color h = Scaled(hull, shade);
            h = Scaled(h, 1.0f - 0.4f * Gauss(p.y + 8.0f, 1.6f));
            h = Added(h, Rgb(1.0f, 1.0f, 1.0f),
                      0.35f * Gauss(p.y - 4.0f, 2.5f) * Smooth(80.0f, 20.0f, std::fabs(p.x)));
            h = Scaled(h, 1.0f - 0.35f * Coverage(std::fabs(hullDistance + 1.0f) - 1.0f, px));
            h.a = cover;
            c = Over(h, c);
        }
        // Rim lights, alternating colours, each with a little halo.
        for (int i = -3; i <= 3; ++i) {
            const float x = static_cast<float>(i) * 24.0f;
            // The lamps follow the curve of the hull: y is -9 in the middle and about -10.8 at x =
            // 72 on either side.
            const float y = -12.0f + 3.0f * (1.0f - (x / 92.0f) * (x / 92.0f));
            const float distance = (p - Vec2{x, y}).Length();
            // Testing the lowest bit also works for negative i, where i % 2 would give -1. The odd
            // lamps take lightB, the middle one lightA like the glow beneath.
            const Color lamp = (i & 1) != 0 ? lightB : lightA;
            const float halo = 0.55f * Gauss(distance, 6.0f);
            const float core = Coverage(distance - 3.5f, px);
            if (halo < 0.004f && core <= 0.0f) continue;
            Color l = Mix(lamp, Rgb(1.0f, 1.0f, 1.0f), 0.6f * core);
            l.a = std::max(core, halo);
            c = Over(l, c);
        }
        return Clamped(c);
    };
    return recipe;
}

// --- Shooting star and trail ---------------------------------------------------------------------

SpriteRecipe ShootingStarRecipe()
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kShootingStarSize);
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    recipe.shader = [](Vec2 p, float) {
        const float r = p.Length();
        // The three weights add up to 1.61, so the sum is clamped before the fade, which brings it
        // to zero at the picture's edge at r = 32.
        const float a = engine::Clamp01(Gauss(r, 3.2f) + 0.45f * Gauss(r, 9.0f) + 0.16f * Gauss(r, 20.0f)) *
                        Smooth(32.0f, 27.0f, r);
        return Color{1.0f, 1.0f, 1.0f, a};
    };
    return recipe;
}

SpriteRecipe TrailRecipe()
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kTrailSize);
    recipe.layout.additive = true;
    const Vec2 half = SpaceArt::kTrailSize * 0.5f;
    recipe.shader = [half](Vec2 p, float) {
        // The clamp also protects the power below: a point left of the picture would give a
        // negative u, and a negative base with exponent 1.6 is not a number. Halfway along, the
        // strength is 0.5 to the power 1.6, about 0.33, and the width 3.75.
        const float u = engine::Clamp01((p.x + half.x) / (2.0f * half.x)); // 0 at the tail, 1 at the head
        const float width = 2.0f + 3.5f * u;
        const float a = std::pow(u, 1.6f) * Gauss(p.y, width) * Smooth(half.x, half.x - 10.0f, p.x) *
                        Smooth(half.y, half.y - 3.0f, std::fabs(p.y));
        return Color{1.0f, 1.0f, 1.0f, engine::Clamp01(a)};
    };
    return recipe;
}

} // namespace

SpriteRecipe MoverArt::Meteorite(int look)
{
    // The seed changes outline, craters and roughness together. A further look needs a branch here
    // and its own row in PictureCatalogue's table.
    if (look == 1) return MeteoriteRecipe(Rgb(0.46f, 0.32f, 0.27f), Rgb(0.24f, 0.17f, 0.16f), 502u);
    return MeteoriteRecipe(Rgb(0.5f, 0.45f, 0.4f), Rgb(0.3f, 0.27f, 0.25f), 501u);
}

SpriteRecipe MoverArt::Ufo(int look)
{
    if (look == 1)
        return UfoRecipe(Rgb(0.62f, 0.6f, 0.68f), Rgb(0.6f, 0.95f, 0.45f), Rgb(1.0f, 0.35f, 0.35f),
                         Rgb(0.45f, 1.0f, 0.5f));
    return UfoRecipe(Rgb(0.72f, 0.76f, 0.82f), Rgb(0.35f, 0.85f, 0.95f), Rgb(0.3f, 0.95f, 1.0f),
                     Rgb(1.0f, 0.85f, 0.3f));
}

SpriteRecipe MoverArt::ShootingStar()
{
    return ShootingStarRecipe();
}

SpriteRecipe MoverArt::Trail()
{
    return TrailRecipe();
}
