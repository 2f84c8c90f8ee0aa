#pragma once

// How opaque a picture that depends only on the distance from its centre (a ripple, a star's glow)
// is along a radius, read from the painted picture the way a bilinear filter reads it. SoftwareLight
// uses it to find the rings of pixels a draw can light at all and skip the rest.

#include <vector>

class PixelImage;

class RadialProfile {
public:
    // Reads `image` from its centre to the middle of each edge, keeping the largest alpha of the
    // four ways, `samplesPerPixel` samples per picture pixel. An image smaller than 2 x 2 gives an
    // empty profile.
    static RadialProfile FromImage(const PixelImage& image, int samplesPerPixel = 4);

    bool Empty() const { return m_alpha.size() < 2; }
    // Alpha (0..255) at `t` (0 the centre, 1 the middle of an edge), linearly between samples; 0
    // past 1.
    float AlphaAt(float t) const;
    // The band, as fractions of the half-size, outside which alpha stays below `minAlpha` (0..255);
    // false when it never reaches it.
    bool LitBand(float minAlpha, float& inner, float& outer) const;

private:
    std::vector<float> m_alpha; // m_alpha[i] at t = i / (size - 1)
};
