/*
 * Samples a picture's alpha along the four half-axes from its centre and keeps the largest at each
 * step, which gives one curve over the fraction of the half-size. FromImage fills the samples;
 * AlphaAt reads the curve at one point, and LitBand searches it for the range that reaches a
 * threshold. A picture too small to sample leaves the curve empty, and both readers answer that
 * case before they divide or index.
 */
#include "RadialProfile.h"

#include <algorithm>
#include <cmath>

#include "PixelImage.h"

namespace {

// Bilinear read of alpha (0..255) at (u, v) in pixel units (pixel centres at half-integers),
// edges clamped: what a linear filter reads there.
float BilinearAlpha(const PixelImage& image, float u, float v)
{
    // Pixel i has its centre at i + 0.5, so taking off a half turns a position into an index: u =
    // 2.5 gives 2 with weight 0, pixel 2 alone.
    const float fx = u - 0.5f;
    const float fy = v - 0.5f;
    const float floorX = std::floor(fx);
    const float floorY = std::floor(fy);
    const float wx = fx - floorX;
    const float wy = fy - floorY;
    auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), 0, image.Width() - 1); };
    auto clampY = [&](float y) { return std::clamp(static_cast<int>(y), 0, image.Height() - 1); };
    const int x0 = clampX(floorX);
    const int x1 = clampX(floorX + 1.0f);
    const int y0 = clampY(floorY);
    const int y1 = clampY(floorY + 1.0f);
    const float top = image.Get(x0, y0).a + (image.Get(x1, y0).a - image.Get(x0, y0).a) * wx;
    const float bottom = image.Get(x0, y1).a + (image.Get(x1, y1).a - image.Get(x0, y1).a) * wx;
    return 255.0f * (top + (bottom - top) * wy);
}

} // namespace

RadialProfile RadialProfile::FromImage(const PixelImage& image, int samplesPerPixel)
{
    RadialProfile profile;
    if (image.Width() < 2 || image.Height() < 2) return profile;
    const float halfW = 0.5f * static_cast<float>(image.Width());
    const float halfH = 0.5f * static_cast<float>(image.Height());
    // At least one step, so count - 1 can be divided by: 2 x 2 at one sample per pixel gives 2
    // samples, 64 x 64 at four gives 129.
    const int count = static_cast<int>(std::ceil(std::min(halfW, halfH))) * std::max(1, samplesPerPixel) + 1;
    profile.m_alpha.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        profile.m_alpha[static_cast<std::size_t>(i)] = std::max(
            {BilinearAlpha(image, halfW + t * halfW, halfH), BilinearAlpha(image, halfW - t * halfW, halfH),
             BilinearAlpha(image, halfW, halfH + t * halfH), BilinearAlpha(image, halfW, halfH - t * halfH)});
    }
    return profile;
}

float RadialProfile::AlphaAt(float t) const
{
    if (Empty() || t > 1.0f) return 0.0f;
    const float position = std::max(t, 0.0f) * static_cast<float>(m_alpha.size() - 1);
    // Stopping at the last pair keeps i + 1 in range: with 5 samples, t = 1 gives position 4, i =
    // 3 and w = 1, the last sample itself.
    const auto i = std::min(static_cast<std::size_t>(position), m_alpha.size() - 2);
    const float w = position - static_cast<float>(i);
    return m_alpha[i] + (m_alpha[i + 1] - m_alpha[i]) * w;
}

bool RadialProfile::LitBand(float minAlpha, float& inner, float& outer) const
{
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < m_alpha.size(); ++i)
        if (m_alpha[i] >= minAlpha) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    // This also catches an empty profile, whose size() - 1 would wrap around below.
    if (first < 0) return false;
    // From the sample before the first lit one to the one after the last: the light fades in and
    // out between samples.
    const float step = 1.0f / static_cast<float>(m_alpha.size() - 1);
    // With 5 samples and just sample 2 lit, the band is 0.25 to 0.75.
    inner = static_cast<float>(std::max(first - 1, 0)) * step;
    outer = std::min(1.0f, static_cast<float>(last + 1) * step);
    return true;
}
