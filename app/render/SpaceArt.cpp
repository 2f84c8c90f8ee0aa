#include "SpaceArt.h"

#include "ArtShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using namespace art;
using engine::Vec3;

// --- Small helpers of this set -------------------------------------------------------------------

Vec3 Normalize(Vec3 v)
{
    const float length = v.Length();
    return length > 1e-6f ? v * (1.0f / length) : v;
}

Color Rgb(float r, float g, float b, float a = 1.0f)
{
    return Color{r, g, b, a};
}

Color Scaled(Color c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Added(Color c, Color light, float k)
{
    return {c.r + light.r * k, c.g + light.g * k, c.b + light.b * k, c.a};
}

// Straight-alpha "top over under".
Color Over(Color top, Color under)
{
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 1e-6f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const float wt = top.a / a;
    const float wu = under.a * (1.0f - top.a) / a;
    return {top.r * wt + under.r * wu, top.g * wt + under.g * wu, top.b * wt + under.b * wu, a};
}

Color Clamped(Color c)
{
    return {engine::Clamp01(c.r), engine::Clamp01(c.g), engine::Clamp01(c.b), engine::Clamp01(c.a)};
}

// Value noise like art::ValueNoise, made cheaper for the two million pixels of a background: the
// lattice corner by truncation instead of std::floor, one multiply-xorshift hash, no clamps.
std::int32_t FloorInt(float x)
{
    const auto i = static_cast<std::int32_t>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

float Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x27d4eb2du +
                      static_cast<std::uint32_t>(y) * 0x165667b1u + seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 13;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float Value(Vec2 p, std::uint32_t seed)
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
float Noise(Vec2 p, std::uint32_t seed, int octaves)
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
float Ridge(Vec2 p, std::uint32_t seed, int octaves)
{
    return 1.0f - std::fabs(2.0f * Noise(p, seed, octaves) - 1.0f);
}

// Half a level of 8-bit colour either way, per texture pixel: dark gradients do not band.
float Dither(Vec2 p, float px)
{
    const float step = std::max(px, 1e-3f);
    return (Hash01(static_cast<std::int32_t>(std::floor(p.x / step)),
                   static_cast<std::int32_t>(std::floor(p.y / step)), 977u) -
            0.5f) /
           255.0f;
}

// --- Backgrounds ---------------------------------------------------------------------------------

// A dust of fixed stars: at most one per cell, kept off the cell's border so a pixel only needs its
// own cell. `density`: the share of cells with a star. Returns the light to add.
Color StarDust(Vec2 p, float px, float cell, float density, std::uint32_t seed, Color warm, Color cool)
{
    const auto cx = static_cast<std::int32_t>(std::floor(p.x / cell));
    const auto cy = static_cast<std::int32_t>(std::floor(p.y / cell));
    if (Hash01(cx, cy, seed) >= density) return {0.0f, 0.0f, 0.0f, 0.0f};
    constexpr float margin = 0.25f;
    const Vec2 star{
        (static_cast<float>(cx) + margin + (1.0f - 2.0f * margin) * Hash01(cx, cy, seed + 1u)) * cell,
        (static_cast<float>(cy) + margin + (1.0f - 2.0f * margin) * Hash01(cx, cy, seed + 2u)) * cell};
    const float distance = (p - star).Length();
    const float size = 0.55f + 1.35f * Hash01(cx, cy, seed + 3u) * Hash01(cx, cy, seed + 4u);
    const float bright = 0.18f + 0.82f * Hash01(cx, cy, seed + 5u) * Hash01(cx, cy, seed + 6u);
    // A star finer than a pixel is spread over the pixel and dimmed, not lost between samples.
    const float width = std::max(size, 0.8f * px);
    float light = bright * std::min(1.0f, size / width * 1.3f) * Gauss(distance, width);
    // One star in twenty-five carries a small halo.
    if (Hash01(cx, cy, seed + 7u) > 0.96f)
        light += 0.22f * bright * Gauss(distance, 2.6f * size) *
                 Smooth(margin * cell, margin * cell * 0.6f, distance);
    const Color tint = Mix(cool, warm, Hash01(cx, cy, seed + 8u));
    return {tint.r * light, tint.g * light, tint.b * light, 0.0f};
}

// The board's middle: nebulae fade there so the rings read on a calm ground. 1 at the edges.
float Calm(Vec2 p)
{
    const Vec2 q{p.x / 520.0f, p.y / 720.0f};
    return 1.0f - 0.55f * std::exp(-q.Dot(q));
}

Color Gradient(float t, Color bottom, Color middle, Color top)
{
    return t < 0.5f ? Mix(bottom, middle, t * 2.0f) : Mix(middle, top, (t - 0.5f) * 2.0f);
}

Color Finish(Color c, Vec2 p, float px)
{
    const float d = Dither(p, px);
    return {engine::Clamp01(c.r + d), engine::Clamp01(c.g + d), engine::Clamp01(c.b + d), 1.0f};
}

template <class Shader> SpriteRecipe BackgroundRecipe(const char* name, Vec2 canvas, Shader shader)
{
    SpriteRecipe recipe;
    recipe.name = std::string("space/bkg/") + name;
    recipe.rectUnits = canvas;
    recipe.layout.opaque = true;
    recipe.maxPixels = 4096;
    // Four fifths of the screen's density, drawn filtered: the nebulae are soft, the stars stay
    // points, and the first frame of a level paints a third fewer pixels.
    recipe.oversample = 0.8f;
    recipe.lazy = true;
    recipe.residentGroup = "space/bkg";
    const float height = std::max(canvas.y, 1.0f);
    recipe.shader = [height, shader](Vec2 p, float px) {
        const float t = engine::Clamp01(p.y / height + 0.5f); // 0 at the bottom, 1 at the top
        return Finish(shader(p, px, t), p, px);
    };
    return recipe;
}

// The nebulae below are faint and soft, so a few octaves of noise do, and each skips its noise
// where its envelope leaves nothing to see: a background is two million pixels.

// Cool blue: a cloud band from lower left to upper right, cyan where it is thick, cut by dust lanes.
Color NebulaBlue(Vec2 p, float px, float t)
{
    Color c =
        Gradient(t, Rgb(0.018f, 0.036f, 0.105f), Rgb(0.010f, 0.022f, 0.072f), Rgb(0.004f, 0.008f, 0.034f));
    const float across = p.x * 0.866f - p.y * 0.5f;
    if (std::fabs(across) < 1000.0f) {
        const float cloud = Noise(p / 280.0f, 31u, 2);
        const float band = Gauss(across + 260.0f * (cloud - 0.5f), 330.0f);
        if (band > 0.01f) {
            const float wisps = Value(p / 120.0f + Vec2{cloud * 2.0f, 0.0f}, 37u);
            const float nebula = band * Smooth(0.32f, 0.78f, cloud) * (0.45f + 0.75f * wisps) * Calm(p);
            c = Added(c, Mix(Rgb(0.04f, 0.10f, 0.34f), Rgb(0.09f, 0.30f, 0.46f), Smooth(0.45f, 0.8f, wisps)),
                      0.56f * nebula);
            const float lane = Smooth(0.56f, 0.74f, Noise(p / 85.0f + Vec2{0.0f, wisps}, 41u, 2)) * band;
            c = Scaled(c, 1.0f - 0.45f * lane);
        }
    }
    return Added(c, StarDust(p, px, 26.0f, 0.2f, 5u, Rgb(1.0f, 0.93f, 0.85f), Rgb(0.75f, 0.86f, 1.0f)), 1.0f);
}

// Warm violet glow rising from the bottom, with long horizontal pink wisps, like clouds at dusk.
Color VioletDusk(Vec2 p, float px, float t)
{
    Color c =
        Gradient(t, Rgb(0.085f, 0.026f, 0.11f), Rgb(0.036f, 0.018f, 0.082f), Rgb(0.012f, 0.009f, 0.042f));
    const float height = Gauss(p.y + 520.0f, 520.0f) + 0.55f * Gauss(p.y - 640.0f, 300.0f);
    if (height > 0.01f) {
        const Vec2 q{p.x / 560.0f, p.y / 170.0f};
        const float warp = Value(p / 400.0f, 51u);
        const float cloud = Noise(q + Vec2{warp * 1.5f, warp * 0.6f}, 53u, 3);
        const float nebula = Smooth(0.42f, 0.82f, cloud) * height * Calm(p);
        const float hue = warp;
        c = Added(c, Mix(Rgb(0.34f, 0.08f, 0.30f), Rgb(0.17f, 0.07f, 0.40f), hue), 0.5f * nebula);
    }
    return Added(c, StarDust(p, px, 28.0f, 0.18f, 15u, Rgb(1.0f, 0.84f, 0.92f), Rgb(0.86f, 0.82f, 1.0f)),
                 1.0f);
}

// A deep teal abyss: a turbulent veil in the upper left, greener where it thickens.
Color TealDeep(Vec2 p, float px, float t)
{
    Color c = Gradient(t, Rgb(0.0f, 0.044f, 0.052f), Rgb(0.004f, 0.028f, 0.042f), Rgb(0.0f, 0.011f, 0.021f));
    const float swirl = Value(p / 420.0f, 61u);
    const Vec2 warp{swirl, 1.0f - swirl};
    const float cloud = Noise(p / 250.0f + warp * 2.2f, 71u, 2);
    const float place = 0.35f + 0.9f * Gauss((p - Vec2{-320.0f, 560.0f}).Length(), 720.0f);
    const float nebula = Smooth(0.40f, 0.80f, cloud) * place * Calm(p);
    if (nebula > 0.0f) {
        c = Added(c, Mix(Rgb(0.02f, 0.24f, 0.25f), Rgb(0.10f, 0.34f, 0.20f), Smooth(0.6f, 0.85f, cloud)),
                  0.5f * nebula);
        const float dust = Smooth(0.58f, 0.76f, Noise(p / 95.0f + warp, 73u, 2));
        c = Scaled(c, 1.0f - 0.4f * dust * place);
    }
    return Added(c, StarDust(p, px, 27.0f, 0.2f, 25u, Rgb(0.85f, 1.0f, 0.9f), Rgb(0.7f, 0.95f, 1.0f)), 1.0f);
}

// Embers: a glowing red-orange cloud low on the right, threaded with bright filaments.
Color EmberRed(Vec2 p, float px, float t)
{
    Color c =
        Gradient(t, Rgb(0.075f, 0.022f, 0.016f), Rgb(0.040f, 0.013f, 0.022f), Rgb(0.012f, 0.006f, 0.019f));
    const float glow = Gauss((p - Vec2{330.0f, -640.0f}).Length(), 680.0f);
    const float upperGlow = Gauss((p - Vec2{-380.0f, 700.0f}).Length(), 380.0f);
    if (glow > 0.01f || upperGlow > 0.01f) {
        const float cloud = Noise(p / 230.0f, 81u, 3);
        if (glow > 0.01f) {
            const float filament = Ridge(p / 160.0f + Vec2{cloud, cloud}, 83u, 2);
            const float nebula = glow * Smooth(0.38f, 0.82f, cloud) *
                                 (0.45f + 0.75f * filament * filament * filament) * Calm(p);
            c = Added(c, Mix(Rgb(0.26f, 0.05f, 0.06f), Rgb(0.42f, 0.15f, 0.04f), Smooth(0.3f, 0.8f, glow)),
                      0.55f * nebula);
        }
        c = Added(c, Rgb(0.20f, 0.05f, 0.08f), 0.24f * upperGlow * Smooth(0.5f, 0.8f, cloud));
    }
    return Added(c, StarDust(p, px, 26.0f, 0.19f, 35u, Rgb(1.0f, 0.82f, 0.62f), Rgb(1.0f, 0.93f, 0.86f)),
                 1.0f);
}

// Near black with a faint milky band from upper left to lower right, crowded with small stars.
Color Midnight(Vec2 p, float px, float t)
{
    Color c =
        Gradient(t, Rgb(0.012f, 0.016f, 0.038f), Rgb(0.008f, 0.011f, 0.028f), Rgb(0.004f, 0.006f, 0.018f));
    const float across = p.x * 0.6f + p.y * 0.8f;
    float band = 0.0f;
    if (std::fabs(across) < 900.0f) {
        const float wobble = Value(p / 520.0f, 91u);
        band = Gauss(across + 240.0f * (wobble - 0.5f), 250.0f);
        if (band > 0.01f) {
            const float haze = band * (0.4f + 0.6f * Noise(p / 190.0f, 93u, 2));
            const float lane = Smooth(0.5f, 0.68f, Noise(p / 110.0f, 95u, 2)) * Gauss(across + 40.0f, 110.0f);
            c = Added(c, Rgb(0.10f, 0.11f, 0.16f), 0.5f * haze * (1.0f - 0.7f * lane) * Calm(p));
        }
    }
    c = Added(c, StarDust(p, px, 24.0f, 0.22f, 45u, Rgb(1.0f, 0.95f, 0.88f), Rgb(0.82f, 0.88f, 1.0f)), 1.0f);
    // The band's crowd: small, faint stars in finer cells.
    if (band > 0.01f)
        c = Added(c, StarDust(p, px, 11.0f, 0.5f * band, 55u, Rgb(0.9f, 0.9f, 0.95f), Rgb(0.8f, 0.85f, 1.0f)),
                  0.5f);
    return c;
}

// --- Spheres -------------------------------------------------------------------------------------

// Light of the planets: from the upper left, towards the viewer.
const Vec3 kLight = Normalize({-0.55f, 0.5f, 0.67f});

Vec3 SphereNormal(Vec2 q, float radius)
{
    const Vec2 u = q / radius;
    return {u.x, u.y, std::sqrt(std::max(0.0f, 1.0f - u.Dot(u)))};
}

// Longitude (x) and latitude (y) in radians of a point of the sphere with normal n.
Vec2 LonLat(Vec3 n)
{
    return {std::atan2(n.x, n.z), std::asin(std::clamp(n.y, -1.0f, 1.0f))};
}

// Diffuse light with a soft terminator, a little ambient, and the limb darkening of a thick sky.
float Lighting(Vec3 n, Vec3 light, float ambient, float limb)
{
    const float wrap = 0.18f;
    const float diffuse = std::max(0.0f, (n.Dot(light) + wrap) / (1.0f + wrap));
    return (ambient + (1.0f - ambient) * diffuse) * (1.0f - limb + limb * std::sqrt(n.z));
}

// A bowl-shaped crater on a sphere: centre direction, angular radius (radians), depth (0..1).
struct Crater {
    Vec3 centre;
    float radius = 0.1f;
    float depth = 0.6f;
};

std::vector<Crater> MakeCraters(int count, std::uint32_t seed, float smallest, float largest)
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
Vec3 CraterRelief(Vec3 n, const std::vector<Crater>& craters, float& albedoShift)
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
float OuterGlow(Vec2 q, float radius, float width, Vec3 light)
{
    const float r = q.Length();
    if (r <= radius) return 0.0f;
    const Vec2 dir = q / r;
    const Vec2 lightDir = Vec2{light.x, light.y} / std::max(Vec2{light.x, light.y}.Length(), 1e-4f);
    const float facing = Smooth(-0.4f, 0.8f, dir.Dot(lightDir));
    return Gauss(r - radius, width) * (0.12f + 0.88f * facing);
}

SpriteRecipe LazyRecipe(std::string name, Vec2 size)
{
    SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.rectUnits = size;
    recipe.lazy = true;
    return recipe;
}

// --- Moons ---------------------------------------------------------------------------------------

struct MoonLook {
    Color light;
    Color dark; // the maria
    std::uint32_t seed;
};

SpriteRecipe MoonRecipe(int index, const MoonLook& look)
{
    SpriteRecipe recipe = LazyRecipe("space/moon/" + std::to_string(index), SpaceArt::kMoonSize);
    const float radius = SpaceArt::kMoonSize.x * 0.5f - 6.0f;
    const std::vector<Crater> craters = MakeCraters(18, look.seed, 0.07f, 0.32f);
    recipe.shader = [look, radius, craters](Vec2 p, float px) {
        const float r = p.Length();
        const float cover = Coverage(r - radius, px);
        if (cover <= 0.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        const Vec3 n = SphereNormal(p, radius);
        const Vec2 ll = LonLat(n);
        const float maria = Smooth(0.45f, 0.7f, Noise(ll * 1.6f, look.seed, 4));
        const float grain = Value(ll * 22.0f, look.seed + 9u);
        float shift = 0.0f;
        const Vec3 relief = CraterRelief(n, craters, shift);
        Color albedo = Mix(look.light, look.dark, maria);
        albedo = Scaled(albedo, 0.9f + 0.2f * grain + shift);
        Color c = Scaled(albedo, Lighting(relief, kLight, 0.05f, 0.25f));
        c.a = cover;
        return Clamped(c);
    };
    return recipe;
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
Color BandedSurface(Vec2 ll, const BandLook& look)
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

SpriteRecipe JupiterRecipe(int index, const BandLook& look)
{
    SpriteRecipe recipe = LazyRecipe("space/jupiter/" + std::to_string(index), SpaceArt::kJupiterSize);
    const float radius = SpaceArt::kJupiterSize.x * 0.5f - 12.0f;
    recipe.shader = [look, radius](Vec2 p, float px) {
        const float r = p.Length();
        const Color haze = Mix(look.zone, Rgb(0.8f, 0.85f, 1.0f), 0.4f);
        const float glow = 0.35f * OuterGlow(p, radius, 5.0f, kLight);
        const float cover = Coverage(r - radius, px);
        if (cover <= 0.0f) return Color{haze.r, haze.g, haze.b, glow};
        const Vec3 n = SphereNormal(p, radius);
        const float lit = Lighting(n, kLight, 0.04f, 0.45f);
        Color c = Scaled(BandedSurface(LonLat(n), look), lit);
        c = Added(c, haze, 0.25f * std::pow(1.0f - n.z, 3.0f) * lit);
        c.a = cover;
        return Clamped(Over(c, Color{haze.r, haze.g, haze.b, glow}));
    };
    return recipe;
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
Color RingSystem(float rr, float inner, float outer, float soft, const RingLook& look)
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
Color RingedPlanet(Vec2 p, float px, float radius, float inner, float outer, const RingLook& look)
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

SpriteRecipe SaturnRecipe(int index, const RingLook& look)
{
    SpriteRecipe recipe = LazyRecipe("space/saturn/" + std::to_string(index), SpaceArt::kSaturnSize);
    const float outer = SpaceArt::kSaturnSize.x * 0.5f - 8.0f;
    recipe.shader = [look, outer](Vec2 p, float px) {
        return RingedPlanet(p, px, outer * 0.39f, outer * 0.53f, outer, look);
    };
    return recipe;
}

// --- Big planets ---------------------------------------------------------------------------------

enum class Terrain { Ocean, Gas, Ice, Desert, Storm };

struct BigLook {
    Terrain terrain;
    Color base;
    Color second;
    Color third;
    Color atmosphere;
    std::uint32_t seed;
};

// The big planet's light: from the upper right, so that standing in a lower-left corner (or turned
// to match another corner) its lit part faces the middle of the screen.
const Vec3 kBigLight = Normalize({0.62f, 0.58f, 0.42f});

Color BigSurface(Vec3 n, const BigLook& look)
{
    const Vec2 ll = LonLat(n);
    switch (look.terrain) {
    case Terrain::Ocean: {
        const float land = Noise(ll * 2.2f, look.seed, 3);
        Color c = Mix(look.base, look.second, Smooth(0.55f, 0.6f, land) * 0.8f);
        const Vec2 warp{Value(ll * 1.5f, look.seed + 7u), 0.0f};
        const float cloud = Noise(Vec2{ll.x * 2.5f, ll.y * 5.0f} + warp * 2.0f, look.seed + 11u, 3);
        return Mix(c, look.third, 0.85f * Smooth(0.5f, 0.72f, cloud));
    }
    case Terrain::Gas: {
        const BandLook bands{look.base, look.second, look.third, 7.0f, look.seed, false};
        return BandedSurface(ll, bands);
    }
    case Terrain::Ice: {
        const float crack = Ridge(ll * 2.6f, look.seed, 3);
        Color c = Mix(look.base, look.second, Value(ll * 1.4f, look.seed + 5u));
        return Mix(c, look.third, 0.4f * Smooth(0.88f, 0.98f, crack));
    }
    case Terrain::Desert: {
        const float height = Noise(ll * 2.0f, look.seed, 4);
        Color c = Mix(look.second, look.base, Smooth(0.35f, 0.65f, height));
        const float canyon = Ridge(ll * 3.2f + Vec2{height, 0.0f}, look.seed + 3u, 3);
        c = Mix(c, look.third, 0.6f * Smooth(0.88f, 0.98f, canyon));
        return Mix(c, Rgb(0.9f, 0.88f, 0.85f), 0.7f * Smooth(1.15f, 1.35f, std::fabs(ll.y)));
    }
    case Terrain::Storm:
    default: {
        const BandLook bands{look.base, look.second, look.third, 5.0f, look.seed, false};
        const Color c = BandedSurface(ll, bands);
        const float swirl =
            Noise(Vec2{ll.x * 3.0f, ll.y * 6.0f} + Vec2{ll.y * 2.0f, 0.0f}, look.seed + 9u, 3);
        return Mix(c, look.third, 0.5f * Smooth(0.6f, 0.8f, swirl));
    }
    }
}

SpriteRecipe BigPlanetRecipe(int index, const BigLook& look)
{
    SpriteRecipe recipe = LazyRecipe("space/bigplanet/" + std::to_string(index), SpaceArt::kBigPlanetSize);
    // Soft all over (clouds, haze, a blurred rim) and drawn filtered: three quarters of the
    // screen's density look the same and cost half.
    recipe.oversample = 0.75f;
    const float radius = SpaceArt::kBigPlanetSize.x * 0.5f - 40.0f;
    recipe.shader = [look, radius](Vec2 p, float px) {
        const float r = p.Length();
        const Color sky = look.atmosphere;
        const Color outside{sky.r, sky.g, sky.b, 0.8f * OuterGlow(p, radius, 15.0f, kBigLight)};
        const float cover = Coverage(r - radius, px);
        if (cover <= 0.0f) return Clamped(outside);
        const Vec3 n = SphereNormal(p, radius);
        const float lit = Lighting(n, kBigLight, 0.03f, 0.35f);
        Color c = Scaled(BigSurface(n, look), lit);
        // The atmosphere seen edge-on: a rim of light on the lit side.
        const float facing = Smooth(-0.25f, 0.6f, n.Dot(kBigLight));
        c = Added(c, sky, std::pow(1.0f - n.z, 2.5f) * (0.15f + 0.9f * facing));
        c.a = cover;
        return Clamped(Over(c, outside));
    };
    return recipe;
}

// --- Meteorites ----------------------------------------------------------------------------------

SpriteRecipe MeteoriteRecipe(int index, Color rock, Color dark, std::uint32_t seed)
{
    SpriteRecipe recipe = LazyRecipe("space/meteorite/" + std::to_string(index), SpaceArt::kMeteoriteSize);
    const float radius = SpaceArt::kMeteoriteSize.x * 0.5f - 16.0f;
    const std::vector<Crater> pits = MakeCraters(7, seed + 1u, 0.12f, 0.4f);
    recipe.shader = [rock, dark, seed, radius, pits](Vec2 p, float px) {
        const float r = p.Length();
        const Vec2 dir = r > 1e-4f ? p / r : Vec2{1.0f, 0.0f};
        // A lumpy outline: the radius wanders with the direction (noise on the unit circle, so it
        // closes up).
        const float lump = 0.2f * (Value(dir * 1.7f + Vec2{3.0f, 3.0f}, seed) - 0.5f) * 2.0f +
                           0.07f * (Value(dir * 4.5f + Vec2{9.0f, 1.0f}, seed + 1u) - 0.5f) * 2.0f;
        const float edge = radius * (1.0f + lump);
        const float cover = Coverage(r - edge, px);
        if (cover <= 0.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        const Vec3 n0 = SphereNormal(p, edge * 1.02f);
        float shift = 0.0f;
        Vec3 n = CraterRelief(n0, pits, shift);
        // Rough faces: tilt the normal along the gradient of a noise field.
        const float e = 3.0f;
        const float h0 = Noise(p / 14.0f, seed + 5u, 3);
        const float hx = Noise((p + Vec2{e, 0.0f}) / 14.0f, seed + 5u, 3);
        const float hy = Noise((p + Vec2{0.0f, e}) / 14.0f, seed + 5u, 3);
        n = Normalize(n + Vec3{-(hx - h0) * 6.0f, -(hy - h0) * 6.0f, 0.0f});
        Color c = Mix(rock, dark, Smooth(0.4f, 0.7f, h0));
        c = Scaled(c, (1.0f + shift) * Lighting(n, kLight, 0.06f, 0.2f));
        c.a = cover;
        return Clamped(c);
    };
    return recipe;
}

// --- UFOs ----------------------------------------------------------------------------------------

SpriteRecipe UfoRecipe(int index, Color hull, Color glass, Color lightA, Color lightB)
{
    SpriteRecipe recipe = LazyRecipe("space/ufo/" + std::to_string(index), SpaceArt::kUfoSize);
    recipe.shader = [hull, glass, lightA, lightB](Vec2 p, float px) {
        // A soft glow beneath the saucer.
        const Vec2 g{p.x / 70.0f, (p.y + 30.0f) / 16.0f};
        Color c{lightA.r, lightA.g, lightA.b, 0.22f * std::exp(-g.Dot(g))};

        // The dome.
        const Vec2 domeCentre{0.0f, 4.0f};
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
            const float y = -12.0f + 3.0f * (1.0f - (x / 92.0f) * (x / 92.0f));
            const float distance = (p - Vec2{x, y}).Length();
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
    SpriteRecipe recipe = LazyRecipe("space/shootingstar", SpaceArt::kShootingStarSize);
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    recipe.shader = [](Vec2 p, float) {
        const float r = p.Length();
        const float a = engine::Clamp01(Gauss(r, 3.2f) + 0.45f * Gauss(r, 9.0f) + 0.16f * Gauss(r, 20.0f)) *
                        Smooth(32.0f, 27.0f, r);
        return Color{1.0f, 1.0f, 1.0f, a};
    };
    return recipe;
}

SpriteRecipe TrailRecipe()
{
    SpriteRecipe recipe = LazyRecipe("space/trail", SpaceArt::kTrailSize);
    recipe.layout.additive = true;
    const Vec2 half = SpaceArt::kTrailSize * 0.5f;
    recipe.shader = [half](Vec2 p, float) {
        const float u = engine::Clamp01((p.x + half.x) / (2.0f * half.x)); // 0 at the tail, 1 at the head
        const float width = 2.0f + 3.5f * u;
        const float a = std::pow(u, 1.6f) * Gauss(p.y, width) * Smooth(half.x, half.x - 10.0f, p.x) *
                        Smooth(half.y, half.y - 3.0f, std::fabs(p.y));
        return Color{1.0f, 1.0f, 1.0f, engine::Clamp01(a)};
    };
    return recipe;
}

// --- The reward story ----------------------------------------------------------------------------

// Signed distance to the triangle abc, negative inside.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    const Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto segment = [](Vec2 v, Vec2 e) { return v - e * engine::Clamp01(v.Dot(e) / e.Dot(e)); };
    const Vec2 pq0 = segment(v0, e0), pq1 = segment(v1, e1), pq2 = segment(v2, e2);
    const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    const float d = std::min({pq0.Dot(pq0), pq1.Dot(pq1), pq2.Dot(pq2)});
    const float w = std::min(
        {s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x), s * (v2.x * e2.y - v2.y * e2.x)});
    return -std::sqrt(d) * (w > 0.0f ? 1.0f : -1.0f);
}

SpriteRecipe ShipRecipe()
{
    SpriteRecipe recipe = LazyRecipe("story/ship", SpaceArt::kShipSize);
    recipe.shader = [](Vec2 p, float px) {
        const Color white = Rgb(0.9f, 0.92f, 0.96f);
        const Color red = Rgb(0.93f, 0.33f, 0.27f);
        const Color metal = Rgb(0.38f, 0.4f, 0.46f);
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        auto layer = [&c, px](float distance, Color colour) {
            const float cover = Coverage(distance, px);
            if (cover <= 0.0f) return;
            colour = Scaled(colour, 1.0f - 0.4f * Coverage(std::fabs(distance + 1.2f) - 1.2f, px));
            colour.a = cover;
            c = Over(colour, c);
        };
        // Fins behind the hull, then the nozzle, the hull, its stripe and the window.
        const float fins = std::min(Triangle(p, {-56.0f, 8.0f}, {-14.0f, 12.0f}, {-66.0f, 42.0f}),
                                    Triangle(p, {-56.0f, -8.0f}, {-66.0f, -42.0f}, {-14.0f, -12.0f})) -
                           1.5f;
        layer(fins, Scaled(red, 0.75f + 0.25f * Smooth(-40.0f, 40.0f, p.y)));
        layer(RoundedBox(p, {-60.0f, 0.0f}, {9.0f, 13.0f}, 3.0f),
              Scaled(metal, 0.7f + 0.3f * Smooth(-13.0f, 13.0f, p.y)));
        const Vec2 e{(p.x - 10.0f) / 80.0f, p.y / 24.0f};
        const float hull = std::max((e.Length() - 1.0f) * 24.0f, -(p.x + 54.0f));
        const float shade = 0.62f + 0.38f * Smooth(-24.0f, 16.0f, p.y);
        Color body = Scaled(white, shade);
        body = Added(body, Rgb(1.0f, 1.0f, 1.0f), 0.25f * Gauss(p.y - 11.0f, 3.0f));
        if (p.x > -16.0f && p.x < -4.0f) body = Scaled(red, shade);
        layer(hull, body);
        const Vec2 window{36.0f, 6.0f};
        layer((p - window).Length() - 11.5f, Scaled(metal, 1.3f));
        const Vec2 h = (p - window - Vec2{-3.0f, 3.5f}) / 3.5f;
        Color glass = Scaled(Rgb(0.25f, 0.62f, 0.98f), 0.6f + 0.4f * Smooth(-9.0f, 9.0f, p.y - window.y));
        glass = Added(glass, Rgb(1.0f, 1.0f, 1.0f), 0.8f * std::exp(-h.Dot(h)));
        layer((p - window).Length() - 8.5f, glass);
        return Clamped(c);
    };
    return recipe;
}

SpriteRecipe ExhaustRecipe()
{
    SpriteRecipe recipe = LazyRecipe("story/exhaust", SpaceArt::kExhaustSize);
    recipe.layout.additive = true;
    const Vec2 half = SpaceArt::kExhaustSize * 0.5f;
    recipe.shader = [half](Vec2 p, float) {
        const float u =
            engine::Clamp01((half.x - p.x) / (2.0f * half.x - 6.0f)); // 0 at the base, 1 at the tip
        const float flicker = 0.85f + 0.3f * Value(Vec2{p.x / 9.0f, 0.5f}, 401u);
        const float width = std::max(0.5f, 15.0f * std::pow(1.0f - u, 0.7f) * flicker);
        const float outer = Gauss(p.y, width);
        const float inner = Gauss(p.y, width * 0.45f);
        const float along = Smooth(1.0f, 0.5f, u) * Smooth(half.x, half.x - 4.0f, p.x);
        Color c = Mix(Rgb(1.0f, 0.62f, 0.22f), Rgb(0.95f, 0.22f, 0.1f), Smooth(0.1f, 0.8f, u));
        c = Mix(c, Rgb(1.0f, 0.98f, 0.85f), inner * Smooth(0.7f, 0.0f, u));
        c.a = engine::Clamp01((0.75f * outer + 0.5f * inner) * along) *
              Smooth(half.y, half.y - 4.0f, std::fabs(p.y));
        return Clamped(c);
    };
    return recipe;
}

// Reward planets: bright and clear, with a thin glowing sky, lit from the upper left.
enum class StoryWorld { Lava, Ice, Ocean, Ringed, Desert };

SpriteRecipe StoryPlanetRecipe(int index, StoryWorld world)
{
    SpriteRecipe recipe = LazyRecipe("story/planet/" + std::to_string(index), SpaceArt::kStoryPlanetSize);
    const float radius = SpaceArt::kStoryPlanetSize.x * 0.5f - 20.0f;
    const std::uint32_t seed = 600u + static_cast<std::uint32_t>(index) * 17u;
    const std::vector<Crater> craters = MakeCraters(9, seed, 0.08f, 0.25f);
    recipe.shader = [world, radius, seed, craters](Vec2 p, float px) {
        if (world == StoryWorld::Ringed) {
            const RingLook look{{Rgb(0.86f, 0.62f, 0.92f), Rgb(0.48f, 0.26f, 0.66f), Rgb(0.98f, 0.78f, 0.9f),
                                 9.0f, seed, false},
                                Rgb(0.62f, 0.55f, 0.85f),
                                Rgb(0.95f, 0.85f, 0.98f),
                                0.36f};
            const float outer = SpaceArt::kStoryPlanetSize.x * 0.5f - 4.0f;
            return RingedPlanet(p, px, outer * 0.6f, outer * 0.74f, outer, look);
        }
        Color sky;
        switch (world) {
        case StoryWorld::Lava:
            sky = Rgb(1.0f, 0.45f, 0.15f);
            break;
        case StoryWorld::Ice:
            sky = Rgb(0.6f, 0.9f, 1.0f);
            break;
        case StoryWorld::Ocean:
            sky = Rgb(0.4f, 0.7f, 1.0f);
            break;
        default:
            sky = Rgb(1.0f, 0.8f, 0.45f);
            break;
        }
        const float r = p.Length();
        const Color outside{sky.r, sky.g, sky.b, 0.7f * OuterGlow(p, radius, 6.0f, kLight)};
        const float cover = Coverage(r - radius, px);
        if (cover <= 0.0f) return Clamped(outside);
        Vec3 n = SphereNormal(p, radius);
        const Vec2 ll = LonLat(n);
        Color albedo;
        Color glow{0.0f, 0.0f, 0.0f, 0.0f};
        switch (world) {
        case StoryWorld::Lava: {
            const float crack = Ridge(ll * 2.4f, seed, 4);
            albedo = Mix(Rgb(0.22f, 0.09f, 0.07f), Rgb(0.1f, 0.05f, 0.05f), Noise(ll * 3.0f, seed + 1u, 3));
            const float hot = Smooth(0.84f, 0.97f, crack);
            glow = Scaled(Mix(Rgb(1.0f, 0.3f, 0.05f), Rgb(1.0f, 0.85f, 0.35f), hot * hot), hot);
            break;
        }
        case StoryWorld::Ice: {
            const float streak = Noise(Vec2{ll.x * 1.5f, ll.y * 6.0f}, seed, 4);
            albedo = Mix(Rgb(0.8f, 0.93f, 1.0f), Rgb(0.42f, 0.66f, 0.9f), Smooth(0.4f, 0.75f, streak));
            albedo = Mix(albedo, Rgb(1.0f, 1.0f, 1.0f), Smooth(0.7f, 0.86f, std::fabs(n.y)));
            break;
        }
        case StoryWorld::Ocean: {
            const float land = Noise(ll * 1.9f, seed, 4);
            albedo = Mix(Rgb(0.08f, 0.32f, 0.72f), Rgb(0.06f, 0.2f, 0.52f), Noise(ll * 4.0f, seed + 2u, 2));
            const Color ground =
                Mix(Rgb(0.25f, 0.62f, 0.28f), Rgb(0.62f, 0.5f, 0.28f), Smooth(0.6f, 0.75f, land));
            albedo = Mix(albedo, ground, Smooth(0.52f, 0.55f, land));
            const float cloud = Noise(Vec2{ll.x * 2.2f, ll.y * 4.0f} + Vec2{land, 0.0f}, seed + 5u, 4);
            albedo = Mix(albedo, Rgb(0.97f, 0.98f, 1.0f), 0.9f * Smooth(0.55f, 0.7f, cloud));
            break;
        }
        default: {
            const float dune = std::sin(ll.y * 14.0f + 3.0f * Noise(ll * 2.0f, seed, 3));
            albedo = Mix(Rgb(0.86f, 0.6f, 0.3f), Rgb(0.68f, 0.42f, 0.2f), Smooth(-0.6f, 0.8f, dune));
            float shift = 0.0f;
            n = CraterRelief(n, craters, shift);
            albedo = Scaled(albedo, 1.0f + 1.5f * shift);
            break;
        }
        }
        const float lit = Lighting(n, kLight, 0.08f, 0.3f);
        Color c = Scaled(albedo, lit);
        c = Added(c, glow, 1.0f - 0.4f * (1.0f - lit));
        c = Added(c, sky,
                  0.6f * std::pow(1.0f - n.z, 2.5f) * (0.3f + 0.7f * Smooth(-0.2f, 0.6f, n.Dot(kLight))));
        c.a = cover;
        return Clamped(Over(c, outside));
    };
    return recipe;
}

SpriteRecipe SignalRecipe()
{
    SpriteRecipe recipe = LazyRecipe("story/signal", SpaceArt::kSignalSize);
    constexpr float radius = 30.0f;
    constexpr float halfThickness = 3.2f;
    const float halfSpan = 50.0f * engine::kDegToRad;
    recipe.shader = [halfSpan](Vec2 p, float px) {
        const float angle = std::atan2(p.x, p.y); // 0 straight up
        float distance;
        if (std::fabs(angle) <= halfSpan) {
            distance = std::fabs(p.Length() - radius) - halfThickness;
        } else {
            const float side = angle > 0.0f ? 1.0f : -1.0f;
            const Vec2 end{side * radius * std::sin(halfSpan), radius * std::cos(halfSpan)};
            distance = (p - end).Length() - halfThickness;
        }
        const float a = Coverage(distance, px) + 0.3f * Gauss(std::max(distance, 0.0f), 3.0f);
        return Color{1.0f, 1.0f, 1.0f, engine::Clamp01(a)};
    };
    return recipe;
}

SpriteRecipe BaselineRecipe()
{
    SpriteRecipe recipe = LazyRecipe("story/baseline", SpaceArt::kBaselineSize);
    constexpr float spacing = 12.0f;
    recipe.shader = [](Vec2 p, float px) {
        const float x = std::fmod(p.x + 2000.0f * spacing, spacing) - spacing * 0.5f;
        const float distance = Vec2{x, p.y}.Length() - 1.8f;
        return Color{1.0f, 1.0f, 1.0f, 0.85f * Coverage(distance, std::max(px, 0.8f))};
    };
    return recipe;
}

} // namespace

std::vector<SpriteRecipe> SpaceArt::Recipes(engine::Vec2 canvasSize)
{
    std::vector<SpriteRecipe> recipes;
    recipes.push_back(BackgroundRecipe("nebula_blue", canvasSize, NebulaBlue));
    recipes.push_back(BackgroundRecipe("violet_dusk", canvasSize, VioletDusk));
    recipes.push_back(BackgroundRecipe("teal_deep", canvasSize, TealDeep));
    recipes.push_back(BackgroundRecipe("ember_red", canvasSize, EmberRed));
    recipes.push_back(BackgroundRecipe("midnight", canvasSize, Midnight));

    // One look of each planet per background, in the background's colours.
    const std::array<RingLook, 5> saturns{{
        {{Rgb(0.78f, 0.68f, 0.48f), Rgb(0.55f, 0.42f, 0.28f), Rgb(0.85f, 0.78f, 0.6f), 10.0f, 101u, false},
         Rgb(0.5f, 0.44f, 0.34f),
         Rgb(0.82f, 0.74f, 0.58f),
         0.3f},
        {{Rgb(0.78f, 0.6f, 0.76f), Rgb(0.5f, 0.34f, 0.58f), Rgb(0.9f, 0.72f, 0.82f), 9.0f, 102u, false},
         Rgb(0.52f, 0.42f, 0.6f),
         Rgb(0.84f, 0.7f, 0.84f),
         0.3f},
        {{Rgb(0.56f, 0.78f, 0.72f), Rgb(0.3f, 0.52f, 0.52f), Rgb(0.72f, 0.9f, 0.8f), 11.0f, 103u, false},
         Rgb(0.35f, 0.5f, 0.5f),
         Rgb(0.7f, 0.86f, 0.8f),
         0.3f},
        {{Rgb(0.86f, 0.6f, 0.34f), Rgb(0.58f, 0.34f, 0.2f), Rgb(0.95f, 0.76f, 0.5f), 10.0f, 104u, false},
         Rgb(0.55f, 0.38f, 0.26f),
         Rgb(0.9f, 0.7f, 0.48f),
         0.3f},
        {{Rgb(0.66f, 0.7f, 0.78f), Rgb(0.42f, 0.46f, 0.56f), Rgb(0.8f, 0.82f, 0.88f), 9.0f, 105u, false},
         Rgb(0.42f, 0.45f, 0.54f),
         Rgb(0.78f, 0.8f, 0.88f),
         0.3f},
    }};
    const std::array<MoonLook, 5> moons{{
        {Rgb(0.62f, 0.63f, 0.66f), Rgb(0.36f, 0.37f, 0.41f), 201u},
        {Rgb(0.66f, 0.6f, 0.64f), Rgb(0.4f, 0.34f, 0.42f), 202u},
        {Rgb(0.56f, 0.64f, 0.66f), Rgb(0.3f, 0.38f, 0.42f), 203u},
        {Rgb(0.7f, 0.6f, 0.5f), Rgb(0.44f, 0.34f, 0.28f), 204u},
        {Rgb(0.7f, 0.72f, 0.76f), Rgb(0.42f, 0.44f, 0.5f), 205u},
    }};
    const std::array<BandLook, 5> jupiters{{
        {Rgb(0.86f, 0.76f, 0.6f), Rgb(0.62f, 0.4f, 0.26f), Rgb(0.78f, 0.36f, 0.22f), 14.0f, 301u, true},
        {Rgb(0.78f, 0.62f, 0.82f), Rgb(0.46f, 0.3f, 0.6f), Rgb(0.9f, 0.5f, 0.68f), 12.0f, 302u, true},
        {Rgb(0.56f, 0.8f, 0.74f), Rgb(0.22f, 0.46f, 0.48f), Rgb(0.8f, 0.92f, 0.7f), 15.0f, 303u, false},
        {Rgb(0.86f, 0.56f, 0.4f), Rgb(0.5f, 0.22f, 0.16f), Rgb(0.96f, 0.74f, 0.5f), 13.0f, 304u, true},
        {Rgb(0.7f, 0.68f, 0.66f), Rgb(0.46f, 0.44f, 0.46f), Rgb(0.6f, 0.66f, 0.78f), 12.0f, 305u, false},
    }};
    const std::array<BigLook, 5> bigPlanets{{
        {Terrain::Ocean, Rgb(0.07f, 0.2f, 0.45f), Rgb(0.18f, 0.34f, 0.3f), Rgb(0.8f, 0.86f, 0.95f),
         Rgb(0.35f, 0.6f, 1.0f), 401u},
        {Terrain::Gas, Rgb(0.6f, 0.42f, 0.7f), Rgb(0.32f, 0.2f, 0.46f), Rgb(0.82f, 0.56f, 0.76f),
         Rgb(0.8f, 0.5f, 1.0f), 402u},
        {Terrain::Ice, Rgb(0.55f, 0.78f, 0.8f), Rgb(0.32f, 0.56f, 0.64f), Rgb(0.9f, 0.98f, 1.0f),
         Rgb(0.4f, 0.95f, 0.95f), 403u},
        {Terrain::Desert, Rgb(0.7f, 0.36f, 0.2f), Rgb(0.42f, 0.2f, 0.14f), Rgb(0.28f, 0.12f, 0.1f),
         Rgb(1.0f, 0.55f, 0.3f), 404u},
        {Terrain::Storm, Rgb(0.5f, 0.56f, 0.66f), Rgb(0.3f, 0.34f, 0.44f), Rgb(0.76f, 0.8f, 0.88f),
         Rgb(0.6f, 0.72f, 1.0f), 405u},
    }};
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        recipes.push_back(SaturnRecipe(i, saturns[k]));
        recipes.push_back(MoonRecipe(i, moons[k]));
        recipes.push_back(JupiterRecipe(i, jupiters[k]));
        recipes.push_back(BigPlanetRecipe(i, bigPlanets[k]));
    }
    recipes.push_back(MeteoriteRecipe(0, Rgb(0.5f, 0.45f, 0.4f), Rgb(0.3f, 0.27f, 0.25f), 501u));
    recipes.push_back(MeteoriteRecipe(1, Rgb(0.46f, 0.32f, 0.27f), Rgb(0.24f, 0.17f, 0.16f), 502u));
    recipes.push_back(UfoRecipe(0, Rgb(0.72f, 0.76f, 0.82f), Rgb(0.35f, 0.85f, 0.95f), Rgb(0.3f, 0.95f, 1.0f),
                                Rgb(1.0f, 0.85f, 0.3f)));
    recipes.push_back(UfoRecipe(1, Rgb(0.62f, 0.6f, 0.68f), Rgb(0.6f, 0.95f, 0.45f), Rgb(1.0f, 0.35f, 0.35f),
                                Rgb(0.45f, 1.0f, 0.5f)));
    recipes.push_back(ShootingStarRecipe());
    recipes.push_back(TrailRecipe());

    recipes.push_back(ShipRecipe());
    recipes.push_back(ExhaustRecipe());
    const std::array<StoryWorld, 5> worlds{StoryWorld::Lava, StoryWorld::Ice, StoryWorld::Ocean,
                                           StoryWorld::Ringed, StoryWorld::Desert};
    for (int i = 0; i < 5; ++i)
        recipes.push_back(StoryPlanetRecipe(i, worlds[static_cast<std::size_t>(i)]));
    recipes.push_back(SignalRecipe());
    recipes.push_back(BaselineRecipe());
    return recipes;
}

std::vector<SpriteArt::Alias> SpaceArt::Aliases()
{
    return {};
}
