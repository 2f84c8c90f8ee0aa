/*
 * Folds and measures angles in degrees, beside small screen, store and text helpers. Both
 * direction-aware angle functions take the size from UnsignedAngle, choose the side by the sign of
 * the cross product's z and fold with Trim. The installed-app query persists between calls.
 */
#include "core/VelquorUtils.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {

// Below this the product of the squared lengths counts as zero and the angle as 0 degrees.
constexpr float kEpsilonNormalSqrt = 1e-15f;
constexpr float kRad2Deg = 57.29578f;

// The unsigned angle between two vectors, degrees in [0, 180].
float UnsignedAngle(engine::Vec3 from, engine::Vec3 to)
{
    const float denominator = std::sqrt(from.Dot(from) * to.Dot(to));
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float dot = std::clamp(from.Dot(to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

std::function<bool(std::string_view)>& InstalledAppQuery()
{
    static std::function<bool(std::string_view)> query;
    return query;
}

} // namespace

float VelquorUtils::Trim(float ang)
{
    // fmod keeps its dividend's sign, so negatives fold by magnitude: -450 leaves 90 and gives
    // 270.
    if (ang < 0.0f) return 360.0f - std::fmod(std::fabs(ang), 360.0f);
    return std::fmod(ang, 360.0f);
}

float VelquorUtils::GetAngleBetween(engine::Vec3 from, engine::Vec3 to)
{
    const float a = UnsignedAngle(from, to);
    // A positive z puts `to` counter-clockwise of `from`: 90 degrees that way gives 270.
    if (from.Cross(to).z > 0.0f) return Trim(360.0f - a);
    return Trim(a);
}

float VelquorUtils::GetVectorAngle(engine::Vec2 vector)
{
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    const engine::Vec3 v(vector.x, vector.y, 0.0f);
    const float a = UnsignedAngle(up, v);
    if (up.Cross(v).z > 0.0f) return Trim(360.0f - a);
    return Trim(a);
}

void VelquorUtils::TransformForScreen(engine::RectTransform& transf)
{
    const engine::World& world = transf.GetGameObject().GetWorld();
    const engine::Vec2 screen = world.CanvasToScreen(world.GetCanvasSize());
    if (!(screen.y > 0.0f)) return; // no screen yet: leave the scale alone
    engine::Vec3 scale = transf.GetLocalScale();
    // This multiplies the current scale, so a second call stretches again; 1200 by 1600 gives 0.75
    // / 0.5625, about 1.33.
    scale.x *= (screen.x / screen.y) / 0.5625f;
    transf.SetLocalScale(scale);
}

std::string VelquorUtils::GetStoreURL(std::string_view bundleID)
{
    return "market://details?id=" + std::string(bundleID);
}

bool VelquorUtils::IsAppInstalled(std::string_view bundleID)
{
    const auto& query = InstalledAppQuery();
    // Calling an empty std::function would throw, hence the test.
    return query ? query(bundleID) : false;
}

void VelquorUtils::SetAppInstalledQuery(std::function<bool(std::string_view bundleID)> query)
{
    InstalledAppQuery() = std::move(query);
}

std::string VelquorUtils::ToString(engine::Vec2 vector)
{
    return fmt::format("({:.2f}, {:.2f})", vector.x, vector.y);
}
