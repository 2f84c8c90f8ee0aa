#include "WindowArt.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace art;

// --- Windows -------------------------------------------------------------------------------------

// The deep blue of panels, lighter at the top: the windows sit on dimmed space and hold white text.
constexpr Color kPanelTop{0.105f, 0.135f, 0.285f, 1.0f};
constexpr Color kPanelBottom{0.045f, 0.06f, 0.155f, 1.0f};

// A panel of shape `distance` (negative inside): deep blue, lighter at the top (`height01` from 0 at
// the bottom to 1 at the top), a thin light border just inside its edge, a faint inner glow along
// that border and a soft outer glow.
Color PanelColor(float distance, float height01, float px)
{
    const Color fill = Mix(kPanelBottom, kPanelTop, engine::Clamp01(height01));
    const Color inner = Mix(fill, kRim, 0.3f * Gauss(std::min(distance, 0.0f), 18.0f));
    const float line = Coverage(std::fabs(distance + 2.5f) - 1.6f, px);
    const Color body = Mix(inner, kRimLine, line);
    const float bodyAlpha = 0.95f + 0.05f * line;
    const float glow = Halo(distance, px, 0.34f, 11.0f);
    return Glowing(body, kRim, Coverage(distance, px), bodyAlpha, glow);
}

constexpr Vec2 kPanel{900.0f, 1100.0f};
constexpr float kPanelCorner = 56.0f;

SpriteRecipe PanelRecipe()
{
    const Vec2 half = kPanel * 0.5f;
    return Recipe(kPanel, Margin(kPanel, 30.0f), [half](Vec2 p, float px) {
        const float d = RoundedBox(p, {}, half, kPanelCorner);
        return PanelColor(d, p.y / kPanel.y + 0.5f, px);
    });
}

// A band across the top of the panel for the window's title: its top corners follow the panel's,
// a faint light face brighter at the top, and a light rule along its lower edge that fades at the ends.
SpriteRecipe TitleBarRecipe()
{
    const Vec2 rect{kPanel.x, 170.0f};
    const Vec2 half = rect * 0.5f;
    return Recipe(rect, {1.0f, 1.0f}, [half](Vec2 p, float px) {
        const float d = RoundedBox(p, {}, half, p.y > 0.0f ? kPanelCorner : 0.0f);
        const float t = engine::Clamp01(p.y / (2.0f * half.y) + 0.5f);
        const float face = Coverage(d, px) * (0.08f + 0.12f * t);
        const float rule = Coverage(std::fabs(p.y + half.y - 3.0f) - 1.5f, px) *
                           Smooth(half.x - 20.0f, half.x - 260.0f, std::fabs(p.x));
        const float ruleGlow = 0.3f * Gauss(p.y + half.y - 3.0f, 5.0f) *
                               Smooth(half.x - 20.0f, half.x - 300.0f, std::fabs(p.x)) *
                               Smooth(-half.y, -half.y + 2.0f, p.y);
        return White(std::max({face, rule, ruleGlow}));
    });
}

// Plain white: the window manager tints it black and sets its alpha.
SpriteRecipe OverlayRecipe()
{
    SpriteRecipe recipe = Recipe({64.0f, 64.0f}, {1.0f, 1.0f}, [](Vec2, float) { return White(1.0f); });
    recipe.maxPixels = 8;
    return recipe;
}

// The busy indicator: an arc of 270 degrees that fades out towards its tail behind a round head at
// the top; the loading window turns it clockwise, so the head leads.
SpriteRecipe SpinnerRecipe()
{
    return Recipe({160.0f, 160.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
        constexpr float radius = 60.0f;
        constexpr float width = 8.0f;
        constexpr float head = 90.0f * kDeg;
        constexpr float length = 270.0f * kDeg;
        float behind = std::atan2(p.y, p.x) - head; // counter-clockwise from the head
        behind -= kTau * std::floor(behind / kTau);
        const float r = p.Length();
        const float fade = behind <= length ? std::pow(1.0f - behind / length, 1.6f) : 0.0f;
        const float band = Coverage(std::fabs(r - radius) - width, px) * fade;
        const float cap = Coverage(Circle(p, {0.0f, radius}, width), px);
        const float track = 0.14f * Coverage(std::fabs(r - radius) - width * 0.45f, px);
        // The glow leads the head a little instead of stopping at it.
        const float ahead = Smooth(kTau - 0.35f, kTau, behind);
        const float glow = Halo(std::fabs(r - radius) - width, px, 0.35f, 7.0f) * std::max(fade, ahead) *
                           Smooth(80.0f, 74.0f, r);
        const float body = std::max({band, cap, track});
        return White(OverGlow(body, glow));
    });
}

// A speech bubble of the panel's look whose small pointer at the top centre points up (at the board
// above it); flipped by a negative y scale it points down.
SpriteRecipe TooltipRecipe()
{
    const Vec2 rect{900.0f, 340.0f};
    return Recipe(rect, Margin(rect, 28.0f), [](Vec2 p, float px) {
        const float body = RoundedBox(p, {0.0f, -22.0f}, {448.0f, 146.0f}, 44.0f);
        const float pointer = Triangle(p, {-36.0f, 108.0f}, {36.0f, 108.0f}, {0.0f, 165.0f}) - 3.0f;
        const float d = SmoothUnion(body, pointer, 18.0f);
        return PanelColor(d, (p.y + 168.0f) / 292.0f, px);
    });
}

// The won level's band across the screen: a faint light face between two bright rules, all fading
// towards the screen's sides, with a sprinkle of small stars along the rules.
SpriteRecipe EndBannerRecipe(Vec2 canvas)
{
    const Vec2 rect{std::max(canvas.x, 200.0f), 300.0f};
    const Vec2 half = rect * 0.5f;
    return Recipe(rect, {1.0f, 1.0f}, [half](Vec2 p, float px) {
        const float x = std::fabs(p.x);
        const float across = Smooth(half.x, half.x * 0.25f, x);
        const float ruleY = half.y - 32.0f;
        const float y = std::fabs(p.y);
        const float face = 0.2f * Smooth(ruleY + 2.0f, ruleY - 26.0f, y) * (0.7f + 0.3f * Gauss(p.y, 70.0f));
        const float rule = Coverage(std::fabs(y - ruleY) - 1.8f, px);
        const float ruleGlow = 0.45f * Gauss(y - ruleY, 9.0f);
        // Small stars near the rules: at most one per cell, kept off the cell's border.
        constexpr float cell = 34.0f;
        const auto cx = static_cast<std::int32_t>(std::floor(p.x / cell));
        const auto cy = static_cast<std::int32_t>(std::floor(p.y / cell));
        float sparkle = 0.0f;
        if (Hash01(cx, cy, 41u) < 0.35f) {
            const Vec2 star{(static_cast<float>(cx) + 0.25f + 0.5f * Hash01(cx, cy, 42u)) * cell,
                            (static_cast<float>(cy) + 0.25f + 0.5f * Hash01(cx, cy, 43u)) * cell};
            const float near = Gauss(std::fabs(star.y) - ruleY, 22.0f);
            const float size = 1.0f + 1.6f * Hash01(cx, cy, 44u);
            const Vec2 q = p - star;
            sparkle = near * (Gauss(q.Length(), size) + 0.5f * (Gauss(q.x, 0.8f) * Gauss(q.y, 4.0f * size) +
                                                                Gauss(q.y, 0.8f) * Gauss(q.x, 4.0f * size)));
        }
        const float a = std::max({face, rule * 0.95f, ruleGlow, engine::Clamp01(sparkle)}) * across *
                        Smooth(half.y, half.y - 6.0f, y);
        return White(a);
    });
}

} // namespace

SpriteRecipe WindowArt::Panel()
{
    return PanelRecipe();
}

SpriteRecipe WindowArt::TitleBar()
{
    return TitleBarRecipe();
}

SpriteRecipe WindowArt::Overlay()
{
    return OverlayRecipe();
}

SpriteRecipe WindowArt::Spinner()
{
    return SpinnerRecipe();
}

SpriteRecipe WindowArt::Tooltip()
{
    return TooltipRecipe();
}

SpriteRecipe WindowArt::EndBanner(engine::Vec2 canvasSize)
{
    return EndBannerRecipe(canvasSize);
}
