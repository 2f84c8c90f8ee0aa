/*
 * Builds the icon pictures out of signed distances: a glyph function takes a point and returns
 * roughly how far it lies outside the shape, negative inside. Icon finds the function in kGlyphs,
 * and IconRecipe wraps it in a shader that turns the distance into white alpha with a soft halo
 * when the picture is painted. Glyphs join parts with min, cut holes with Subtract, and subtract a
 * constant to thicken a centre line or round a solid. They keep no state. Shifting the point one
 * way moves the drawing the other way.
 */
#include "IconArt.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

using namespace art;

// Every glyph is drawn on a 96-unit square, on a round button. Strokes are kStroke units on either
// side of their centre line; the shapes keep within about 40 units of the centre, their glow fades
// out before the square's edge, and their weight is centred (see the centring test).

// --- Glyphs other pictures reuse -----------------------------------------------------------------

float IconArt::PlayGlyph(Vec2 p)
{
    return Triangle(p, {-15.0f, 30.0f}, {-15.0f, -30.0f}, {33.0f, 0.0f}) - 3.5f;
}

float IconArt::LockGlyph(Vec2 p)
{
    p.y -= 7.0f;
    // A half circle of radius 15 whose ends run on as two legs. The legs stop at y = -4, below the
    // body's top edge at y = 3, so no gap shows where they meet.
    const float shackle =
        std::min({Arc(p, {0.0f, 6.0f}, 15.0f, 0.0f, engine::kPi), Segment(p, {-15.0f, 6.0f}, {-15.0f, -4.0f}),
                  Segment(p, {15.0f, 6.0f}, {15.0f, -4.0f})}) -
        5.0f;
    const float body = RoundedBox(p, {0.0f, -15.0f}, {24.0f, 18.0f}, 6.0f);
    const float keyhole =
        std::min(Circle(p, {0.0f, -11.0f}, 5.5f), Segment(p, {0.0f, -11.0f}, {0.0f, -23.0f}) - 2.5f);
    // The keyhole is cut from the body before the shackle joins.
    return std::min(shackle, Subtract(body, keyhole));
}

float IconArt::TickGlyph(Vec2 p)
{
    // Moves the tick 0.6 left and 0.4 up to centre its weight.
    p = p - Vec2{-0.6f, 0.4f};
    return std::min(Segment(p, {-26.0f, 0.0f}, {-9.0f, -17.0f}),
                    Segment(p, {-9.0f, -17.0f}, {27.0f, 19.0f})) -
           6.0f;
}

namespace {

// --- The icons -----------------------------------------------------------------------------------

constexpr float kIconSize = 96.0f;
constexpr float kStroke = 5.0f;

using Glyph = float (*)(Vec2);

// The shader runs later than this call, so it holds the glyph by value; a plain function pointer
// stays valid for the whole run.
SpriteRecipe IconRecipe(Glyph glyph)
{
    const float half = kIconSize * 0.5f;
    // An extent of 1 leaves no room outside the square, so the halo has to end within it: the fade
    // is 1 up to 41 units from the centre on each axis and reaches 0 at 48.
    return Recipe({kIconSize, kIconSize}, {1.0f, 1.0f}, [glyph, half](Vec2 p, float px) {
        // A touch wider than a pixel: the buttons spin when released and a turned picture is
        // sampled without filtering by the software renderer.
        const float a = Lit(glyph(p), px * 1.25f, 0.24f, 4.5f) * BorderFade(p, {half, half}, 7.0f);
        return White(a);
    });
}

// A clockwise arrow round a circle, its head at the top pointing into the gap on the right.
float RestartGlyph(Vec2 p)
{
    p = p - Vec2{0.5f, -1.5f};
    const float radius = 26.0f;
    const float headAt = 95.0f * kDeg;
    // Arc turns counter-clockwise, so the stroke is laid from the head backwards: from 95 degrees
    // through 285 to 380, that is 20. The gap is the 75 degrees between 20 and 95.
    float d = Arc(p, {}, radius, headAt, 285.0f * kDeg) - kStroke;
    const Vec2 end = Polar(radius, headAt);
    const Vec2 along{std::sin(headAt), -std::cos(headAt)}; // clockwise tangent
    const Vec2 out{std::cos(headAt), std::sin(headAt)};
    // The tip lies 14 units ahead of the arc's end and the base 4 behind it, so the head overlaps
    // the stroke and hides its round end.
    const float head =
        Triangle(p, end + along * 14.0f, end + out * 13.0f - along * 4.0f, end - out * 13.0f - along * 4.0f) -
        1.5f;
    return std::min(d, head);
}

float NextGlyph(Vec2 p)
{
    // Moves the arrow 3 units left, as its head makes the right side heavier.
    p.x += 3.0f;
    const float shaft = Segment(p, {-30.0f, 0.0f}, {28.0f, 0.0f});
    const float head =
        std::min(Segment(p, {30.0f, 0.0f}, {9.0f, 21.0f}), Segment(p, {30.0f, 0.0f}, {9.0f, -21.0f}));
    return std::min(shaft, head) - kStroke;
}

float BackGlyph(Vec2 p)
{
    // Mirroring the point mirrors the whole arrow, its centring shift included, and leaves
    // distances unchanged.
    return NextGlyph({-p.x, p.y});
}

float MenuGlyph(Vec2 p)
{
    // Starts beyond any distance in the square, so the first bar always replaces it.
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
    // The unlit glass is a band from 6 units inside the outline to 2 outside it, 8 thick in all.
    float d = lit ? glass : std::fabs(glass + 2.0f) - 4.0f;
    d = std::min(d, Segment(p, {-8.0f, -24.0f}, {8.0f, -24.0f}) - 3.5f);
    d = std::min(d, Segment(p, {-4.5f, -31.5f}, {4.5f, -31.5f}) - 3.5f);
    if (lit)
        for (float degrees : {90.0f, 38.0f, 142.0f, -10.0f, 190.0f}) {
            // Rays run from 26 to 32 units off the glass centre, clear of the glass of radius 18.
            // The angles mirror about the vertical and leave the bottom free for the base.
            const float a = degrees * kDeg;
            d = std::min(d, Segment(p, glassCentre + Polar(26.0f, a), glassCentre + Polar(32.0f, a)) - 3.2f);
        }
    return d;
}

float HintGlyph(Vec2 p)
{
    // The rays reach 40.2 units up but the base only 35 down, so the lit bulb moves down 2; the
    // unlit one has no rays and moves up 3 instead.
    return Bulb(p - Vec2{0.0f, -2.0f}, true);
}

float HintOffGlyph(Vec2 p)
{
    return Bulb(p - Vec2{0.0f, 3.0f}, false);
}

// A loudspeaker facing right, its back at x = -29 and its mouth at x = -2.
float Speaker(Vec2 p)
{
    // The cone is a four-sided shape split into two triangles along a diagonal. Growing both by
    // 1.5 makes them overlap there; otherwise the shared edge, at distance 0, would show as a
    // faint line.
    const float box = RoundedBox(p, {-22.0f, 0.0f}, {7.0f, 10.0f}, 2.0f);
    const float cone = std::min(Triangle(p, {-17.0f, 10.0f}, {-17.0f, -10.0f}, {-2.0f, -23.0f}),
                                Triangle(p, {-17.0f, 10.0f}, {-2.0f, -23.0f}, {-2.0f, 23.0f})) -
                       1.5f;
    return std::min(box, cone);
}

float SoundWave(Vec2 p, float radius)
{
    // Spans 48 degrees either side of straight right. Arc wraps angles, so a negative start works.
    return Arc(p, {-4.0f, 0.0f}, radius, -48.0f * kDeg, 96.0f * kDeg) - 4.5f;
}

float SoundOnGlyph(Vec2 p)
{
    p.x += 2.0f;
    return std::min({Speaker(p), SoundWave(p, 14.0f), SoundWave(p, 26.0f)});
}

float SoundSfxOnlyGlyph(Vec2 p)
{
    // With one wave less the weight sits further left, so this speaker moves 6 right where the
    // other two move 2 left.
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
    // The beam climbs 6 units over the 34 between the stems, the same rise as between the two
    // heads; move one note and the beam has to follow.
    const float beam = Segment(p, {-7.0f, 25.0f}, {27.0f, 31.0f}) - 5.5f;
    return std::min({heads, stems, beam});
}

// A five-pointed star pointing up: tips at `radius`, the inner corners at `radius` x `inner`.
float Star5(Vec2 p, float radius, float inner)
{
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    // Mirrors the point into one tenth of the star, half of a single point, so one edge stands for
    // all ten. k1 and k2 are the unit normals of the mirror lines, and the max leaves points
    // already on the right side alone.
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(k1.Dot(p), 0.0f));
    p = p - k2 * (2.0f * std::max(k2.Dot(p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= radius;
    // The edge from tip to inner corner, per unit of radius; that is why h is clamped to `radius`
    // and not to 1.
    const Vec2 ba = Vec2{-k1.y, k1.x} * inner - Vec2{0.0f, 1.0f};
    const float h = std::clamp(p.Dot(ba) / ba.Dot(ba), 0.0f, radius);
    // Negative on the centre's side of the edge, which gives the result its sign.
    const float side = p.y * ba.x - p.x * ba.y;
    return (p - ba * h).Length() * (side < 0.0f ? -1.0f : 1.0f);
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
    // The three bars stand on one base line, y = -26 (4 - 30, -8 - 18, -15 - 11). Changing a bar's
    // half height means moving its centre by the same amount.
    const float first = RoundedBox(p, {0.0f, 4.0f}, {10.0f, 30.0f}, 3.0f);
    const float second = RoundedBox(p, {-25.0f, -8.0f}, {10.0f, 18.0f}, 3.0f);
    const float third = RoundedBox(p, {25.0f, -15.0f}, {10.0f, 11.0f}, 3.0f);
    return std::min({first, second, third});
}

float Gamepad(Vec2 p)
{
    float body = RoundedBox(p, {0.0f, 6.0f}, {35.0f, 16.0f}, 14.0f);
    // The grips blend into the body with a rounded seam; the direction pad and buttons are cut
    // last, as holes.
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
    // A band 9 units either side of the slash is cut from the pad first, then the slash is added 4
    // units either side, leaving a clear 5-unit channel along it. The other order would erase the
    // slash.
    return std::min(Subtract(pad, Segment(p, from, to) - 9.0f), Segment(p, from, to) - 4.0f);
}

// A plain lower-case f: the first of the studio's two social pages.
float SocialAGlyph(Vec2 p)
{
    p = p - Vec2{-4.0f, -1.0f};
    const float stem = Segment(p, {0.0f, -34.0f}, {0.0f, 12.0f});
    // The quarter arc runs from (14, 26) to (0, 12), exactly where the tail begins and the stem
    // ends.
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
    // The hole of radius 15 comes before the disc of radius 9, leaving a 6-unit dark ring; cut
    // afterwards, it would remove the disc too.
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
    // The post starts at y = -19, inside the lower frame line (-23.5 to -14.5), so screen and
    // stand join.
    const float stand = std::min(Segment(p, {0.0f, -19.0f}, {0.0f, -28.0f}) - 4.0f,
                                 Segment(p, {-14.0f, -29.0f}, {14.0f, -29.0f}) - 4.5f);
    return std::min({screen, play, stand});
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
    // Turns the angle back to within half a sector of 0, so one tooth on the x axis serves for all
    // eight: 50 degrees is nearest to sector 1 at 45 and becomes 5.
    const float inSector = angle - sector * std::round(angle / sector);
    const Vec2 q = Polar(r, inSector);
    const float teeth = RoundedBox(q, {31.0f, 0.0f}, {7.0f, 6.5f}, 2.5f);
    const float wheel = SmoothUnion(r - 27.0f, teeth, 4.0f);
    return Subtract(wheel, r - 11.0f);
}

// Here a bare `Glyph` is the function pointer type above; the enum needs its IconArt:: prefix.
// Inside IconArt's own members the bare name is the enum.
struct GlyphShape {
    IconArt::Glyph glyph;
    Glyph shape;
};

// Entries are found by their enum value, not by position. Count fixes the size: an entry too many
// does not compile, while one too few leaves a zeroed entry at the end.
constexpr std::array<GlyphShape, static_cast<std::size_t>(IconArt::Glyph::Count)> kGlyphs{{
    {IconArt::Glyph::Play, IconArt::PlayGlyph},
    {IconArt::Glyph::Restart, RestartGlyph},
    {IconArt::Glyph::Hint, HintGlyph},
    {IconArt::Glyph::HintOff, HintOffGlyph},
    {IconArt::Glyph::Next, NextGlyph},
    {IconArt::Glyph::Menu, MenuGlyph},
    {IconArt::Glyph::Close, CloseGlyph},
    {IconArt::Glyph::Back, BackGlyph},
    {IconArt::Glyph::SoundOn, SoundOnGlyph},
    {IconArt::Glyph::SoundSfxOnly, SoundSfxOnlyGlyph},
    {IconArt::Glyph::SoundMusicOnly, MusicGlyph},
    {IconArt::Glyph::SoundOff, SoundOffGlyph},
    {IconArt::Glyph::Rate, RateGlyph},
    {IconArt::Glyph::Share, ShareGlyph},
    {IconArt::Glyph::Leaderboard, LeaderboardGlyph},
    {IconArt::Glyph::GamesService, GamesServiceGlyph},
    {IconArt::Glyph::GamesServiceOff, GamesServiceOffGlyph},
    {IconArt::Glyph::SocialA, SocialAGlyph},
    {IconArt::Glyph::SocialB, SocialBGlyph},
    {IconArt::Glyph::Video, VideoGlyph},
    {IconArt::Glyph::Lock, IconArt::LockGlyph},
    {IconArt::Glyph::Tick, IconArt::TickGlyph},
    {IconArt::Glyph::Info, InfoGlyph},
    {IconArt::Glyph::Settings, SettingsGlyph},
}};

} // namespace

SpriteRecipe IconArt::Icon(Glyph glyph)
{
    for (const GlyphShape& entry : kGlyphs)
        if (entry.glyph == glyph) return IconRecipe(entry.shape);
    // Also reached by an enumerator that has no entry in the table.
    return IconRecipe(IconArt::PlayGlyph);
}
