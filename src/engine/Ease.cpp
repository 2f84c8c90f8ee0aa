#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {

float Flash(float t, float overshoot, float period)
{
    // Swings are counted in whole numbers; an even count gets one more so the last one ends on 1.
    // The cap only keeps a silly overshoot from overflowing the integer.
    const float rounded =
        std::isfinite(overshoot) ? std::round(std::clamp(overshoot, 1.0f, 100000.0f)) : 1.0f;
    int swings = static_cast<int>(rounded);
    if (swings % 2 == 0) ++swings;
    const float shape = std::isfinite(period) ? std::clamp(period, -1.0f, 1.0f) : 0.0f;

    // Turning points sit at i / swings: 0 at the start, 1 after every odd swing, and after every
    // even swing a floor that the period raises as time goes on (or lowers, if negative).
    const auto turn = [&](int i) {
        if (i == 0) return 0.0f;
        if (i % 2 == 1) return 1.0f;
        const float at = static_cast<float>(i) / static_cast<float>(swings);
        return shape >= 0.0f ? shape * at : -shape * (1.0f - at);
    };
    const float position = t * static_cast<float>(swings);
    const int i = std::min(static_cast<int>(position), swings - 1);
    const float u = position - static_cast<float>(i);
    const float from = turn(i);
    const float to = turn(i + 1);
    return from + (to - from) * (1.0f - std::cos(kPi * u)) * 0.5f;
}

// sin(pi u) for u in [0, 1], never below 0: float pi is a hair above pi, and a lobe must not dip
// to the other side at its end.
float HalfSine(float u)
{
    return std::max(0.0f, std::sin(kPi * u));
}

} // namespace

float Evaluate(Ease ease, float t, float overshoot, float period)
{
    if (!(t > 0.0f)) return 0.0f; // also NaN
    if (t >= 1.0f) return 1.0f;
    const float s = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) return 2.0f * t * t;
        const float u = 1.0f - t;
        return 1.0f - 2.0f * u * u;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack: {
        // Each half is a Back curve squeezed into half the time; the larger overshoot keeps the
        // visible overshoot about the same as the one-sided curves'.
        const float k = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((k + 1.0f) * u - k);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::Flash:
        return Flash(t, overshoot, period);
    }
    return t;
}

std::string_view EaseName(Ease ease)
{
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::Flash:
        return "Flash";
    }
    return "Unknown";
}

float PunchCurve(float t, int vibrato, float elasticity)
{
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const int count = std::max(1, vibrato);
    const float e = std::isfinite(elasticity) ? Clamp01(elasticity) : 0.0f;
    const float oscillation = 1.0f / static_cast<float>(count);
    const float outLength = oscillation / (1.0f + e);
    const float backLength = oscillation - outLength;

    const int k = std::min(static_cast<int>(t * static_cast<float>(count)), count - 1);
    const float begin = static_cast<float>(k) * oscillation;
    const float u = t - begin;
    if (u < outLength || backLength <= 0.0f) {
        const float phase = std::min(u / outLength, 1.0f);
        return (1.0f - begin) * HalfSine(phase);
    }
    const float backBegin = begin + outLength;
    const float phase = std::min((u - outLength) / backLength, 1.0f);
    return -e * (1.0f - backBegin) * HalfSine(phase);
}

} // namespace engine
