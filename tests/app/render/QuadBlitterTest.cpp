#include "render/QuadBlitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Covered(const std::vector<QuadBlitter::Tile>& tiles, float u, float v)
{
    for (const QuadBlitter::Tile& t : tiles)
        if (u >= t.x0 && u <= t.x1 && v >= t.y0 && v <= t.y1) return true;
    return false;
}

} // namespace

// The tiles stand in for the whole band: every point of it must lie in one, and the middle, which
// the tiles are there to skip, must mostly be left out.
TEST(QuadBlitter, AnnulusTilesCoverTheBandAndSkipTheMiddle)
{
    for (auto [inner, outer, n] :
         {std::tuple{0.8f, 1.0f, 16}, std::tuple{0.45f, 1.0f, 10}, std::tuple{0.0f, 0.5f, 8}}) {
        const std::vector<QuadBlitter::Tile> tiles = QuadBlitter::AnnulusTiles(inner, outer, n);
        for (int a = 0; a < 360; a += 3)
            for (float r : {inner, (inner + outer) * 0.5f, outer}) {
                const float rad = static_cast<float>(a) * 3.14159265f / 180.0f;
                const float u = 0.5f + 0.5f * r * std::cos(rad);
                const float v = 0.5f - 0.5f * r * std::sin(rad);
                EXPECT_TRUE(Covered(tiles, u, v))
                    << "band " << inner << ".." << outer << " at " << a << " deg, r " << r;
            }
        if (inner > 0.5f) {
            EXPECT_FALSE(Covered(tiles, 0.5f, 0.5f)) << "the centre of a thin band is drawn";
        }
        EXPECT_LT(tiles.size(), static_cast<std::size_t>(n * n))
            << "nothing skipped for " << inner << ".." << outer;
    }
}

TEST(QuadBlitter, OnlySimilaritiesMayStandInForTurnedDrawing)
{
    struct Case {
        engine::Affine2 map;
        bool similar;
    };
    const Case cases[] = {
        {engine::Affine2::FromTRS({10.0f, 20.0f}, 37.0f, {2.0f, 2.0f}), true},
        {engine::Affine2::FromTRS({0.0f, 0.0f}, 0.0f, {2.0f, -2.0f}),
         true}, // mirrored, as the screen's y flip
        {engine::Affine2::FromTRS({0.0f, 0.0f}, 30.0f, {2.0f, 1.0f}), false},
        {engine::Affine2{1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f}, false}, // skewed
        {engine::Affine2{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, false}, // collapsed
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuadBlitter::IsSimilarity(c.map), c.similar);
}
