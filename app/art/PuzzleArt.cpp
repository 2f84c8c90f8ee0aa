#include "PuzzleArt.h"

#include "IconArt.h"
#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace art;

// A figure is drawn in the hint ring's rectangle (420 units); the frame behind it is a little larger.

constexpr float kFigure = 420.0f;

SpriteRecipe FigureFrameRecipe()
{
    const Vec2 rect{480.0f, 480.0f};
    return Recipe(rect, Margin(rect, 20.0f), [](Vec2 p, float px) {
        constexpr float radius = 236.0f;
        const float r = p.Length();
        const float d = r - radius;
        // Lighter than the window it sits on, so the rings stand out from both.
        const Color centre{0.15f, 0.19f, 0.36f, 1.0f};
        const Color edge{0.07f, 0.09f, 0.2f, 1.0f};
        const Color fill = Mix(centre, edge, Smooth(0.0f, radius, r));
        const float line = Coverage(std::fabs(d + 2.0f) - 1.4f, px);
        const Color body = Mix(fill, kRimLine, line * 0.8f);
        const float glow = Halo(d, px, 0.28f, 8.0f) * Smooth(radius + 20.0f, radius + 14.0f, r);
        return Glowing(body, kRim, Coverage(d, px), 0.9f, glow);
    });
}

// Where the cuts of a figure's rings line up: a bright radial bar from the middle out through the
// rings at the top, ending in an arrowhead that points the way the gap faces. The picture covers the
// figure, so the game turns it about the figure's centre for right, down and left.
SpriteRecipe CutRecipe()
{
    const Vec2 rect{kFigure, kFigure};
    return Recipe(rect, {1.0f, 1.0f}, [](Vec2 p, float px) {
        const float bar = Segment(p, {0.0f, 40.0f}, {0.0f, 174.0f}) - 4.5f;
        const float head = Triangle(p, {-15.0f, 172.0f}, {15.0f, 172.0f}, {0.0f, 196.0f}) - 2.0f;
        const float d = std::min(bar, head);
        const float glow = Halo(d, px, 0.4f, 6.0f) * Smooth(209.0f, 201.0f, p.y);
        const float a = Coverage(d, px);
        return White(OverGlow(a, glow));
    });
}

// The puzzle's success mark: a tick inside a ring with a burst of twelve rays round it (it spins).
SpriteRecipe SuccessRecipe()
{
    const Vec2 rect{300.0f, 300.0f};
    return Recipe(rect, {1.0f, 1.0f}, [](Vec2 p, float px) {
        const float r = p.Length();
        const float ring = std::fabs(r - 86.0f) - 5.5f;
        const float tick = IconArt::TickGlyph(p * 0.62f) / 0.62f - 4.0f;
        const float sector = kTau / 12.0f;
        const float angle = std::atan2(p.y, p.x);
        const float k = std::round(angle / sector);
        const bool longRay = (static_cast<int>(k) & 1) == 0;
        const Vec2 q = Polar(r, angle - k * sector);
        const float rayEnd = longRay ? 140.0f : 124.0f;
        // Rays taper from 5 units wide at their foot to a point.
        const float taper = 5.0f * engine::Clamp01((rayEnd - q.x) / (rayEnd - 104.0f));
        const float ray = std::max(std::fabs(q.y) - taper, std::max(104.0f - q.x, q.x - rayEnd));
        const float d = std::min({ring, tick, ray});
        const float glow = Halo(std::min(ring, tick), px, 0.4f, 9.0f);
        const float a = Coverage(d, px);
        return White(OverGlow(a, glow) * Smooth(150.0f, 144.0f, r));
    });
}

// The face of an answer button (tinted with the puzzle's colour, its label drawn on it): a solid
// rounded rectangle, brighter at the top, with a light rim and a glow.
SpriteRecipe VariantButtonRecipe()
{
    const Vec2 rect{260.0f, 150.0f};
    const Vec2 half = rect * 0.5f - Vec2{3.0f, 3.0f};
    return Recipe(rect, Margin(rect, 14.0f), [half](Vec2 p, float px) {
        const float d = RoundedBox(p, {}, half, 36.0f);
        const float t = engine::Clamp01(p.y / (2.0f * half.y) + 0.5f);
        float shade = 0.78f + 0.18f * t + 0.1f * Coverage(std::fabs(d + 2.5f) - 2.0f, px);
        shade = std::min(shade, 1.0f);
        const float glow = Halo(d, px, 0.3f, 6.0f) * BorderFade(p, half + Vec2{14.0f, 14.0f}, 5.0f);
        return Glowing({shade, shade, shade, 1.0f}, White(1.0f), Coverage(d, px), 1.0f, glow);
    });
}

} // namespace

SpriteRecipe PuzzleArt::FigureFrame()
{
    return FigureFrameRecipe();
}

SpriteRecipe PuzzleArt::Cut()
{
    return CutRecipe();
}

SpriteRecipe PuzzleArt::Success()
{
    return SuccessRecipe();
}

SpriteRecipe PuzzleArt::VariantButton()
{
    return VariantButtonRecipe();
}
