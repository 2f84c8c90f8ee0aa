#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr Ease kEveryEase[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                               Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                               Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                               Ease::InOutBack, Ease::Flash};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly)
{
    for (Ease ease : kEveryEase) {
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        // Time outside [0, 1] is clamped, and NaN reads as the start.
        EXPECT_EQ(Evaluate(ease, -0.25f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << EaseName(ease);
        // No jump at either end: the curve meets its end values.
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 1e-2f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 1e-2f) << EaseName(ease);
    }
}

TEST(Ease, KnownMidpoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    for (auto [ease, t, expected] : {Case{Ease::Linear, 0.5f, 0.5f},
                                     {Ease::InOutSine, 0.5f, 0.5f},
                                     {Ease::InOutSine, 0.25f, 0.14644661f},
                                     {Ease::InSine, 0.5f, 0.29289322f},
                                     {Ease::OutSine, 0.5f, 0.70710678f},
                                     {Ease::InQuad, 0.5f, 0.25f},
                                     {Ease::OutQuad, 0.5f, 0.75f},
                                     {Ease::InOutQuad, 0.25f, 0.125f},
                                     {Ease::InOutQuad, 0.75f, 0.875f},
                                     {Ease::InCubic, 0.5f, 0.125f},
                                     {Ease::OutCubic, 0.5f, 0.875f},
                                     {Ease::InOutCubic, 0.25f, 0.0625f},
                                     {Ease::InOutCubic, 0.5f, 0.5f},
                                     {Ease::InOutBack, 0.5f, 0.5f}})
        EXPECT_NEAR(Evaluate(ease, t), expected, 1e-6f) << EaseName(ease) << " at " << t;
}

TEST(Ease, DefaultIsOutQuad)
{
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    EXPECT_EQ(Evaluate(Ease::Default, 0.3f), Evaluate(Ease::OutQuad, 0.3f));
}

// Lowest and highest value over a fine sampling of (0, 1).
std::pair<float, float> Range(Ease ease, float overshoot, float period = 0.0f)
{
    float low = 0.0f, high = 1.0f;
    for (int i = 1; i < 1000; ++i) {
        const float value = Evaluate(ease, static_cast<float>(i) / 1000.0f, overshoot, period);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return {low, high};
}

TEST(Ease, BackCurvesOvershootByTheGivenAmount)
{
    // About 10 % either way with the usual overshoot.
    EXPECT_NEAR(Range(Ease::OutBack, kDefaultOvershoot).second, 1.1f, 0.01f);
    EXPECT_NEAR(Range(Ease::InBack, kDefaultOvershoot).first, -0.1f, 0.01f);
    EXPECT_GT(Range(Ease::OutBack, 4.0f).second, Range(Ease::OutBack, kDefaultOvershoot).second);
    EXPECT_LT(Range(Ease::InBack, 4.0f).first, Range(Ease::InBack, kDefaultOvershoot).first);
    EXPECT_GT(Range(Ease::InOutBack, kDefaultOvershoot).second, 1.0f);
    EXPECT_LT(Range(Ease::InOutBack, kDefaultOvershoot).first, 0.0f);
    // No overshoot: the plain cubic, never past the ends.
    for (float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, 0.0f), Evaluate(Ease::OutCubic, t), 1e-6f);
        EXPECT_NEAR(Evaluate(Ease::InBack, t, 0.0f), Evaluate(Ease::InCubic, t), 1e-6f);
    }
}

TEST(Ease, FlashSwingsTheGivenNumberOfTimesAndEndsOnTheEnd)
{
    // Five swings: at the end after the 1st, 3rd and 5th, back at the start after the 2nd and 4th.
    struct Case {
        float t;
        float expected;
    };
    for (float overshoot : {5.0f, 4.0f /* even: raised to 5 */, 4.6f /* rounds to 5 */})
        for (auto [t, expected] : {Case{0.2f, 1.0f}, {0.4f, 0.0f}, {0.6f, 1.0f}, {0.8f, 0.0f}, {0.1f, 0.5f}})
            EXPECT_NEAR(Evaluate(Ease::Flash, t, overshoot), expected, 1e-5f)
                << "overshoot " << overshoot << " at " << t;

    // The default overshoot gives three swings; 1 or less a single sine in-out.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
    for (float overshoot : {1.0f, 0.0f, -3.0f})
        EXPECT_NEAR(Evaluate(Ease::Flash, 0.3f, overshoot), Evaluate(Ease::InOutSine, 0.3f), 1e-6f);
}

TEST(Ease, FlashPeriodShapesTheSwingsBack)
{
    // Five swings; the returns are at t = 0.4 and 0.8.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 5.0f, 1.0f), 0.4f, 1e-5f); // fading: returns stop short
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.8f, 5.0f, 1.0f), 0.8f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 5.0f, -1.0f), 0.6f, 1e-5f); // growing: early returns shallow
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.8f, 5.0f, -1.0f), 0.2f, 1e-5f);
    // Out-of-range periods are clamped; the curve stays in [0, 1].
    const auto [low, high] = Range(Ease::Flash, 7.0f, 9.0f);
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
}

// --- Punch curve ---------------------------------------------------------------------------------

std::vector<float> SamplePunch(int vibrato, float elasticity, int samples = 2000)
{
    std::vector<float> values;
    for (int i = 0; i <= samples; ++i)
        values.push_back(
            PunchCurve(static_cast<float>(i) / static_cast<float>(samples), vibrato, elasticity));
    return values;
}

// Heights of the bumps on the punch side, in order.
std::vector<float> Peaks(const std::vector<float>& values)
{
    std::vector<float> peaks;
    for (std::size_t i = 1; i + 1 < values.size(); ++i)
        if (values[i] > 0.0f && values[i] >= values[i - 1] && values[i] > values[i + 1])
            peaks.push_back(values[i]);
    return peaks;
}

TEST(EasePunchCurve, StartsAndEndsExactlyAtZero)
{
    for (int vibrato : {1, 2, 7, 10})
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(PunchCurve(0.0f, vibrato, elasticity), 0.0f);
            EXPECT_EQ(PunchCurve(1.0f, vibrato, elasticity), 0.0f);
            EXPECT_NEAR(PunchCurve(0.9999f, vibrato, elasticity), 0.0f, 1e-2f);
        }
}

TEST(EasePunchCurve, NoElasticityStaysOnThePunchSide)
{
    for (int vibrato : {1, 7, 10}) {
        const std::vector<float> values = SamplePunch(vibrato, 0.0f);
        EXPECT_GE(*std::min_element(values.begin(), values.end()), 0.0f) << "vibrato " << vibrato;
        // One bump per oscillation, the first to the full punch, each lower than the last.
        const std::vector<float> peaks = Peaks(values);
        ASSERT_EQ(peaks.size(), static_cast<std::size_t>(vibrato));
        EXPECT_NEAR(peaks.front(), 1.0f, 1e-3f);
        for (std::size_t i = 1; i < peaks.size(); ++i)
            EXPECT_LT(peaks[i], peaks[i - 1]);
    }
    // A single oscillation is one swell, at its height halfway.
    EXPECT_NEAR(PunchCurve(0.5f, 1, 0.0f), 1.0f, 1e-6f);
}

TEST(EasePunchCurve, FullElasticitySwingsToTheOppositeSide)
{
    // One oscillation: out to the punch in the first half, to minus half of it in the second.
    EXPECT_NEAR(PunchCurve(0.25f, 1, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(PunchCurve(0.75f, 1, 1.0f), -0.5f, 1e-6f);
    // Half the elasticity: shorter, smaller return swings.
    const std::vector<float> half = SamplePunch(3, 0.5f);
    const std::vector<float> full = SamplePunch(3, 1.0f);
    const float halfLow = *std::min_element(half.begin(), half.end());
    const float fullLow = *std::min_element(full.begin(), full.end());
    EXPECT_LT(fullLow, halfLow);
    EXPECT_LT(halfLow, 0.0f);
    // Elasticity outside [0, 1] is clamped.
    EXPECT_EQ(PunchCurve(0.75f, 1, 5.0f), PunchCurve(0.75f, 1, 1.0f));
    EXPECT_EQ(PunchCurve(0.75f, 1, -1.0f), PunchCurve(0.75f, 1, 0.0f));
}

} // namespace
} // namespace engine
