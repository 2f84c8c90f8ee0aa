#include "BoardArt.h"

#include "ArtShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

using namespace art;

// --- Rings ---------------------------------------------------------------------------------------

using RingLook = BoardArt::RingLook;

// Margin past the ring's rectangle that a look's halo needs, canvas units.
float RingMargin(RingLook look)
{
    return look == RingLook::Glow ? 16.0f : 6.0f;
}

// `tint`: the colour painted into the glow look (none: the plain look, white, tinted later).
SpriteRecipe RingRecipe(float radius, RingLook look, const Color* tint = nullptr)
{
    const float outer = BoardArt::RingOuterEdge(radius);
    const float inner = outer - BoardArt::kRingThickness;
    const float margin = RingMargin(look);

    SpriteRecipe recipe;
    Color glowHalo{0.78f, 0.9f, 1.0f, 1.0f};
    Color glowBand{1.0f, 1.0f, 1.0f, 1.0f};
    if (tint) {
        // Shown only while a ring of that type is dragged: painted then, not at start-up.
        recipe.lazy = true;
        glowHalo = *tint;
        glowBand = Mix(*tint, Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.45f);
    }
    recipe.rectUnits = {2.0f * radius, 2.0f * radius};
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    const float drawnHalf = radius + margin;
    recipe.layout.extent = {drawnHalf / radius, drawnHalf / radius};
    recipe.layout.innerRadius = std::max(0.0f, (inner - margin) / drawnHalf);
    recipe.layout.outerRadius = 1.0f;
    recipe.shader = [=](Vec2 p, float px) {
        const float r = p.Length();
        const float edge = std::max(r - outer, inner - r); // signed distance to the band
        // A wider edge than one pixel: turned rings are sampled without filtering by the software
        // renderer, and a soft edge keeps them from looking jagged.
        const float band = Coverage(edge, px * 1.7f);
        const float t = engine::Clamp01((r - inner) / BoardArt::kRingThickness);
        if (look == RingLook::Glow) {
            const float halo =
                0.62f * Gauss(std::max(edge, 0.0f), 7.0f) * Smooth(drawnHalf, drawnHalf - 4.0f, r);
            // The band's middle burns white-hot; its edges and the halo carry the colour.
            const float heat = Gauss(r - (inner + outer) * 0.5f, 5.0f);
            const float core = 0.92f + 0.08f * heat;
            const Color bandColor = Mix(glowBand, Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.6f * heat);
            const float a = band + (1.0f - band) * halo;
            if (a <= 0.0f) return Color{1.0f, 1.0f, 1.0f, 0.0f};
            const Color body = Mix(
                glowHalo, Color{bandColor.r * core, bandColor.g * core, bandColor.b * core, 1.0f}, band / a);
            return body.WithAlpha(a);
        }
        // Lit from above: brighter towards the outer rim, with a thin highlight on each edge.
        float shade = 0.7f + 0.22f * t + 0.22f * Gauss(r - (outer - 2.5f), 1.6f) +
                      0.1f * Gauss(r - (inner + 2.0f), 1.4f);
        if (look == RingLook::Locked) shade += 0.18f * Gauss(r - (inner + outer) * 0.5f, 4.0f);
        shade = std::min(shade, 1.0f);
        const float halo = 0.16f * Gauss(std::max(edge, 0.0f), 3.0f) * Smooth(drawnHalf, drawnHalf - 2.0f, r);
        const float a = band + (1.0f - band) * halo;
        if (a <= 0.0f) return Color{1.0f, 1.0f, 1.0f, 0.0f};
        const Color body = Mix(Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{shade, shade, shade, 1.0f}, band / a);
        return body.WithAlpha(a);
    };
    return recipe;
}

// A thin dashed ring over a rectangle of 2 x radius: the hint ring and the home screen's package ring.
SpriteRecipe ThinRingRecipe(float radius, float thickness, int dashes)
{
    SpriteRecipe recipe;
    recipe.rectUnits = {2.0f * radius, 2.0f * radius};
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    const float outer = radius - 4.0f;
    const float inner = outer - thickness;
    recipe.layout.innerRadius = std::max(0.0f, (inner - 6.0f) / radius);
    recipe.shader = [=](Vec2 p, float px) {
        const float r = p.Length();
        const float edge = std::max(r - outer, inner - r);
        float a =
            Coverage(edge, px) + 0.2f * Gauss(std::max(edge, 0.0f), 3.0f) * Smooth(radius, radius - 2.0f, r);
        if (dashes > 0) {
            const float turn =
                (std::atan2(p.y, p.x) / (2.0f * engine::kPi) + 0.5f) * static_cast<float>(dashes);
            const float f = turn - std::floor(turn);
            a *= Smooth(0.0f, 0.08f, f) * Smooth(0.72f, 0.64f, f);
        }
        return Color{1.0f, 1.0f, 1.0f, engine::Clamp01(a)};
    };
    return recipe;
}

// --- Stars, glows, ripples -----------------------------------------------------------------------

// A four-pointed star: the astroid |x|^0.5 + |y|^0.5 <= 1 over `half` units, with a round core.
float StarShape(Vec2 p, float half, float px)
{
    const float u = std::fabs(p.x) / half;
    const float v = std::fabs(p.y) / half;
    const float s = std::sqrt(u) + std::sqrt(v);
    const float pxInS = px / half * 2.5f;
    const float points = Smooth(1.0f + pxInS, 1.0f - pxInS, s);
    const float core = Coverage(p.Length() - half * 0.22f, px);
    return std::max(points, core);
}

SpriteRecipe StarRecipe(bool lit)
{
    SpriteRecipe recipe;
    recipe.rectUnits = {72.0f, 72.0f};
    recipe.shader = [lit](Vec2 p, float px) {
        const float shape = StarShape(p, 34.0f, px);
        const float r = p.Length();
        if (!lit) {
            const Color dim{0.6f, 0.66f, 0.82f, 1.0f};
            const float inner = 0.55f + 0.45f * Gauss(r, 12.0f);
            return Color{dim.r * inner, dim.g * inner, dim.b * inner, shape * 0.85f};
        }
        const float halo = 0.55f * Gauss(r, 14.0f) * Smooth(36.0f, 28.0f, r);
        const float a = shape + (1.0f - shape) * halo;
        const float warm = Gauss(r, 8.0f);
        return Color{1.0f, 1.0f - 0.04f * warm, 1.0f - 0.18f * warm, engine::Clamp01(a)};
    };
    return recipe;
}

SpriteRecipe StarGlowRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {200.0f, 200.0f};
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    recipe.shader = [](Vec2 p, float) {
        const float r = p.Length();
        const float a = (0.75f * Gauss(r, 38.0f) + 0.25f * Gauss(r, 80.0f)) * Smooth(100.0f, 86.0f, r);
        return Color{1.0f, 0.93f, 0.76f, engine::Clamp01(a)};
    };
    return recipe;
}

SpriteRecipe RippleRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {200.0f, 200.0f};
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    recipe.layout.innerRadius = 0.8f;
    recipe.oversample = 3.0f;
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    recipe.shader = [](Vec2 p, float px) {
        const float r = p.Length();
        const float centre = 93.0f;
        const float core = Coverage(std::fabs(r - centre) - 1.6f, px);
        const float halo =
            0.55f * Gauss(r - centre, 5.0f) * Smooth(100.0f, 97.0f, r) * Smooth(80.0f, 84.0f, r);
        return Color{0.74f, 0.9f, 1.0f, engine::Clamp01(core * 0.9f + halo)};
    };
    return recipe;
}

// --- Connections ---------------------------------------------------------------------------------

// A bar lying along x, stretched to any length; the texture only varies across it (y).
SpriteRecipe BarRecipe(float coreHalf, float haloStrength, float haloWidth)
{
    SpriteRecipe recipe;
    recipe.rectUnits = {24.0f, 10.0f};
    recipe.layout.extent = {1.0f, 3.0f};
    recipe.shader = [=](Vec2 p, float px) {
        const float y = std::fabs(p.y);
        const float core = Coverage(y - coreHalf, px);
        const float halo = haloStrength * Gauss(y, haloWidth) * Smooth(15.0f, 12.0f, y);
        const float highlight = 0.12f * Gauss(y, coreHalf * 0.5f);
        const float a = core + (1.0f - core) * halo;
        const float shade = std::min(1.0f, 0.88f + highlight);
        return Color{shade, shade, shade, engine::Clamp01(a)};
    };
    return recipe;
}

// --- Pointing hand -------------------------------------------------------------------------------

SpriteRecipe HandRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {160.0f, 160.0f};
    recipe.shader = [](Vec2 p, float px) {
        // Laid out in the rectangle's units with the origin at its centre; the fingertip sits at
        // (0.3, 1.0) of the rectangle, where the template puts the pivot. A gloved hand pointing up
        // with its index finger, the other fingers curled over the palm, the thumb at its side.
        const Vec2 tip{-32.0f, 74.0f};
        const float finger = Capsule(p, tip + Vec2{0.0f, -12.0f}, {-32.0f, -4.0f}, 12.0f);
        const float palm = RoundedBox(p, {2.0f, -36.0f}, {40.0f, 34.0f}, 20.0f);
        const std::array<float, 3> curled{Capsule(p, {-8.0f, -2.0f}, {-8.0f, -14.0f}, 11.5f),
                                          Capsule(p, {14.0f, -6.0f}, {14.0f, -18.0f}, 11.0f),
                                          Capsule(p, {33.0f, -12.0f}, {33.0f, -22.0f}, 10.0f)};
        const float thumb = Capsule(p, {-36.0f, -44.0f}, {-56.0f, -20.0f}, 11.0f);
        const float cuff = RoundedBox(p, {2.0f, -76.0f}, {34.0f, 7.0f}, 5.0f);
        float hand = std::min({finger, palm, thumb, curled[0], curled[1], curled[2]});
        const float body = std::min(hand, cuff);

        const float fill = Coverage(body, px);
        const float rim = Coverage(std::fabs(body + 1.6f) - 1.6f, px); // outline just inside
        // Creases: where each curled finger meets the palm and its neighbour.
        float crease = 0.0f;
        for (float c : curled)
            crease = std::max(crease, Coverage(std::fabs(c) - 0.9f, px) * Smooth(-0.5f, -3.0f, hand));
        crease = std::max(crease, Coverage(std::fabs(finger) - 0.9f, px) * Smooth(-0.5f, -3.0f, palm));
        const float shadow = 0.45f * Gauss(std::max(std::min(hand, cuff) - 0.0f, 0.0f), 7.0f) * (1.0f - fill);

        // Lit from the upper left.
        const float light = engine::Clamp01(0.5f + (p.y - p.x) / 320.0f);
        const bool onCuff = cuff < hand;
        const Color glove{0.9f + 0.1f * light, 0.92f + 0.08f * light, 0.97f + 0.03f * light, 1.0f};
        const Color band{0.55f, 0.7f, 0.95f, 1.0f};
        Color c = onCuff ? band : glove;
        const float ink = std::max(rim, crease) * 0.55f;
        c = Mix(c, Color{0.32f, 0.36f, 0.5f, 1.0f}, ink);
        const float a = fill + (1.0f - fill) * shadow;
        if (a <= 0.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        // The shadow is dark; blend the body over it by its coverage.
        const Color shadowColor{0.02f, 0.03f, 0.08f, 1.0f};
        return Mix(shadowColor, c, fill / a).WithAlpha(engine::Clamp01(a));
    };
    return recipe;
}

// --- Background ----------------------------------------------------------------------------------

SpriteRecipe SpaceRecipe(Vec2 canvas)
{
    SpriteRecipe recipe;
    recipe.rectUnits = canvas;
    recipe.layout.opaque = true;
    // The backdrop of last resort (the game's backgrounds are the space set's): painted only if
    // something asks for it.
    recipe.lazy = true;
    recipe.maxPixels = 4096;
    const float height = std::max(canvas.y, 1.0f);
    recipe.shader = [height](Vec2 p, float) {
        const float t = engine::Clamp01(p.y / height + 0.5f); // 0 at the bottom, 1 at the top
        const Color bottom{0.085f, 0.035f, 0.15f, 1.0f};
        const Color middle{0.03f, 0.055f, 0.15f, 1.0f};
        const Color top{0.012f, 0.02f, 0.07f, 1.0f};
        Color c = t < 0.5f ? Mix(bottom, middle, t * 2.0f) : Mix(middle, top, (t - 0.5f) * 2.0f);

        // Two faint nebulae, violet and teal.
        const float violet = std::max(0.0f, Fbm(p / 300.0f, 11u) - 0.47f) * 1.1f;
        const float teal = std::max(0.0f, Fbm(p / 220.0f + Vec2{5.0f, 3.0f}, 23u) - 0.52f) * 0.9f;
        c.r += violet * 0.3f + teal * 0.02f;
        c.g += violet * 0.08f + teal * 0.16f;
        c.b += violet * 0.38f + teal * 0.24f;

        // Dust of fixed stars: at most one per cell, kept off the cell's border so a pixel only
        // needs its own cell.
        constexpr float cell = 26.0f;
        const auto cx = static_cast<std::int32_t>(std::floor(p.x / cell));
        const auto cy = static_cast<std::int32_t>(std::floor(p.y / cell));
        if (Hash01(cx, cy, 5u) < 0.2f) {
            const Vec2 star{(static_cast<float>(cx) + 0.2f + 0.6f * Hash01(cx, cy, 6u)) * cell,
                            (static_cast<float>(cy) + 0.2f + 0.6f * Hash01(cx, cy, 7u)) * cell};
            const float size = 0.6f + 1.3f * Hash01(cx, cy, 8u) * Hash01(cx, cy, 9u);
            const float brightness = 0.25f + 0.75f * Hash01(cx, cy, 10u);
            const float glow = brightness * Gauss((p - star).Length(), size);
            const float hue = Hash01(cx, cy, 12u);
            c.r += glow * (0.85f + 0.15f * hue);
            c.g += glow * 0.9f;
            c.b += glow * (1.0f - 0.1f * hue);
        }
        return Color{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1.0f};
    };
    return recipe;
}

SpriteRecipe TwinkleRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {28.0f, 28.0f};
    recipe.layout.additive = true;
    recipe.shader = [](Vec2 p, float) {
        const float r = p.Length();
        const float core = Gauss(r, 2.6f);
        const float rays = (Gauss(p.y, 0.9f) * Gauss(p.x, 8.0f) + Gauss(p.x, 0.9f) * Gauss(p.y, 8.0f)) * 0.7f;
        const float a = engine::Clamp01(core + rays) * Smooth(14.0f, 11.0f, r);
        return Color{0.9f, 0.95f, 1.0f, a};
    };
    return recipe;
}

// --- Plain shapes and the placeholder -----------------------------------------------------------

SpriteRecipe EllipseRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {128.0f, 128.0f};
    recipe.maxPixels = 256;
    recipe.shader = [](Vec2 p, float px) {
        return Color{1.0f, 1.0f, 1.0f, Coverage(p.Length() - 63.0f, px)};
    };
    return recipe;
}

SpriteRecipe PlaceholderRecipe()
{
    SpriteRecipe recipe;
    recipe.rectUnits = {64.0f, 64.0f};
    recipe.maxPixels = 64;
    recipe.shader = [](Vec2 p, float) {
        const bool border = std::fabs(p.x) > 28.0f || std::fabs(p.y) > 28.0f;
        const bool check =
            ((static_cast<int>(std::floor(p.x / 8.0f)) + static_cast<int>(std::floor(p.y / 8.0f))) & 1) != 0;
        if (border) return Color{1.0f, 1.0f, 1.0f, 1.0f};
        return check ? Color{1.0f, 0.0f, 1.0f, 0.9f} : Color{0.15f, 0.0f, 0.15f, 0.9f};
    };
    return recipe;
}

} // namespace

SpriteRecipe BoardArt::Ring(RingTypes::eRingSize size, RingLook look)
{
    return RingRecipe(RingRadius(size), look);
}

SpriteRecipe BoardArt::TypeGlowRing(RingTypes::eRingSize size, engine::Color typeColour)
{
    return RingRecipe(RingRadius(size), RingLook::Glow, &typeColour);
}

float BoardArt::RingRadius(RingTypes::eRingSize size)
{
    // The four ring slots of the formation template, micro to big.
    constexpr std::array<float, RingTypes::eRingSizeTotal> radii{60.0f, 110.0f, 160.0f, 210.0f};
    const int index = std::clamp(static_cast<int>(size), 0, static_cast<int>(radii.size()) - 1);
    return radii[static_cast<std::size_t>(index)];
}

SpriteRecipe BoardArt::HintRing()
{
    return ThinRingRecipe(210.0f, 8.0f, 24);
}

SpriteRecipe BoardArt::PackageRing()
{
    return ThinRingRecipe(200.0f, 14.0f, 0);
}

SpriteRecipe BoardArt::Star(bool lit)
{
    return StarRecipe(lit);
}

SpriteRecipe BoardArt::StarGlow()
{
    return StarGlowRecipe();
}

SpriteRecipe BoardArt::Ripple()
{
    return RippleRecipe();
}

SpriteRecipe BoardArt::ConnectionBar()
{
    return BarRecipe(3.2f, 0.18f, 6.0f);
}

SpriteRecipe BoardArt::ConnectionFill()
{
    return BarRecipe(4.0f, 0.5f, 8.0f);
}

SpriteRecipe BoardArt::Hand()
{
    return HandRecipe();
}

SpriteRecipe BoardArt::Space(engine::Vec2 canvasSize)
{
    return SpaceRecipe(canvasSize);
}

SpriteRecipe BoardArt::Twinkle()
{
    return TwinkleRecipe();
}

SpriteRecipe BoardArt::Ellipse()
{
    return EllipseRecipe();
}

SpriteRecipe BoardArt::Placeholder()
{
    return PlaceholderRecipe();
}
