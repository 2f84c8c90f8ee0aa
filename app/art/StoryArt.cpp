/*
 * Builds the recipes for the reward story's pictures. Each public method forwards to a builder in
 * the unnamed namespace, which starts from a lazy recipe of the right size and gives it a shader:
 * a function from a point, measured from the picture's centre with y upwards, to a straight-alpha
 * colour. The shaders turn signed distances (negative inside) into soft-edged cover and take their
 * noise from fixed seeds, so a picture comes out the same each time it is painted. They capture
 * what they need by value, because they run after the builder has returned.
 */
#include "StoryArt.h"

#include "PlanetShading.h"
#include "SpaceArt.h"
#include "SpaceShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace art;

// --- The ship ------------------------------------------------------------------------------------

SpriteRecipe ShipRecipe()
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kShipSize);
    recipe.shader = [](Vec2 p, float px) {
        const Color white = Rgb(0.9f, 0.92f, 0.96f);
        const Color red = Rgb(0.93f, 0.33f, 0.27f);
        const Color metal = Rgb(0.38f, 0.4f, 0.46f);
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        // Paints one shape over what is already in c, so the order of the calls is the order of
        // depth. The band from 2.4 units inside the edge to the edge is darkened by up to 40%,
        // which outlines each part against the next.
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
        // An ellipse from x = -70 to 90, cut off flat at x = -54, so the nozzle, which reaches
        // back to -69, shows behind it. Multiplying by the short half-axis gives true units only
        // across the middle; towards the nose the value grows more slowly, and the edge there is
        // softer.
        const float hull = std::max((e.Length() - 1.0f) * 24.0f, -(p.x + 54.0f));
        const float shade = 0.62f + 0.38f * Smooth(-24.0f, 16.0f, p.y);
        Color body = Scaled(white, shade);
        body = Added(body, Rgb(1.0f, 1.0f, 1.0f), 0.25f * Gauss(p.y - 11.0f, 3.0f));
        // Replaces the body colour, sheen included, so the stripe stays matt.
        if (p.x > -16.0f && p.x < -4.0f) body = Scaled(red, shade);
        layer(hull, body);
        const Vec2 window{36.0f, 6.0f};
        layer((p - window).Length() - 11.5f, Scaled(metal, 1.3f));
        const Vec2 h = (p - window - Vec2{-3.0f, 3.5f}) / 3.5f;
        Color glass = Scaled(Rgb(0.25f, 0.62f, 0.98f), 0.6f + 0.4f * Smooth(-9.0f, 9.0f, p.y - window.y));
        glass = Added(glass, Rgb(1.0f, 1.0f, 1.0f), 0.8f * std::exp(-h.Dot(h)));
        // Three units smaller in radius than the metal disc beneath it, which leaves that disc
        // visible as the window's frame.
        layer((p - window).Length() - 8.5f, glass);
        return Clamped(c);
    };
    return recipe;
}

SpriteRecipe ExhaustRecipe()
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kExhaustSize);
    recipe.layout.additive = true;
    const Vec2 half = SpaceArt::kExhaustSize * 0.5f;
    recipe.shader = [half](Vec2 p, float) {
        // The tip lies 6 units short of the left edge: x = 60 gives 0, x = 3 gives 0.5, and x =
        // -54 or less gives 1.
        const float u =
            engine::Clamp01((half.x - p.x) / (2.0f * half.x - 6.0f)); // 0 at the base, 1 at the tip
        // Varies along x alone, between 0.85 and 1.15, so the flame's outline is uneven but
        // symmetrical about its axis. It does not change with time.
        const float flicker = 0.85f + 0.3f * Value(Vec2{p.x / 9.0f, 0.5f}, 401u);
        // The lower bound keeps the width above zero at the tip, where the power term vanishes.
        // Halfway along, it is about 9.2 units before the flicker.
        const float width = std::max(0.5f, 15.0f * std::pow(1.0f - u, 0.7f) * flicker);
        const float outer = Gauss(p.y, width);
        const float inner = Gauss(p.y, width * 0.45f);
        const float along = Smooth(1.0f, 0.5f, u) * Smooth(half.x, half.x - 4.0f, p.x);
        Color c = Mix(Rgb(1.0f, 0.62f, 0.22f), Rgb(0.95f, 0.22f, 0.1f), Smooth(0.1f, 0.8f, u));
        c = Mix(c, Rgb(1.0f, 0.98f, 0.85f), inner * Smooth(0.7f, 0.0f, u));
        // The last factor brings the alpha to zero at the top and bottom edges; near the base the
        // flame is wide enough to be cut off there in a visible line.
        c.a = engine::Clamp01((0.75f * outer + 0.5f * inner) * along) *
              Smooth(half.y, half.y - 4.0f, std::fabs(p.y));
        return Clamped(c);
    };
    return recipe;
}

// --- Reward planets ------------------------------------------------------------------------------

// Reward planets: bright and clear, with a thin glowing sky, lit from the upper left.
enum class StoryWorld { Lava, Ice, Ocean, Ringed, Desert };

SpriteRecipe StoryPlanetRecipe(int index, StoryWorld world)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kStoryPlanetSize);
    // A radius of 100 in a half-size of 120: the 20 units left over hold the glow of the sky.
    const float radius = SpaceArt::kStoryPlanetSize.x * 0.5f - 20.0f;
    const std::uint32_t seed = 600u + static_cast<std::uint32_t>(index) * 17u;
    // Made once per recipe and copied into the shader, so that no pixel has to build them again.
    const std::vector<Crater> craters = MakeCraters(9, seed, 0.08f, 0.25f);
    recipe.shader = [world, radius, seed, craters](Vec2 p, float px) {
        // This world is painted whole by RingedPlanet and leaves here, so in both switches below
        // the default case stands for Desert.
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
        // Beyond the soft edge only the sky's glow is left, and the sphere's normal is not needed.
        if (cover <= 0.0f) return Clamped(outside);
        Vec3 n = SphereNormal(p, radius);
        const Vec2 ll = LonLat(n);
        Color albedo;
        Color glow{0.0f, 0.0f, 0.0f, 0.0f};
        switch (world) {
        case StoryWorld::Lava: {
            // Ridge exceeds 0.84 where the noise lies between 0.42 and 0.58, so the glowing cracks
            // follow the noise's middle level as thin lines.
            const float crack = Ridge(ll * 2.4f, seed, 4);
            albedo = Mix(Rgb(0.22f, 0.09f, 0.07f), Rgb(0.1f, 0.05f, 0.05f), Noise(ll * 3.0f, seed + 1u, 3));
            const float hot = Smooth(0.84f, 0.97f, crack);
            glow = Scaled(Mix(Rgb(1.0f, 0.3f, 0.05f), Rgb(1.0f, 0.85f, 0.35f), hot * hot), hot);
            break;
        }
        case StoryWorld::Ice: {
            // Latitude is scaled four times as much as longitude, which draws the noise out into
            // streaks along the parallels.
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
            // The land noise shifts the clouds' longitude, so their shapes are bent instead of
            // lying in plain bands.
            const float cloud = Noise(Vec2{ll.x * 2.2f, ll.y * 4.0f} + Vec2{land, 0.0f}, seed + 5u, 4);
            albedo = Mix(albedo, Rgb(0.97f, 0.98f, 1.0f), 0.9f * Smooth(0.55f, 0.7f, cloud));
            break;
        }
        default: {
            const float dune = std::sin(ll.y * 14.0f + 3.0f * Noise(ll * 2.0f, seed, 3));
            albedo = Mix(Rgb(0.86f, 0.6f, 0.3f), Rgb(0.68f, 0.42f, 0.2f), Smooth(-0.6f, 0.8f, dune));
            float shift = 0.0f;
            // Replaces the normal, so the craters also change the lighting and the rim below; the
            // dunes keep the longitude and latitude taken before it. A shift of 0.1 brightens the
            // ground by 15%.
            n = CraterRelief(n, craters, shift);
            albedo = Scaled(albedo, 1.0f + 1.5f * shift);
            break;
        }
        }
        const float lit = Lighting(n, kLight, 0.08f, 0.3f);
        Color c = Scaled(albedo, lit);
        // The lava's own light is dimmed much less than the ground: at lit = 0 it still keeps 60%.
        c = Added(c, glow, 1.0f - 0.4f * (1.0f - lit));
        // The haze of the sky is nil where the surface faces the viewer and strongest at the limb;
        // on the night side 30% of it remains.
        c = Added(c, sky,
                  0.6f * std::pow(1.0f - n.z, 2.5f) * (0.3f + 0.7f * Smooth(-0.2f, 0.6f, n.Dot(kLight))));
        // The steps above leave alpha alone, so the cover is set last; the edge then blends into
        // the glow behind it without a dark seam.
        c.a = cover;
        return Clamped(Over(c, outside));
    };
    return recipe;
}

// --- Signal and baseline -------------------------------------------------------------------------

SpriteRecipe SignalRecipe()
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kSignalSize);
    constexpr float radius = 30.0f;
    constexpr float halfThickness = 3.2f;
    const float halfSpan = 50.0f * engine::kDegToRad;
    // The two constexpr values can be used without a capture; halfSpan is a plain const float and
    // has to be captured.
    recipe.shader = [halfSpan](Vec2 p, float px) {
        const float angle = std::atan2(p.x, p.y); // 0 straight up
        float distance;
        if (std::fabs(angle) <= halfSpan) {
            distance = std::fabs(p.Length() - radius) - halfThickness;
        } else {
            // Past either end of the 100-degree arc, the distance is measured to that end's
            // centre, about (±23, 19.3), which rounds the ends off.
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
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kBaselineSize);
    constexpr float spacing = 12.0f;
    recipe.shader = [](Vec2 p, float px) {
        // Repeats one dot every 12 units. The offset is a whole number of spacings, so it leaves
        // the pattern in place while keeping fmod's argument positive: p.x = -200 gives 4 - 6 =
        // -2, two units left of the dot at -198.
        const float x = std::fmod(p.x + 2000.0f * spacing, spacing) - spacing * 0.5f;
        const float distance = Vec2{x, p.y}.Length() - 1.8f;
        return Color{1.0f, 1.0f, 1.0f, 0.85f * Coverage(distance, std::max(px, 0.8f))};
    };
    return recipe;
}

} // namespace

SpriteRecipe StoryArt::Ship()
{
    return ShipRecipe();
}

SpriteRecipe StoryArt::Exhaust()
{
    return ExhaustRecipe();
}

SpriteRecipe StoryArt::Planet(int index)
{
    // The order here fixes which index gives which world. If c_nPlanets grows without a new entry,
    // the extra index silently becomes Lava, the enum's zero value.
    constexpr std::array<StoryWorld, c_nPlanets> worlds{StoryWorld::Lava, StoryWorld::Ice, StoryWorld::Ocean,
                                                        StoryWorld::Ringed, StoryWorld::Desert};
    // Must come before the cast, where a negative index would turn into a huge one; -1 gives Lava
    // and 7 gives Desert.
    index = std::clamp(index, 0, c_nPlanets - 1);
    return StoryPlanetRecipe(index, worlds[static_cast<std::size_t>(index)]);
}

SpriteRecipe StoryArt::Signal()
{
    return SignalRecipe();
}

SpriteRecipe StoryArt::Baseline()
{
    return BaselineRecipe();
}
