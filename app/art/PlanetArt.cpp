/*
 * Builds the procedural pictures of four kinds of planet, each in five looks. A public function
 * clamps the look number, takes that row from a constant table and passes it to a recipe builder,
 * which sets the canvas size and resident group and stores a shader. The shader later turns a
 * point and a pixel size into a colour: it finds the disc's coverage, then the sphere normal, then
 * surface colour times light. Shaders capture their look by value, so they stay valid after the
 * builder returns and share no changing state.
 */
#include "PlanetArt.h"

#include "PlanetShading.h"
#include "SpaceArt.h"
#include "SpaceShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using namespace art;

// --- Moons ---------------------------------------------------------------------------------------

struct MoonLook {
    Color light;
    Color dark; // the maria
    // Drives both the craters and the surface noise, so the same seed gives the same moon every
    // time.
    std::uint32_t seed;
};

// The craters are generated once here and copied into the shader, so painting a pixel only walks
// the finished list.
SpriteRecipe MoonRecipe(const MoonLook& look)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kMoonSize);
    recipe.residentGroup = "space/moon"; // a level shows one of each kind
    const float radius = SpaceArt::kMoonSize.x * 0.5f - 6.0f;
    // Angular radii run from 0.07 to 0.32 radians, and MakeCraters squares its random size, so
    // small craters dominate: a hash of 0.5 gives 0.07 + 0.25 * 0.25 = 0.1325.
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
        // Fills `shift` as well as returning the tilted normal, so it has to run before the albedo
        // is scaled below.
        const Vec3 relief = CraterRelief(n, craters, shift);
        Color albedo = Mix(look.light, look.dark, maria);
        albedo = Scaled(albedo, 0.9f + 0.2f * grain + shift);
        // Light uses the tilted normal, while the maria and grain were looked up with the smooth
        // one: crater walls catch light without distorting the pattern.
        Color c = Scaled(albedo, Lighting(relief, kLight, 0.05f, 0.25f));
        c.a = cover;
        return Clamped(c);
    };
    return recipe;
}

// --- Banded giants and ringed planets ------------------------------------------------------------

SpriteRecipe JupiterRecipe(const BandLook& look)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kJupiterSize);
    recipe.residentGroup = "space/jupiter"; // a level shows one of each kind
    // The 12 units left around the disc give the 5-unit-wide glow room to fade before the
    // picture's edge.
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
        // Haze gathers at the limb: nothing at the centre, where n.z is 1, and 0.25 * 0.125, about
        // 0.03, at n.z = 0.5. Multiplying by `lit` keeps the night side dark.
        c = Added(c, haze, 0.25f * std::pow(1.0f - n.z, 3.0f) * lit);
        c.a = cover;
        // Edge pixels are only partly covered, so the body is laid over the halo colour instead of
        // over nothing.
        return Clamped(Over(c, Color{haze.r, haze.g, haze.b, glow}));
    };
    return recipe;
}

SpriteRecipe SaturnRecipe(const RingLook& look)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kSaturnSize);
    recipe.residentGroup = "space/saturn"; // a level shows one of each kind
    const float outer = SpaceArt::kSaturnSize.x * 0.5f - 8.0f;
    recipe.shader = [look, outer](Vec2 p, float px) {
        // With `outer` at 100 the body's radius is 39 and the rings span 53 to 100. At a tilt of
        // 0.3 the rings reach only 30 units above and below the centre, so the body's poles stand
        // clear of them.
        return RingedPlanet(p, px, outer * 0.39f, outer * 0.53f, outer, look);
    };
    return recipe;
}

// --- Big planets ---------------------------------------------------------------------------------

enum class Terrain { Ocean, Gas, Ice, Desert, Storm };

// What the three surface colours mean depends on the terrain: Gas and Storm use them as zone, belt
// and accent, Ocean as water, land and cloud. `atmosphere` colours the outer glow and the rim.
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

// Gives the unlit surface colour only; the caller applies light, rim and coverage.
Color BigSurface(Vec3 n, const BigLook& look)
{
    const Vec2 ll = LonLat(n);
    switch (look.terrain) {
    case Terrain::Ocean: {
        const float land = Noise(ll * 2.2f, look.seed, 3);
        // The narrow 0.55 to 0.6 step makes a crisp coastline, and land keeps a fifth of the water
        // colour.
        Color c = Mix(look.base, look.second, Smooth(0.55f, 0.6f, land) * 0.8f);
        const Vec2 warp{Value(ll * 1.5f, look.seed + 7u), 0.0f};
        // Latitude is scaled twice as much as longitude, which stretches the clouds along the
        // parallels.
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
        // Adding `height` to the longitude bends the canyons with the terrain instead of laying
        // them over it independently.
        const float canyon = Ridge(ll * 3.2f + Vec2{height, 0.0f}, look.seed + 3u, 3);
        c = Mix(c, look.third, 0.6f * Smooth(0.88f, 0.98f, canyon));
        // Pale caps at both poles, fading in between latitudes 1.15 and 1.35 radians, roughly 66
        // to 77 degrees.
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

SpriteRecipe BigPlanetRecipe(const BigLook& look)
{
    SpriteRecipe recipe = LazyRecipe(SpaceArt::kBigPlanetSize);
    recipe.residentGroup = "space/bigplanet"; // a level shows one of each kind
    // Soft all over (clouds, haze, a blurred rim) and drawn filtered: three quarters of the
    // screen's density look the same and cost half.
    recipe.oversample = 0.75f;
    const float radius = SpaceArt::kBigPlanetSize.x * 0.5f - 40.0f;
    recipe.shader = [look, radius](Vec2 p, float px) {
        const float r = p.Length();
        const Color sky = look.atmosphere;
        // OuterGlow is zero inside the disc, so this adds colour only beyond the edge.
        const Color outside{sky.r, sky.g, sky.b, 0.8f * OuterGlow(p, radius, 15.0f, kBigLight)};
        const float cover = Coverage(r - radius, px);
        if (cover <= 0.0f) return Clamped(outside);
        const Vec3 n = SphereNormal(p, radius);
        const float lit = Lighting(n, kBigLight, 0.03f, 0.35f);
        Color c = Scaled(BigSurface(n, look), lit);
        // The atmosphere seen edge-on: a rim of light on the lit side.
        const float facing = Smooth(-0.25f, 0.6f, n.Dot(kBigLight));
        // The rim is not multiplied by `lit`, unlike Jupiter's haze: its strength runs from 0.15
        // on the dark side to 1.05 facing the light, so a faint outline remains at night.
        c = Added(c, sky, std::pow(1.0f - n.z, 2.5f) * (0.15f + 0.9f * facing));
        c.a = cover;
        return Clamped(Over(c, outside));
    };
    return recipe;
}

// One look of each planet per background, in the background's colours.
const std::array<RingLook, PlanetArt::c_nLooks> kSaturns{{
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
const std::array<MoonLook, PlanetArt::c_nLooks> kMoons{{
    {Rgb(0.62f, 0.63f, 0.66f), Rgb(0.36f, 0.37f, 0.41f), 201u},
    {Rgb(0.66f, 0.6f, 0.64f), Rgb(0.4f, 0.34f, 0.42f), 202u},
    {Rgb(0.56f, 0.64f, 0.66f), Rgb(0.3f, 0.38f, 0.42f), 203u},
    {Rgb(0.7f, 0.6f, 0.5f), Rgb(0.44f, 0.34f, 0.28f), 204u},
    {Rgb(0.7f, 0.72f, 0.76f), Rgb(0.42f, 0.44f, 0.5f), 205u},
}};
const std::array<BandLook, PlanetArt::c_nLooks> kJupiters{{
    {Rgb(0.86f, 0.76f, 0.6f), Rgb(0.62f, 0.4f, 0.26f), Rgb(0.78f, 0.36f, 0.22f), 14.0f, 301u, true},
    {Rgb(0.78f, 0.62f, 0.82f), Rgb(0.46f, 0.3f, 0.6f), Rgb(0.9f, 0.5f, 0.68f), 12.0f, 302u, true},
    {Rgb(0.56f, 0.8f, 0.74f), Rgb(0.22f, 0.46f, 0.48f), Rgb(0.8f, 0.92f, 0.7f), 15.0f, 303u, false},
    {Rgb(0.86f, 0.56f, 0.4f), Rgb(0.5f, 0.22f, 0.16f), Rgb(0.96f, 0.74f, 0.5f), 13.0f, 304u, true},
    {Rgb(0.7f, 0.68f, 0.66f), Rgb(0.46f, 0.44f, 0.46f), Rgb(0.6f, 0.66f, 0.78f), 12.0f, 305u, false},
}};
// One row per terrain, so the look number also picks which branch of BigSurface paints the planet.
const std::array<BigLook, PlanetArt::c_nLooks> kBigPlanets{{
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

// Clamps while the number is still signed, since a cast -1 would become a huge index: -1 gives row
// 0 and 7 gives row 4.
std::size_t Look(int look)
{
    return static_cast<std::size_t>(std::clamp(look, 0, PlanetArt::c_nLooks - 1));
}

} // namespace

// Nothing is painted by this call; it builds a fresh recipe whose shader does the pixel work when
// it is run.
SpriteRecipe PlanetArt::Saturn(int look)
{
    return SaturnRecipe(kSaturns[Look(look)]);
}

SpriteRecipe PlanetArt::Moon(int look)
{
    return MoonRecipe(kMoons[Look(look)]);
}

SpriteRecipe PlanetArt::Jupiter(int look)
{
    return JupiterRecipe(kJupiters[Look(look)]);
}

SpriteRecipe PlanetArt::BigPlanet(int look)
{
    return BigPlanetRecipe(kBigPlanets[Look(look)]);
}
