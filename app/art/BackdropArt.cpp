#include "BackdropArt.h"

#include "SpaceShading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace art;

// --- Backgrounds ---------------------------------------------------------------------------------

// Half a level of 8-bit colour either way, per texture pixel: dark gradients do not band.
float Dither(Vec2 p, float px)
{
    const float step = std::max(px, 1e-3f);
    return (Hash01(static_cast<std::int32_t>(std::floor(p.x / step)),
                   static_cast<std::int32_t>(std::floor(p.y / step)), 977u) -
            0.5f) /
           255.0f;
}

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

template <class Shader> SpriteRecipe BackgroundRecipe(Vec2 canvas, Shader shader)
{
    SpriteRecipe recipe;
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
Color ShadeNebulaBlue(Vec2 p, float px, float t)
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
Color ShadeVioletDusk(Vec2 p, float px, float t)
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
Color ShadeTealDeep(Vec2 p, float px, float t)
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
Color ShadeEmberRed(Vec2 p, float px, float t)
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
Color ShadeMidnight(Vec2 p, float px, float t)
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

} // namespace

SpriteRecipe BackdropArt::NebulaBlue(engine::Vec2 canvasSize)
{
    return BackgroundRecipe(canvasSize, ShadeNebulaBlue);
}

SpriteRecipe BackdropArt::VioletDusk(engine::Vec2 canvasSize)
{
    return BackgroundRecipe(canvasSize, ShadeVioletDusk);
}

SpriteRecipe BackdropArt::TealDeep(engine::Vec2 canvasSize)
{
    return BackgroundRecipe(canvasSize, ShadeTealDeep);
}

SpriteRecipe BackdropArt::EmberRed(engine::Vec2 canvasSize)
{
    return BackgroundRecipe(canvasSize, ShadeEmberRed);
}

SpriteRecipe BackdropArt::Midnight(engine::Vec2 canvasSize)
{
    return BackgroundRecipe(canvasSize, ShadeMidnight);
}
