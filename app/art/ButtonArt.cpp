#include "ButtonArt.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace art;

// --- Round buttons -------------------------------------------------------------------------------

constexpr float kRoundButton = 160.0f;

// A glassy disc: a see-through face that brightens towards a solid light rim, and a soft halo.
SpriteRecipe RoundButtonRecipe()
{
    const float radius = kRoundButton * 0.5f - 4.0f;
    const Vec2 rect{kRoundButton, kRoundButton};
    const Vec2 extent = Margin(rect, 12.0f);
    return Recipe(rect, extent, [radius](Vec2 p, float px) {
        const float r = p.Length();
        const float d = r - radius;
        const float rim = Coverage(std::fabs(d + 3.5f) - 3.5f, px);
        // Lit from above: the upper face a little brighter.
        const float face = 0.26f + 0.24f * Smooth(radius - 34.0f, radius - 3.0f, r) + 0.06f * (p.y / radius);
        const float body = std::max(Coverage(d, px) * face, rim);
        const float halo = Halo(d, px, 0.3f, 6.0f) * Smooth(radius + 12.0f, radius + 8.0f, r);
        return White(OverGlow(body, halo));
    });
}

// The light behind a round button, drawn in the button's own rectangle and spilling past it.
SpriteRecipe RoundGlowRecipe()
{
    const float radius = kRoundButton * 0.5f - 4.0f;
    SpriteRecipe recipe = Recipe({kRoundButton, kRoundButton}, {1.6f, 1.6f}, [radius](Vec2 p, float) {
        const float r = p.Length();
        const float outside = std::max(r - radius, 0.0f);
        const float a = (0.6f * Gauss(outside, 16.0f) + 0.25f * Gauss(outside, 38.0f)) *
                        Smooth(128.0f, 112.0f, r) * Smooth(radius - 30.0f, radius, r);
        return Color{0.8f, 0.92f, 1.0f, engine::Clamp01(a)};
    });
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    return recipe;
}

// --- Pills ---------------------------------------------------------------------------------------

constexpr Vec2 kPill{520.0f, 140.0f};

// A wide capsule for the buttons of windows. `outline`: a light line with a faint face (the
// lesser choice: no thanks, maybe); else a solid face, brighter at the top, with a light rim.
SpriteRecipe PillRecipe(bool outline)
{
    const float radius = kPill.y * 0.5f - 3.0f;
    const float reach = kPill.x * 0.5f - 3.0f - radius;
    return Recipe(kPill, Margin(kPill, 16.0f), [=](Vec2 p, float px) {
        const float d = Capsule(p, {-reach, 0.0f}, {reach, 0.0f}, radius);
        const float glow = Halo(d, px, 0.3f, 7.0f) * Smooth(radius + 16.0f, radius + 11.0f, std::fabs(p.y));
        if (outline) {
            const float line = Coverage(std::fabs(d + 3.0f) - 3.0f, px);
            const float body = std::max(line, 0.1f * Coverage(d, px));
            return White(OverGlow(body, glow));
        }
        const float t = engine::Clamp01(p.y / (2.0f * radius) + 0.5f);
        float shade = 0.8f + 0.16f * t;
        shade += 0.08f * Coverage(std::fabs(d + 2.5f) - 2.0f, px); // rim
        shade = std::min(shade, 1.0f);
        return Glowing({shade, shade, shade, 1.0f}, White(1.0f), Coverage(d, px), 1.0f, glow);
    });
}

} // namespace

SpriteRecipe ButtonArt::Round()
{
    return RoundButtonRecipe();
}

SpriteRecipe ButtonArt::RoundGlow()
{
    return RoundGlowRecipe();
}

SpriteRecipe ButtonArt::Pill()
{
    return PillRecipe(false);
}

SpriteRecipe ButtonArt::PillOutline()
{
    return PillRecipe(true);
}
