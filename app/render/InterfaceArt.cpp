#include "InterfaceArt.h"

#include "ArtShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using namespace art;

constexpr float kTau = 2.0f * engine::kPi;
constexpr float kDeg = engine::kDegToRad;

// --- Distances -----------------------------------------------------------------------------------
// Signed distances in canvas units, negative inside.

float Segment(Vec2 p, Vec2 a, Vec2 b)
{
    return Capsule(p, a, b, 0.0f);
}

float Circle(Vec2 p, Vec2 centre, float radius)
{
    return (p - centre).Length() - radius;
}

Vec2 Rotate(Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 Polar(float radius, float radians)
{
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// Distance to the centre line of an arc of `radius` about `centre` that starts at `start` and turns
// `sweep` radians counter-clockwise (sweep in (0, 2 pi]).
float Arc(Vec2 p, Vec2 centre, float radius, float start, float sweep)
{
    const Vec2 q = p - centre;
    float turn = std::atan2(q.y, q.x) - start;
    turn -= kTau * std::floor(turn / kTau);
    if (turn <= sweep) return std::fabs(q.Length() - radius);
    const float toStart = (q - Polar(radius, start)).Length();
    const float toEnd = (q - Polar(radius, start + sweep)).Length();
    return std::min(toStart, toEnd);
}

float Triangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2)
{
    const Vec2 e0 = p1 - p0;
    const Vec2 e1 = p2 - p1;
    const Vec2 e2 = p0 - p2;
    const Vec2 v0 = p - p0;
    const Vec2 v1 = p - p1;
    const Vec2 v2 = p - p2;
    const Vec2 q0 = v0 - e0 * engine::Clamp01(v0.Dot(e0) / e0.Dot(e0));
    const Vec2 q1 = v1 - e1 * engine::Clamp01(v1.Dot(e1) / e1.Dot(e1));
    const Vec2 q2 = v2 - e2 * engine::Clamp01(v2.Dot(e2) / e2.Dot(e2));
    const float winding = (e0.x * e2.y - e0.y * e2.x) < 0.0f ? -1.0f : 1.0f;
    // Squared distance to the nearest edge, and on which side of every edge the point lies.
    const float d = std::min({q0.Dot(q0), q1.Dot(q1), q2.Dot(q2)});
    const float side = std::min({winding * (v0.x * e0.y - v0.y * e0.x), winding * (v1.x * e1.y - v1.y * e1.x),
                                 winding * (v2.x * e2.y - v2.y * e2.x)});
    return side < 0.0f ? std::sqrt(d) : -std::sqrt(d);
}

// A five-pointed star pointing up: tips at `radius`, the inner corners at `radius` x `inner`.
float Star5(Vec2 p, float radius, float inner)
{
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(k1.Dot(p), 0.0f));
    p = p - k2 * (2.0f * std::max(k2.Dot(p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= radius;
    const Vec2 ba = Vec2{-k1.y, k1.x} * inner - Vec2{0.0f, 1.0f};
    const float h = std::clamp(p.Dot(ba) / ba.Dot(ba), 0.0f, radius);
    const float side = p.y * ba.x - p.x * ba.y;
    return (p - ba * h).Length() * (side < 0.0f ? -1.0f : 1.0f);
}

// Close to the distance to an ellipse of semi-axes `radii` turned by `radians` (exact on its axes;
// good enough for strokes a few units wide).
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii, float radians)
{
    const Vec2 q = Rotate(p - centre, -radians);
    const Vec2 k{q.x / radii.x, q.y / radii.y};
    const Vec2 k2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
    const float k0 = k.Length();
    const float k1 = k2.Length();
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

// A union with a rounded seam `k` units wide.
float SmoothUnion(float a, float b, float k)
{
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

float Subtract(float shape, float hole)
{
    return std::max(shape, -hole);
}

// --- Shading -------------------------------------------------------------------------------------

Color White(float alpha)
{
    return {1.0f, 1.0f, 1.0f, engine::Clamp01(alpha)};
}

// The glow of `strength` round a shape, outside it only (so it never lightens a see-through face),
// falling off over `width` units.
float Halo(float distance, float px, float strength, float width)
{
    return strength * Gauss(std::max(distance, 0.0f), width) * (1.0f - Coverage(distance, px));
}

// A solid shape with a soft halo of `strength` that falls off over `width` units outside it.
float Lit(float distance, float px, float strength, float width)
{
    return Coverage(distance, px) + Halo(distance, px, strength, width);
}

// 1 inside the drawn box, falling to 0 over its last `margin` units: a halo never ends in a cut.
float BorderFade(Vec2 p, Vec2 half, float margin)
{
    return Smooth(half.x, half.x - margin, std::fabs(p.x)) * Smooth(half.y, half.y - margin, std::fabs(p.y));
}

// A shape painted in two colours: `body` over the shape, `halo` for its glow; alpha is `body` coverage
// (times `bodyAlpha`) over the halo.
Color Glowing(Color body, Color halo, float coverage, float bodyAlpha, float glow)
{
    const float solid = coverage * bodyAlpha;
    const float a = solid + (1.0f - solid) * glow;
    if (a <= 0.0f) return halo.WithAlpha(0.0f);
    return Mix(halo, body, solid / a).WithAlpha(engine::Clamp01(a));
}

SpriteRecipe Recipe(std::string name, Vec2 rect, Vec2 extent,
                    std::function<Color(Vec2 p, float unitsPerPixel)> shader)
{
    SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.rectUnits = rect;
    recipe.layout.extent = extent;
    recipe.shader = std::move(shader);
    recipe.lazy = true;
    return recipe;
}

// The extent that gives a rectangle `margin` units of room on every side for its glow.
Vec2 Margin(Vec2 rect, float margin)
{
    return {(rect.x + 2.0f * margin) / rect.x, (rect.y + 2.0f * margin) / rect.y};
}

// The deep blue of panels and its light rim: the windows sit on dimmed space and hold white text.
constexpr Color kPanelTop{0.105f, 0.135f, 0.285f, 1.0f};
constexpr Color kPanelBottom{0.045f, 0.06f, 0.155f, 1.0f};
constexpr Color kRim{0.56f, 0.78f, 1.0f, 1.0f};
constexpr Color kRimLine{0.78f, 0.9f, 1.0f, 1.0f};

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

// --- Icons ---------------------------------------------------------------------------------------
// White glyphs on a 96-unit square, drawn on a round button. Strokes are kStroke units on either
// side of their centre line; the shapes keep within about 40 units of the centre, their glow fades
// out before the square's edge, and their weight is centred (see the centring test).

constexpr float kIconSize = 96.0f;
constexpr float kStroke = 5.0f;

using Glyph = float (*)(Vec2);

SpriteRecipe IconRecipe(const char* name, Glyph glyph)
{
    const float half = kIconSize * 0.5f;
    return Recipe(
        std::string("icon/") + name, {kIconSize, kIconSize}, {1.0f, 1.0f}, [glyph, half](Vec2 p, float px) {
            // A touch wider than a pixel: the buttons spin when released and a turned picture is
            // sampled without filtering by the software renderer.
            const float a = Lit(glyph(p), px * 1.25f, 0.24f, 4.5f) * BorderFade(p, {half, half}, 7.0f);
            return White(a);
        });
}

float PlayGlyph(Vec2 p)
{
    return Triangle(p, {-15.0f, 30.0f}, {-15.0f, -30.0f}, {33.0f, 0.0f}) - 3.5f;
}

// A clockwise arrow round a circle, its head at the top pointing into the gap on the right.
float RestartGlyph(Vec2 p)
{
    p = p - Vec2{0.5f, -1.5f};
    const float radius = 26.0f;
    const float headAt = 95.0f * kDeg;
    float d = Arc(p, {}, radius, headAt, 285.0f * kDeg) - kStroke;
    const Vec2 end = Polar(radius, headAt);
    const Vec2 along{std::sin(headAt), -std::cos(headAt)}; // clockwise tangent
    const Vec2 out{std::cos(headAt), std::sin(headAt)};
    const float head =
        Triangle(p, end + along * 14.0f, end + out * 13.0f - along * 4.0f, end - out * 13.0f - along * 4.0f) -
        1.5f;
    return std::min(d, head);
}

float NextGlyph(Vec2 p)
{
    p.x += 3.0f;
    const float shaft = Segment(p, {-30.0f, 0.0f}, {28.0f, 0.0f});
    const float head =
        std::min(Segment(p, {30.0f, 0.0f}, {9.0f, 21.0f}), Segment(p, {30.0f, 0.0f}, {9.0f, -21.0f}));
    return std::min(shaft, head) - kStroke;
}

float BackGlyph(Vec2 p)
{
    return NextGlyph({-p.x, p.y});
}

float MenuGlyph(Vec2 p)
{
    float d = 1e9f;
    for (float y : {-20.0f, 0.0f, 20.0f})
        d = std::min(d, Segment(p, {-28.0f, y}, {28.0f, y}));
    return d - kStroke;
}

float CloseGlyph(Vec2 p)
{
    return std::min(Segment(p, {-23.0f, -23.0f}, {23.0f, 23.0f}),
                    Segment(p, {-23.0f, 23.0f}, {23.0f, -23.0f})) -
           kStroke - 0.5f;
}

// The bulb of the hint icons and its screw base; `lit` fills the glass and adds rays.
float Bulb(Vec2 p, bool lit)
{
    const Vec2 glassCentre{0.0f, 5.0f};
    const float glass =
        SmoothUnion(Circle(p, glassCentre, 18.0f), RoundedBox(p, {0.0f, -12.0f}, {8.5f, 6.0f}, 2.0f), 8.0f);
    float d = lit ? glass : std::fabs(glass + 2.0f) - 4.0f;
    d = std::min(d, Segment(p, {-8.0f, -24.0f}, {8.0f, -24.0f}) - 3.5f);
    d = std::min(d, Segment(p, {-4.5f, -31.5f}, {4.5f, -31.5f}) - 3.5f);
    if (lit)
        for (float degrees : {90.0f, 38.0f, 142.0f, -10.0f, 190.0f}) {
            const float a = degrees * kDeg;
            d = std::min(d, Segment(p, glassCentre + Polar(26.0f, a), glassCentre + Polar(32.0f, a)) - 3.2f);
        }
    return d;
}

float HintGlyph(Vec2 p)
{
    return Bulb(p - Vec2{0.0f, -2.0f}, true);
}

float HintOffGlyph(Vec2 p)
{
    return Bulb(p - Vec2{0.0f, 3.0f}, false);
}

// A loudspeaker facing right, its back at x = -29 and its mouth at x = -2.
float Speaker(Vec2 p)
{
    const float box = RoundedBox(p, {-22.0f, 0.0f}, {7.0f, 10.0f}, 2.0f);
    const float cone = std::min(Triangle(p, {-17.0f, 10.0f}, {-17.0f, -10.0f}, {-2.0f, -23.0f}),
                                Triangle(p, {-17.0f, 10.0f}, {-2.0f, -23.0f}, {-2.0f, 23.0f})) -
                       1.5f;
    return std::min(box, cone);
}

float SoundWave(Vec2 p, float radius)
{
    return Arc(p, {-4.0f, 0.0f}, radius, -48.0f * kDeg, 96.0f * kDeg) - 4.5f;
}

float SoundOnGlyph(Vec2 p)
{
    p.x += 2.0f;
    return std::min({Speaker(p), SoundWave(p, 14.0f), SoundWave(p, 26.0f)});
}

float SoundSfxOnlyGlyph(Vec2 p)
{
    p.x -= 6.0f;
    return std::min(Speaker(p), SoundWave(p, 15.0f));
}

float SoundOffGlyph(Vec2 p)
{
    p.x += 2.0f;
    const float cross =
        std::min(Segment(p, {8.0f, -9.0f}, {26.0f, 9.0f}), Segment(p, {8.0f, 9.0f}, {26.0f, -9.0f})) - 4.5f;
    return std::min(Speaker(p), cross);
}

// Two beamed notes: music only.
float MusicGlyph(Vec2 p)
{
    p = p - Vec2{-6.5f, -2.8f};
    const float heads = std::min(Ellipse(p, {-17.0f, -22.0f}, {11.0f, 8.0f}, 20.0f * kDeg),
                                 Ellipse(p, {17.0f, -16.0f}, {11.0f, 8.0f}, 20.0f * kDeg));
    const float stems =
        std::min(Segment(p, {-7.0f, -19.0f}, {-7.0f, 24.0f}), Segment(p, {27.0f, -13.0f}, {27.0f, 30.0f})) -
        4.0f;
    const float beam = Segment(p, {-7.0f, 25.0f}, {27.0f, 31.0f}) - 5.5f;
    return std::min({heads, stems, beam});
}

float RateGlyph(Vec2 p)
{
    return Star5(p - Vec2{0.0f, 1.0f}, 37.0f, 0.5f) - 2.5f;
}

float ShareGlyph(Vec2 p)
{
    p.x += 1.0f;
    const Vec2 top{15.0f, 24.0f};
    const Vec2 left{-22.0f, 0.0f};
    const Vec2 bottom{15.0f, -24.0f};
    const float lines = std::min(Segment(p, top, left), Segment(p, left, bottom)) - 4.0f;
    const float nodes = std::min({Circle(p, top, 10.0f), Circle(p, left, 10.0f), Circle(p, bottom, 10.0f)});
    return std::min(lines, nodes);
}

// A podium of three bars, the winner's in the middle.
float LeaderboardGlyph(Vec2 p)
{
    p.y -= 3.0f;
    const float first = RoundedBox(p, {0.0f, 4.0f}, {10.0f, 30.0f}, 3.0f);
    const float second = RoundedBox(p, {-25.0f, -8.0f}, {10.0f, 18.0f}, 3.0f);
    const float third = RoundedBox(p, {25.0f, -15.0f}, {10.0f, 11.0f}, 3.0f);
    return std::min({first, second, third});
}

float Gamepad(Vec2 p)
{
    float body = RoundedBox(p, {0.0f, 6.0f}, {35.0f, 16.0f}, 14.0f);
    body = SmoothUnion(body, Capsule(p, {-22.0f, 0.0f}, {-27.0f, -18.0f}, 12.0f), 6.0f);
    body = SmoothUnion(body, Capsule(p, {22.0f, 0.0f}, {27.0f, -18.0f}, 12.0f), 6.0f);
    const Vec2 pad{-18.0f, 6.0f};
    const float cross =
        std::min(RoundedBox(p, pad, {8.5f, 3.0f}, 1.0f), RoundedBox(p, pad, {3.0f, 8.5f}, 1.0f));
    const float buttons = std::min(Circle(p, {15.0f, 10.0f}, 4.2f), Circle(p, {23.0f, 2.0f}, 4.2f));
    return Subtract(body, std::min(cross, buttons));
}

float GamesServiceGlyph(Vec2 p)
{
    return Gamepad(p - Vec2{0.0f, 2.0f});
}

float GamesServiceOffGlyph(Vec2 p)
{
    const float pad = Gamepad(p - Vec2{0.0f, 3.0f});
    const Vec2 from{-30.0f, -32.0f};
    const Vec2 to{30.0f, 34.0f};
    return std::min(Subtract(pad, Segment(p, from, to) - 9.0f), Segment(p, from, to) - 4.0f);
}

// A plain lower-case f: the first of the studio's two social pages.
float SocialAGlyph(Vec2 p)
{
    p = p - Vec2{-4.0f, -1.0f};
    const float stem = Segment(p, {0.0f, -34.0f}, {0.0f, 12.0f});
    const float hook = Arc(p, {14.0f, 12.0f}, 14.0f, 90.0f * kDeg, 90.0f * kDeg);
    const float tail = Segment(p, {14.0f, 26.0f}, {22.0f, 26.0f});
    const float bar = Segment(p, {-13.0f, 1.0f}, {16.0f, 1.0f});
    return std::min({stem, hook, tail, bar}) - 6.0f;
}

// A box camera with a round lens: the second of the studio's social pages.
float SocialBGlyph(Vec2 p)
{
    p.y -= 2.0f;
    float body = RoundedBox(p, {0.0f, -4.0f}, {36.0f, 24.0f}, 8.0f);
    body = SmoothUnion(body, RoundedBox(p, {-12.0f, 21.0f}, {12.0f, 7.0f}, 3.0f), 4.0f);
    const Vec2 lens{2.0f, -5.0f};
    body = Subtract(body, Circle(p, lens, 15.0f));
    body = std::min(body, Circle(p, lens, 9.0f));
    return Subtract(body, Circle(p, {25.0f, 11.0f}, 3.5f));
}

// A screen on a stand with a play triangle: watch a video.
float VideoGlyph(Vec2 p)
{
    p.y += 2.0f;
    const float screen = std::fabs(RoundedBox(p, {0.0f, 6.0f}, {36.0f, 25.0f}, 8.0f)) - 4.5f;
    const float play = Triangle(p, {-7.0f, 17.0f}, {-7.0f, -5.0f}, {12.0f, 6.0f}) - 1.5f;
    const float stand = std::min(Segment(p, {0.0f, -19.0f}, {0.0f, -28.0f}) - 4.0f,
                                 Segment(p, {-14.0f, -29.0f}, {14.0f, -29.0f}) - 4.5f);
    return std::min({screen, play, stand});
}

float LockGlyph(Vec2 p)
{
    p.y -= 7.0f;
    const float shackle =
        std::min({Arc(p, {0.0f, 6.0f}, 15.0f, 0.0f, engine::kPi), Segment(p, {-15.0f, 6.0f}, {-15.0f, -4.0f}),
                  Segment(p, {15.0f, 6.0f}, {15.0f, -4.0f})}) -
        5.0f;
    const float body = RoundedBox(p, {0.0f, -15.0f}, {24.0f, 18.0f}, 6.0f);
    const float keyhole =
        std::min(Circle(p, {0.0f, -11.0f}, 5.5f), Segment(p, {0.0f, -11.0f}, {0.0f, -23.0f}) - 2.5f);
    return std::min(shackle, Subtract(body, keyhole));
}

float TickGlyph(Vec2 p)
{
    p = p - Vec2{-0.6f, 0.4f};
    return std::min(Segment(p, {-26.0f, 0.0f}, {-9.0f, -17.0f}),
                    Segment(p, {-9.0f, -17.0f}, {27.0f, 19.0f})) -
           6.0f;
}

float InfoGlyph(Vec2 p)
{
    const float ring = std::fabs(Circle(p, {}, 34.0f)) - 4.0f;
    const float dot = Circle(p, {0.0f, 15.0f}, 5.5f);
    const float stem = Segment(p, {0.0f, -17.0f}, {0.0f, 2.0f}) - 5.0f;
    return std::min({ring, dot, stem});
}

// A gear of eight teeth with a round hole.
float SettingsGlyph(Vec2 p)
{
    const float r = p.Length();
    const float sector = kTau / 8.0f;
    const float angle = std::atan2(p.y, p.x);
    const float inSector = angle - sector * std::round(angle / sector);
    const Vec2 q = Polar(r, inSector);
    const float teeth = RoundedBox(q, {31.0f, 0.0f}, {7.0f, 6.5f}, 2.5f);
    const float wheel = SmoothUnion(r - 27.0f, teeth, 4.0f);
    return Subtract(wheel, r - 11.0f);
}

// --- Buttons -------------------------------------------------------------------------------------

constexpr float kRoundButton = 160.0f;

// A glassy disc: a see-through face that brightens towards a solid light rim, and a soft halo.
SpriteRecipe RoundButtonRecipe()
{
    const float radius = kRoundButton * 0.5f - 4.0f;
    const Vec2 rect{kRoundButton, kRoundButton};
    const Vec2 extent = Margin(rect, 12.0f);
    return Recipe("ui/button/round", rect, extent, [radius](Vec2 p, float px) {
        const float r = p.Length();
        const float d = r - radius;
        const float rim = Coverage(std::fabs(d + 3.5f) - 3.5f, px);
        // Lit from above: the upper face a little brighter.
        const float face = 0.26f + 0.24f * Smooth(radius - 34.0f, radius - 3.0f, r) + 0.06f * (p.y / radius);
        const float body = std::max(Coverage(d, px) * face, rim);
        const float halo = Halo(d, px, 0.3f, 6.0f) * Smooth(radius + 12.0f, radius + 8.0f, r);
        return White(body + (1.0f - body) * halo);
    });
}

// The light behind a round button, drawn in the button's own rectangle and spilling past it.
SpriteRecipe RoundGlowRecipe()
{
    const float radius = kRoundButton * 0.5f - 4.0f;
    SpriteRecipe recipe =
        Recipe("ui/button/round/glow", {kRoundButton, kRoundButton}, {1.6f, 1.6f}, [radius](Vec2 p, float) {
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

constexpr Vec2 kPill{520.0f, 140.0f};

// A wide capsule for the buttons of windows. `outline`: a light line with a faint face (the
// lesser choice: no thanks, maybe); else a solid face, brighter at the top, with a light rim.
SpriteRecipe PillRecipe(bool outline)
{
    const float radius = kPill.y * 0.5f - 3.0f;
    const float reach = kPill.x * 0.5f - 3.0f - radius;
    return Recipe(outline ? "ui/button/pill/outline" : "ui/button/pill", kPill, Margin(kPill, 16.0f),
                  [=](Vec2 p, float px) {
                      const float d = Capsule(p, {-reach, 0.0f}, {reach, 0.0f}, radius);
                      const float glow =
                          Halo(d, px, 0.3f, 7.0f) * Smooth(radius + 16.0f, radius + 11.0f, std::fabs(p.y));
                      if (outline) {
                          const float line = Coverage(std::fabs(d + 3.0f) - 3.0f, px);
                          const float body = std::max(line, 0.1f * Coverage(d, px));
                          return White(body + (1.0f - body) * glow);
                      }
                      const float t = engine::Clamp01(p.y / (2.0f * radius) + 0.5f);
                      float shade = 0.8f + 0.16f * t;
                      shade += 0.08f * Coverage(std::fabs(d + 2.5f) - 2.0f, px); // rim
                      shade = std::min(shade, 1.0f);
                      return Glowing({shade, shade, shade, 1.0f}, White(1.0f), Coverage(d, px), 1.0f, glow);
                  });
}

// --- Windows -------------------------------------------------------------------------------------

constexpr Vec2 kPanel{900.0f, 1100.0f};
constexpr float kPanelCorner = 56.0f;

SpriteRecipe PanelRecipe()
{
    const Vec2 half = kPanel * 0.5f;
    return Recipe("ui/window/panel", kPanel, Margin(kPanel, 30.0f), [half](Vec2 p, float px) {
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
    return Recipe("ui/window/title_bar", rect, {1.0f, 1.0f}, [half](Vec2 p, float px) {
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
    SpriteRecipe recipe =
        Recipe("ui/overlay", {64.0f, 64.0f}, {1.0f, 1.0f}, [](Vec2, float) { return White(1.0f); });
    recipe.maxPixels = 8;
    return recipe;
}

// The busy indicator: an arc of 270 degrees that fades out towards its tail behind a round head at
// the top; the loading window turns it clockwise, so the head leads.
SpriteRecipe SpinnerRecipe()
{
    return Recipe("ui/spinner", {160.0f, 160.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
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
        return White(body + (1.0f - body) * glow);
    });
}

// A speech bubble of the panel's look whose small pointer at the top centre points up (at the board
// above it); flipped by a negative y scale it points down.
SpriteRecipe TooltipRecipe()
{
    const Vec2 rect{900.0f, 340.0f};
    return Recipe("ui/tooltip", rect, Margin(rect, 28.0f), [](Vec2 p, float px) {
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
    return Recipe("ui/end_screen/banner", rect, {1.0f, 1.0f}, [half](Vec2 p, float px) {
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

// --- Logo ----------------------------------------------------------------------------------------
// The word mark ORBITRA in strokes of one weight, letters 140 units tall, with a tilted orbit round
// the O that passes behind the letter at the top and in front of it at the bottom.

constexpr float kLetterHalf = 60.0f; // centre lines run from -60 to 60
constexpr float kLetterStroke = 10.0f;

float LetterR(Vec2 p)
{
    const float top = kLetterHalf;
    float d = Segment(p, {0.0f, -top}, {0.0f, top});
    d = std::min(d, Segment(p, {0.0f, top}, {34.0f, top}));
    d = std::min(d, Segment(p, {0.0f, 0.0f}, {34.0f, 0.0f}));
    d = std::min(d, Arc(p, {34.0f, top * 0.5f}, top * 0.5f, -90.0f * kDeg, 180.0f * kDeg));
    d = std::min(d, Segment(p, {30.0f, 0.0f}, {68.0f, -top}));
    return d - kLetterStroke;
}

float LetterB(Vec2 p)
{
    const float top = kLetterHalf;
    float d = Segment(p, {0.0f, -top}, {0.0f, top});
    d = std::min(d, Segment(p, {0.0f, top}, {32.0f, top}));
    d = std::min(d, Segment(p, {0.0f, 2.0f}, {36.0f, 2.0f}));
    d = std::min(d, Segment(p, {0.0f, -top}, {36.0f, -top}));
    d = std::min(d, Arc(p, {32.0f, (top + 2.0f) * 0.5f}, (top - 2.0f) * 0.5f, -90.0f * kDeg, 180.0f * kDeg));
    d = std::min(d, Arc(p, {36.0f, (2.0f - top) * 0.5f}, (top + 2.0f) * 0.5f, -90.0f * kDeg, 180.0f * kDeg));
    return d - kLetterStroke;
}

float LetterI(Vec2 p)
{
    return Segment(p, {0.0f, -kLetterHalf}, {0.0f, kLetterHalf}) - kLetterStroke;
}

float LetterT(Vec2 p)
{
    return std::min(Segment(p, {-46.0f, kLetterHalf}, {46.0f, kLetterHalf}),
                    Segment(p, {0.0f, kLetterHalf}, {0.0f, -kLetterHalf})) -
           kLetterStroke;
}

float LetterA(Vec2 p)
{
    const Vec2 apex{0.0f, kLetterHalf + 2.0f};
    const float legs =
        std::min(Segment(p, apex, {-48.0f, -kLetterHalf}), Segment(p, apex, {48.0f, -kLetterHalf}));
    const float bar = Segment(p, {-30.0f, -18.0f}, {30.0f, -18.0f});
    return std::min(legs, bar) - kLetterStroke;
}

SpriteRecipe LogoRecipe()
{
    const Vec2 rect{960.0f, 300.0f};
    // Letter origins (the stem of R, B, I; the centre of O, T, A), laid out left to right.
    constexpr float gap = 38.0f;
    constexpr float oX = -343.0f;
    constexpr float r1X = oX + 70.0f + gap + 24.0f; // room for the orbit
    constexpr float bX = r1X + 80.0f + gap;
    constexpr float iX = bX + 78.0f + gap;
    constexpr float tX = iX + 10.0f + gap + 56.0f;
    constexpr float r2X = tX + 56.0f + gap;
    constexpr float aX = r2X + 80.0f + gap + 58.0f;
    return Recipe("ui/logo", rect, {1.0f, 1.0f}, [half = rect * 0.5f](Vec2 p, float px) {
        const Vec2 o{oX, 0.0f};
        float letters = std::min({LetterR(p - Vec2{r1X, 0.0f}), LetterB(p - Vec2{bX, 0.0f}),
                                  LetterI(p - Vec2{iX, 0.0f}), LetterT(p - Vec2{tX, 0.0f}),
                                  LetterR(p - Vec2{r2X, 0.0f}), LetterA(p - Vec2{aX, 0.0f})});
        float letterO = std::fabs(Circle(p, o, kLetterHalf)) - kLetterStroke;

        constexpr float tilt = -18.0f * kDeg;
        const Vec2 orbitRadii{112.0f, 30.0f};
        const float orbitLine = std::fabs(Ellipse(p, o, orbitRadii, tilt));
        const float moonTurn = -150.0f * kDeg;
        const Vec2 moonAt =
            o + Rotate({orbitRadii.x * std::cos(moonTurn), orbitRadii.y * std::sin(moonTurn)}, tilt);
        float orbit = std::min(orbitLine - 4.5f, Circle(p, moonAt, 9.0f));
        const bool inFront = Rotate(p - o, -tilt).y < 0.0f;
        if (inFront)
            letterO = Subtract(
                letterO, std::min(orbitLine - 10.0f, Circle(p, moonAt, 14.0f))); // a gap round the orbit
        else
            orbit = Subtract(
                orbit, Circle(p, o, kLetterHalf + kLetterStroke + 5.0f)); // behind the O, as behind a planet
        letters = std::min(letters, letterO);

        const float cLetters = Coverage(letters, px);
        const float cOrbit = Coverage(orbit, px);
        const float solid = std::max(cLetters, cOrbit);
        const Color gold{1.0f, 0.86f, 0.55f, 1.0f};
        const Color body = cOrbit > cLetters ? gold : White(1.0f);
        const float glow = Halo(std::min(letters, orbit), px, 0.38f, 10.0f) * BorderFade(p, half, 10.0f);
        return Glowing(body, {0.7f, 0.85f, 1.0f, 1.0f}, solid, 1.0f, glow);
    });
}

// --- Level menu ----------------------------------------------------------------------------------
// Level buttons are 260 units wide; the level number is drawn over the middle of the face.

constexpr float kLevelButton = 260.0f;
constexpr float kLevelFace = 112.0f;

enum class LevelLook { Solved, Current, Locked };

SpriteRecipe LevelButtonRecipe(LevelLook look)
{
    const char* name = look == LevelLook::Solved    ? "level/button/solved"
                       : look == LevelLook::Current ? "level/button/current"
                                                    : "level/button/locked";
    return Recipe(name, {kLevelButton, kLevelButton}, {1.0f, 1.0f}, [look](Vec2 p, float px) {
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
            const float lock =
                Coverage(LockGlyph((p - Vec2{0.0f, -80.0f}) * (96.0f / 34.0f)) * (34.0f / 96.0f), px);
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
            const float tick = Coverage(TickGlyph((p - Vec2{0.0f, -80.0f}) * 2.8f) / 2.8f, px);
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
    SpriteRecipe recipe = Recipe("level/button/current/pulse", {kLevelButton, kLevelButton}, {1.0f, 1.0f},
                                 [](Vec2 p, float px) {
                                     constexpr float radius = 116.0f;
                                     const float r = p.Length();
                                     const float line = Coverage(std::fabs(r - radius) - 4.0f, px * 1.4f);
                                     const float glow = Halo(std::fabs(r - radius) - 4.0f, px, 0.45f, 5.0f) *
                                                        Smooth(130.0f, 126.0f, r);
                                     return White(line + (1.0f - line) * glow);
                                 });
    recipe.layout.mesh = SpriteLayout::Mesh::Annulus;
    recipe.layout.innerRadius = 96.0f / 130.0f;
    return recipe;
}

// The light behind a level button, in the button's rectangle, spilling past it.
SpriteRecipe LevelGlowRecipe()
{
    SpriteRecipe recipe =
        Recipe("level/button/glow", {kLevelButton, kLevelButton}, {1.5f, 1.5f}, [](Vec2 p, float) {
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
    SpriteRecipe recipe = Recipe("level/button/ring", {size, size}, {1.0f, 1.0f}, [size](Vec2 p, float px) {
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
    SpriteRecipe recipe = Recipe("package/ring/fill", {400.0f, 400.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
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
    return Recipe("package/star", {64.0f, 64.0f}, {1.0f, 1.0f}, [](Vec2 p, float px) {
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
    return Recipe("package/connection", rect, {1.0f, 3.0f}, [rect](Vec2 p, float px) {
        const float along = engine::Clamp01(p.x / rect.x + 0.5f); // 0 at the star, 1 at the far end
        const float y = std::fabs(p.y);
        const float core = Coverage(y - 1.6f, px);
        const float glow = 0.3f * Gauss(y, 4.0f) * Smooth(12.0f, 9.0f, y);
        const float fade = 0.9f - 0.5f * along;
        return White((core + (1.0f - core) * glow) * fade);
    });
}

// The play button in the centre of a package ring: a glassy disc with a solid play triangle.
SpriteRecipe PackagePlayRecipe()
{
    const Vec2 rect{240.0f, 240.0f};
    return Recipe("package/play", rect, Margin(rect, 14.0f), [](Vec2 p, float px) {
        constexpr float radius = 112.0f;
        const float r = p.Length();
        const float d = r - radius;
        const float rim = Coverage(std::fabs(d + 3.0f) - 3.0f, px);
        const float face = Coverage(d, px) * (0.2f + 0.2f * Smooth(radius - 40.0f, radius - 3.0f, r));
        const float play = Coverage(PlayGlyph(p * (96.0f / 120.0f)) * (120.0f / 96.0f), px);
        const float body = std::max({face, rim, play});
        const float glow = Halo(d, px, 0.3f, 7.0f) * Smooth(radius + 14.0f, radius + 9.0f, r);
        return White(body + (1.0f - body) * glow);
    });
}

// Points under the carousel, 32 units square: the centred package's point is larger and glows.
SpriteRecipe PagePointRecipe(bool selected)
{
    return Recipe(selected ? "ui/point/page/selected" : "ui/point/page", {32.0f, 32.0f}, {1.0f, 1.0f},
                  [selected](Vec2 p, float px) {
                      const float r = p.Length();
                      const float radius = selected ? 10.0f : 7.5f;
                      const float glow = Halo(r - radius, px, selected ? 0.45f : 0.2f, 3.0f);
                      return White(Lit(r - radius, px, 0.0f, 1.0f) + glow * Smooth(16.0f, 13.0f, r));
                  });
}

// The ten difficulty points, 40 units square: an empty circle, and the disc that fades in over it.
SpriteRecipe DifficultyPointRecipe(bool filled)
{
    return Recipe(filled ? "ui/point/difficulty/filled" : "ui/point/difficulty", {40.0f, 40.0f}, {1.0f, 1.0f},
                  [filled](Vec2 p, float px) {
                      const float r = p.Length();
                      if (filled) {
                          const float disc = Coverage(r - 10.5f, px);
                          const float glow = Halo(r - 10.5f, px, 0.35f, 4.0f) * Smooth(20.0f, 16.0f, r);
                          return White(disc + (1.0f - disc) * glow);
                      }
                      return White(0.85f * Coverage(std::fabs(r - 15.0f) - 2.0f, px));
                  });
}

// --- Reward puzzle -------------------------------------------------------------------------------
// A figure is drawn in the hint ring's rectangle (420 units); the frame behind it is a little larger.

constexpr float kFigure = 420.0f;

SpriteRecipe FigureFrameRecipe()
{
    const Vec2 rect{480.0f, 480.0f};
    return Recipe("puzzle/figure/frame", rect, Margin(rect, 20.0f), [](Vec2 p, float px) {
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
    return Recipe("puzzle/cut", rect, {1.0f, 1.0f}, [](Vec2 p, float px) {
        const float bar = Segment(p, {0.0f, 40.0f}, {0.0f, 174.0f}) - 4.5f;
        const float head = Triangle(p, {-15.0f, 172.0f}, {15.0f, 172.0f}, {0.0f, 196.0f}) - 2.0f;
        const float d = std::min(bar, head);
        const float glow = Halo(d, px, 0.4f, 6.0f) * Smooth(209.0f, 201.0f, p.y);
        const float a = Coverage(d, px);
        return White(a + (1.0f - a) * glow);
    });
}

// The puzzle's success mark: a tick inside a ring with a burst of twelve rays round it (it spins).
SpriteRecipe SuccessRecipe()
{
    const Vec2 rect{300.0f, 300.0f};
    return Recipe("puzzle/success", rect, {1.0f, 1.0f}, [](Vec2 p, float px) {
        const float r = p.Length();
        const float ring = std::fabs(r - 86.0f) - 5.5f;
        const float tick = TickGlyph(p * 0.62f) / 0.62f - 4.0f;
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
        return White((a + (1.0f - a) * glow) * Smooth(150.0f, 144.0f, r));
    });
}

// The face of an answer button (tinted with the puzzle's colour, its label drawn on it): a solid
// rounded rectangle, brighter at the top, with a light rim and a glow.
SpriteRecipe VariantButtonRecipe()
{
    const Vec2 rect{260.0f, 150.0f};
    const Vec2 half = rect * 0.5f - Vec2{3.0f, 3.0f};
    return Recipe("puzzle/variant_button", rect, Margin(rect, 14.0f), [half](Vec2 p, float px) {
        const float d = RoundedBox(p, {}, half, 36.0f);
        const float t = engine::Clamp01(p.y / (2.0f * half.y) + 0.5f);
        float shade = 0.78f + 0.18f * t + 0.1f * Coverage(std::fabs(d + 2.5f) - 2.0f, px);
        shade = std::min(shade, 1.0f);
        const float glow = Halo(d, px, 0.3f, 6.0f) * BorderFade(p, half + Vec2{14.0f, 14.0f}, 5.0f);
        return Glowing({shade, shade, shade, 1.0f}, White(1.0f), Coverage(d, px), 1.0f, glow);
    });
}

// --- Consent -------------------------------------------------------------------------------------

// A spark thrown by the accept button: a hot core with four short rays.
SpriteRecipe AcceptParticleRecipe()
{
    SpriteRecipe recipe = Recipe("consent/accept_particle", {48.0f, 48.0f}, {1.0f, 1.0f}, [](Vec2 p, float) {
        const float r = p.Length();
        const float core = Gauss(r, 3.5f) + 0.35f * Gauss(r, 9.0f);
        const float rays =
            0.8f * (Gauss(p.y, 1.1f) * Gauss(p.x, 12.0f) + Gauss(p.x, 1.1f) * Gauss(p.y, 12.0f));
        return Color{1.0f, 0.94f, 0.78f, engine::Clamp01(core + rays) * Smooth(24.0f, 19.0f, r)};
    });
    recipe.layout.additive = true;
    return recipe;
}

struct IconEntry {
    const char* name;
    Glyph glyph;
};

constexpr std::array<IconEntry, 24> kIcons{{
    {"play", PlayGlyph},
    {"restart", RestartGlyph},
    {"hint", HintGlyph},
    {"hint/off", HintOffGlyph},
    {"next", NextGlyph},
    {"menu", MenuGlyph},
    {"close", CloseGlyph},
    {"back", BackGlyph},
    {"sound_on", SoundOnGlyph},
    {"sound_sfx_only", SoundSfxOnlyGlyph},
    {"sound_music_only", MusicGlyph},
    {"sound_off", SoundOffGlyph},
    {"rate", RateGlyph},
    {"share", ShareGlyph},
    {"leaderboard", LeaderboardGlyph},
    {"games_service", GamesServiceGlyph},
    {"games_service/off", GamesServiceOffGlyph},
    {"social_a", SocialAGlyph},
    {"social_b", SocialBGlyph},
    {"video", VideoGlyph},
    {"lock", LockGlyph},
    {"tick", TickGlyph},
    {"info", InfoGlyph},
    {"settings", SettingsGlyph},
}};

} // namespace

std::vector<SpriteRecipe> InterfaceArt::Recipes(engine::Vec2 canvasSize)
{
    std::vector<SpriteRecipe> recipes;
    recipes.push_back(RoundButtonRecipe());
    recipes.push_back(RoundGlowRecipe());
    recipes.push_back(PillRecipe(false));
    recipes.push_back(PillRecipe(true));
    for (const IconEntry& icon : kIcons)
        recipes.push_back(IconRecipe(icon.name, icon.glyph));

    recipes.push_back(PanelRecipe());
    recipes.push_back(TitleBarRecipe());
    recipes.push_back(OverlayRecipe());
    recipes.push_back(SpinnerRecipe());
    recipes.push_back(TooltipRecipe());
    recipes.push_back(EndBannerRecipe(canvasSize));
    recipes.push_back(LogoRecipe());

    for (LevelLook look : {LevelLook::Solved, LevelLook::Current, LevelLook::Locked})
        recipes.push_back(LevelButtonRecipe(look));
    recipes.push_back(LevelPulseRecipe());
    recipes.push_back(LevelGlowRecipe());
    recipes.push_back(LevelOrbitRecipe());

    recipes.push_back(PackageFillRecipe());
    recipes.push_back(PackageStarRecipe());
    recipes.push_back(PackageConnectionRecipe());
    recipes.push_back(PackagePlayRecipe());
    recipes.push_back(PagePointRecipe(false));
    recipes.push_back(PagePointRecipe(true));
    recipes.push_back(DifficultyPointRecipe(false));
    recipes.push_back(DifficultyPointRecipe(true));

    recipes.push_back(FigureFrameRecipe());
    recipes.push_back(CutRecipe());
    recipes.push_back(SuccessRecipe());
    recipes.push_back(VariantButtonRecipe());

    recipes.push_back(AcceptParticleRecipe());
    return recipes;
}

std::vector<SpriteArt::Alias> InterfaceArt::Aliases()
{
    return {{"consent/panel", "ui/window/panel"},
            {"consent/button/accept", "ui/button/pill"},
            {"consent/button/decline", "ui/button/pill/outline"}};
}
