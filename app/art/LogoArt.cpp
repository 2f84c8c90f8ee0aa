/*
 * Builds the word mark from distances: each letter function returns how far a point lies from its
 * strokes, negative inside, in a frame whose origin is the letter's stem or centre. LogoRecipe
 * moves the point into each letter's frame, keeps the smallest distance, and cuts the O and its
 * orbit against each other before turning both into coverage, colour and glow. The O joins the
 * other letters only after its cut, so the gap touches no other letter.
 */
#include "LogoArt.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace art;

// --- Letters -------------------------------------------------------------------------------------
// The word mark ORBITRA in strokes of one weight, letters 140 units tall, with a tilted orbit round
// the O that passes behind the letter at the top and in front of it at the bottom.

constexpr float kLetterHalf = 60.0f; // centre lines run from -60 to 60
// Half a stroke's width: taking 10 off the distance to a centre line makes it 20 wide and rounds
// its ends, so a 120 unit stem becomes 140 tall.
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
    // Both bowls must meet the middle bar at y = 2: the upper has its centre at 31 and radius 29
    // (60 down to 2), the lower its centre at -29 and radius 31 (2 down to -60).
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
    // Each origin adds the last letter's reach to the right, the gap and, for a centred letter,
    // its own reach to the left, so a changed width moves all letters after it. The A ends at 397
    // + 58 = 455, inside the half width of 480.
    constexpr float bX = r1X + 80.0f + gap;
    constexpr float iX = bX + 78.0f + gap;
    constexpr float tX = iX + 10.0f + gap + 56.0f;
    constexpr float r2X = tX + 56.0f + gap;
    constexpr float aX = r2X + 80.0f + gap + 58.0f;
    return Recipe(rect, {1.0f, 1.0f}, [half = rect * 0.5f](Vec2 p, float px) {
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
        // Undoing the tilt puts the orbit's long axis on y = 0. There the line is 112 from the
        // centre and the O ends at 70, so changing from one cut to the other leaves no break. The
        // moon, at y = -15 with a gap of radius 14, lies wholly in the front half.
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

} // namespace

SpriteRecipe LogoArt::Logo()
{
    return LogoRecipe();
}
