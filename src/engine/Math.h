#pragma once

// Small value types of the 2D engine: vectors, colours and the affine matrix that places an object
// in the world. Units are canvas units (1080 x 1920 reference canvas) and degrees, counter-clockwise.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// How far below a full turn an angle still reads as (a tiny negative) zero. Float rounding at 360
// is about 3e-5, but a ring turned along with a dragged one adds up a frame's turn at a time, and
// such sums land up to about 0.01 degrees short of where they should; far below anything a player
// or a tween means.
inline constexpr float kFullTurnTolerance = 0.05f;

// Folds any angle (degrees) into [0, 360), except that an angle less than kFullTurnTolerance short
// of a full turn reads as a tiny negative value near 0; not finite reads as 0. This is how a
// transform stores its rotation, so the board rules use it to know where a turned ring rests.
inline float NormalizeDegrees(float degrees)
{
    if (!std::isfinite(degrees)) return 0.0f;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - kFullTurnTolerance) r -= 360.0f;
    return r;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float fx, float fy) : x(fx), y(fy) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product (anchor fractions times a size).
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float fx, float fy, float fz = 0.0f) : x(fx), y(fy), z(fz) {}
    constexpr explicit Vec3(Vec2 v, float fz = 0.0f) : x(v.x), y(v.y), z(fz) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
};

// Linear RGBA, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
};

// A 2D affine map: p' = (a c; b d) p + (tx, ty). Composition is the usual matrix product.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Translation, then rotation (degrees, counter-clockwise) and scale, as a child is placed in its parent.
    static Affine2 FromTRS(Vec2 translation, float degrees, Vec2 scale)
    {
        const float rad = degrees * kDegToRad;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    constexpr Affine2 operator*(const Affine2& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (zero scale) inverts to the identity, so hit tests simply miss.
    Affine2 Inverse() const
    {
        const float det = Determinant();
        if (std::fabs(det) < 1e-20f) return {};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Vec2 Translation() const { return {tx, ty}; }
    // Rotation of the x axis, degrees in (-180, 180].
    float RotationDegrees() const { return std::atan2(b, a) * kRadToDeg; }
    // Lengths of the mapped axes; the y scale turns negative for a mirrored map.
    Vec2 ScaleXY() const
    {
        const float sx = std::sqrt(a * a + b * b);
        const float sy = Determinant() / (sx > 0.0f ? sx : 1.0f);
        return {sx, sy};
    }
};

inline float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}
inline Vec2 Lerp(Vec2 from, Vec2 to, float t)
{
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}
inline Vec3 Lerp(Vec3 from, Vec3 to, float t)
{
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}
inline float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

} // namespace engine
