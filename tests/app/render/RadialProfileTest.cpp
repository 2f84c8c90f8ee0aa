#include "render/RadialProfile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/PixelImage.h"

namespace {

// A square picture, opaque between `inner` and `outer` (fractions of the half-size) and clear
// elsewhere, with a one-pixel soft edge.
PixelImage Ring(int size, float inner, float outer)
{
    PixelImage image(size, size);
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r =
                std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            const float edge = std::max(r - outer * half, inner * half - r);
            image.Set(x, y, {1.0f, 1.0f, 1.0f, std::clamp(0.5f - edge, 0.0f, 1.0f)});
        }
    return image;
}

} // namespace

// The lit band found along the radius is what SoftwareLight skips the rest by: it must hold the
// whole painted ring (or light would be lost) and little more.
TEST(RadialProfile, FindsTheLitBandOfAPaintedRing)
{
    struct Case {
        int size;
        float inner, outer;
    };
    for (const Case& c : {Case{200, 0.8f, 0.95f}, Case{64, 0.3f, 0.6f}, Case{31, 0.0f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.size << " pixels, " << c.inner << " to " << c.outer);
        const RadialProfile profile = RadialProfile::FromImage(Ring(c.size, c.inner, c.outer));
        ASSERT_FALSE(profile.Empty());
        float inner = 0.0f;
        float outer = 0.0f;
        ASSERT_TRUE(profile.LitBand(1.0f, inner, outer));
        const float pixel = 2.0f / static_cast<float>(c.size); // one picture pixel, as a fraction
        EXPECT_LE(inner, std::max(0.0f, c.inner - 0.5f * pixel) + 1e-4f);
        EXPECT_GE(inner, c.inner - 2.0f * pixel);
        EXPECT_GE(outer, c.outer + 0.5f * pixel - 1e-4f);
        EXPECT_LE(outer, c.outer + 2.0f * pixel);
        EXPECT_NEAR(profile.AlphaAt(0.5f * (c.inner + c.outer)), 255.0f, 1.0f);
        EXPECT_FLOAT_EQ(profile.AlphaAt(1.5f), 0.0f);
    }
}

TEST(RadialProfile, NoBandWhereNothingIsLitEnough)
{
    const RadialProfile profile = RadialProfile::FromImage(Ring(40, 0.4f, 0.6f));
    float inner = 0.0f;
    float outer = 0.0f;
    EXPECT_FALSE(profile.LitBand(256.0f, inner, outer));
    EXPECT_TRUE(RadialProfile::FromImage(PixelImage(1, 1)).Empty());
    EXPECT_FALSE(RadialProfile().LitBand(1.0f, inner, outer));
}
