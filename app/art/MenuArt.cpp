#include "MenuArt.h"

#include "IconArt.h"
#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using namespace art;

// --- Level menu ----------------------------------------------------------------------------------
// Level buttons are 260 units wide; the level number is drawn over the middle of the face.

constexpr float kLevelButton = 260.0f;
constexpr float kLevelFace = 112.0f;

enum class LevelLook { Solved, Current, Locked };

SpriteRecipe LevelButtonRecipe(LevelLook look)
{
    return Recipe({kLevelButton, kLevelButton}, {1.0f, 1.0f}, [look](Vec2 p, float px) {
        const float r = p.Length();
        const float d = r - kLevelFace;
        const float lift = 0.5f + 0.5f * p.y / kLevelFace; // 0 at the bottom of the face, 1 at the top
        const float halo = Halo(d, px, 0.22f, 6.0f) * Smooth(130.0f, 124.0f, r);
        if (look == LevelLook::Locked) {
            // Dim see-through face, a dashed rim and a small lock under the number.
            float turn = (std::atan2(p.y, p.x) / kTau + 0.5f) * 28.0f;
            turn -= std::floor(turn);
            const float dash = Smooth(0.0f, 0.08f, turn) * Smooth(0.62f, 0.54f, turn);
            const float rim = Coverage(std::fabs(d + 2.0f) - 2.2f, px) * dash;
            const float face = Coverage(d, px) * (0.34f + 0.06f * lift);
            const float lock = Coverage(
                IconArt::LockGlyph((p - Vec2{0.0f, -80.0f}) * (96.0f / 34.0f)) * (34.0f / 96.0f), px);
            const float shade = 0.62f + 0.38f * std::max(rim, lock);
            return Color{shade, shade, shade, engine::Clamp01(std::max({face, rim * 0.8f, lock * 0.9f}))};
        }
        const float rim = Coverage(std::fabs(d + 3.0f) - (look == LevelLook::Current ? 4.0f : 2.0f), px);
        float shade = 0.8f + 0.14f * lift + 0.06f * rim;
        if (look == LevelLook::Current) shade += 0.12f * Gauss(r, 60.0f); // lit from within
        shade = std::min(shade, 1.0f);
        const float solid = Coverage(d, px);
        if (look == LevelLook::Solved) {
            // A thin outer ring and a small tick under the number: done.
            const float outer = Coverage(std::fabs(r - 123.0f) - 1.6f, px);
            const float tick = Coverage(IconArt::TickGlyph((p - Vec2{0.0f, -80.0f}) * 2.8f) / 2.8f, px);
            const Color body{shade * (1.0f - 0.55f * tick), shade * (1.0f - 0.55f * tick),
                             shade * (1.0f - 0.5f * tick), 1.0f};
            return Glowing(body, White(1.0f), std::max(solid, outer * 0.75f), 1.0f, halo);
        }
        return Glowing({shade, shade, shade, 1.0f}, White(1.0f), solid, 1.0f, halo * 1.6f);
    });
}

// The ring round the current level's button that pulses with it: a bright line with a halo.
SpriteRecipe LevelPulseRecipe()
{
    SpriteRecipe recipe = Recipe({kLevelButton, kLevelButton}, {1.0f, 1.0f}, [](Vec2 p, float px) {
        constexpr float radius = 116.0f;
        const float r = p.Length();
        const float line = Coverage(std::fabs(r - radius) - 4.0f, px * 1.4f);
        const float glow = Halo(std::fabs(r - radius) - 4.0f, px, 0.45f, 5.0f) * Smooth(130.0f, 126.0f, r);
        return White(OverGlow(line, glow));
    });
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    recipe.layout.innerRadius = 96.0f / 130.0f;
    return recipe;
}

// The light behind a level button, in the button's rectangle, spilling past it.
SpriteRecipe LevelGlowRecipe()
{
    SpriteRecipe recipe = Recipe({kLevelButton, kLevelButton}, {1.5f, 1.5f}, [](Vec2 p, float) {
        const float r = p.Length();
        const float outside = std::max(r - kLevelFace, 0.0f);
        const float a = (0.55f * Gauss(outside, 18.0f) + 0.2f * Gauss(outside, 44.0f)) *
                        Smooth(195.0f, 175.0f, r) * Smooth(kLevelFace - 40.0f, kLevelFace, r);
        return Color{0.82f, 0.92f, 1.0f, engine::Clamp01(a)};
    });
    recipe.layout.additive = true;
    recipe.layout.radial = true;
    return recipe;
}

// The orbit round a solved level's button (drawn 64 units larger than the button on every side):
// a faint line with a small moon on it.
SpriteRecipe LevelOrbitRecipe()
{
    const float size = kLevelButton + 128.0f;
    SpriteRecipe recipe = Recipe({size, size}, {1.0f, 1.0f}, [size](Vec2 p, float px) {
        const float radius = size * 0.5f - 14.0f;
        const float r = p.Length();
        const float line = 0.6f * Coverage(std::fabs(r - radius) - 1.6f, px);
        const Vec2 moon = Polar(radius, 38.0f * kDeg);
        const float moonBody = Coverage(Circle(p, moon, 6.5f), px);
        const float glow =
            Halo(Circle(p, moon, 6.5f), px, 0.4f, 4.0f) * Smooth(size * 0.5f, size * 0.5f - 4.0f, r);
        return White(std::max({line, moonBody, glow}));
    });
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    recipe.layout.innerRadius = (size * 0.5f - 32.0f) / (size * 0.5f);
    return recipe;
}

// --- Package menu --------------------------------------------------------------------------------

// The completion of a package: a band just inside the package ring (same rectangle), which the
// Image's radial fill cuts to the completed fraction.
SpriteRecipe PackageFillRecipe()
{
    SpriteRecipe recipe = Recipe({400.0f, 400.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
        constexpr float outer = 176.0f;
        constexpr float inner = 156.0f;
        const float r = p.Length();
        const float edge = std::max(r - outer, inner - r);
        const float band = Coverage(edge, px * 1.4f);
        const float t = engine::Clamp01((r - inner) / (outer - inner));
        const float shade = std::min(1.0f, 0.78f + 0.22f * t + 0.1f * Gauss(r - (outer - 2.5f), 1.8f));
        const float glow = Halo(edge, px, 0.25f, 4.0f) * Smooth(182.0f, 179.0f, r);
        return Glowing({shade, shade, shade, 1.0f}, White(1.0f), band, 0.92f, glow);
    });
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    recipe.layout.innerRadius = 144.0f / 200.0f;
    recipe.layout.outerRadius = 184.0f / 200.0f;
    return recipe;
}

// A star of a package's constellation: a round core with four long thin rays and a glow.
SpriteRecipe PackageStarRecipe()
{
    return Recipe({64.0f, 64.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
        const float r = p.Length();
        const float core = Coverage(r - 5.5f, px);
        const float rays = Gauss(p.y, 1.6f + 0.02f * std::fabs(p.x)) * Gauss(p.x, 13.0f) +
                           Gauss(p.x, 1.6f + 0.02f * std::fabs(p.y)) * Gauss(p.y, 13.0f);
        const float halo = 0.5f * Gauss(r, 9.0f);
        return White(std::max({core, rays, halo}) * Smooth(32.0f, 24.0f, r));
    });
}

// A line of the constellation from its star (the left end, where the pivot is) towards the ring's
// centre; stretched along x to the distance, dimmer towards the centre.
SpriteRecipe PackageConnectionRecipe()
{
    const Vec2 rect{128.0f, 8.0f};
    return Recipe(rect, {1.0f, 3.0f}, [rect](Vec2 p, float px) {
        const float along = engine::Clamp01(p.x / rect.x + 0.5f); // 0 at the star, 1 at the far end
        const float y = std::fabs(p.y);
        const float core = Coverage(y - 1.6f, px);
        const float glow = 0.3f * Gauss(y, 4.0f) * Smooth(12.0f, 9.0f, y);
        const float fade = 0.9f - 0.5f * along;
        return White(OverGlow(core, glow) * fade);
    });
}

// The play button in the centre of a package ring: a glassy disc with a solid play triangle.
SpriteRecipe PackagePlayRecipe()
{
    const Vec2 rect{240.0f, 240.0f};
    return Recipe(rect, Margin(rect, 14.0f), [](Vec2 p, float px) {
        constexpr float radius = 112.0f;
        const float r = p.Length();
        const float d = r - radius;
        const float rim = Coverage(std::fabs(d + 3.0f) - 3.0f, px);
        const float face = Coverage(d, px) * (0.2f + 0.2f * Smooth(radius - 40.0f, radius - 3.0f, r));
        const float play = Coverage(IconArt::PlayGlyph(p * (96.0f / 120.0f)) * (120.0f / 96.0f), px);
        const float body = std::max({face, rim, play});
        const float glow = Halo(d, px, 0.3f, 7.0f) * Smooth(radius + 14.0f, radius + 9.0f, r);
        return White(OverGlow(body, glow));
    });
}

// Points under the carousel, 32 units square: the centred package's point is larger and glows.
SpriteRecipe PagePointRecipe(bool selected)
{
    return Recipe({32.0f, 32.0f}, {1.0f, 1.0f}, [selected](Vec2 p, float px) {
        const float r = p.Length();
        const float radius = selected ? 10.0f : 7.5f;
        const float glow = Halo(r - radius, px, selected ? 0.45f : 0.2f, 3.0f);
        return White(Lit(r - radius, px, 0.0f, 1.0f) + glow * Smooth(16.0f, 13.0f, r));
    });
}

// The ten difficulty points, 40 units square: an empty circle, and the disc that fades in over it.
SpriteRecipe DifficultyPointRecipe(bool filled)
{
    return Recipe({40.0f, 40.0f}, {1.0f, 1.0f}, [filled](Vec2 p, float px) {
        const float r = p.Length();
        if (filled) {
            const float disc = Coverage(r - 10.5f, px);
            const float glow = Halo(r - 10.5f, px, 0.35f, 4.0f) * Smooth(20.0f, 16.0f, r);
            return White(OverGlow(disc, glow));
        }
        return White(0.85f * Coverage(std::fabs(r - 15.0f) - 2.0f, px));
    });
}

} // namespace

SpriteRecipe MenuArt::LevelSolved()
{
    return LevelButtonRecipe(LevelLook::Solved);
}

SpriteRecipe MenuArt::LevelCurrent()
{
    return LevelButtonRecipe(LevelLook::Current);
}

SpriteRecipe MenuArt::LevelLocked()
{
    return LevelButtonRecipe(LevelLook::Locked);
}

SpriteRecipe MenuArt::LevelPulse()
{
    return LevelPulseRecipe();
}

SpriteRecipe MenuArt::LevelGlow()
{
    return LevelGlowRecipe();
}

SpriteRecipe MenuArt::LevelOrbit()
{
    return LevelOrbitRecipe();
}

SpriteRecipe MenuArt::PackageFill()
{
    return PackageFillRecipe();
}

SpriteRecipe MenuArt::PackageStar()
{
    return PackageStarRecipe();
}

SpriteRecipe MenuArt::PackageConnection()
{
    return PackageConnectionRecipe();
}

SpriteRecipe MenuArt::PackagePlay()
{
    return PackagePlayRecipe();
}

SpriteRecipe MenuArt::PagePoint()
{
    return PagePointRecipe(false);
}

SpriteRecipe MenuArt::PagePointSelected()
{
    return PagePointRecipe(true);
}

SpriteRecipe MenuArt::DifficultyPoint()
{
    return DifficultyPointRecipe(false);
}

SpriteRecipe MenuArt::DifficultyPointFilled()
{
    return DifficultyPointRecipe(true);
}
