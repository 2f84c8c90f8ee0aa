/*
 * Checks the comparison of two RGB pictures: the share of differing pixels, the largest and mean
 * channel differences, and the answer for unequal sizes.
 */
#include "ImageCompare.h"

#include <gtest/gtest.h>

TEST(ImageCompare, CountsPixelsOffByMoreThanTheThreshold)
{
    const int w = 10;
    const int h = 10;
    std::vector<std::uint8_t> a(w * h * 3, 100);
    std::vector<std::uint8_t> b = a;
    EXPECT_EQ(ImageCompare::Compare(a, b, w, h, 0).differingFraction, 0.0);

    b[0] = 130;         // one channel of one pixel, off by 30
    b[3 * 5 + 2] = 110; // another pixel, off by 10
    const ImageCompare::Result result = ImageCompare::Compare(a, b, w, h, 24);
    EXPECT_TRUE(result.sameSize);
    // Only the difference of 30 exceeds 24, so 1 pixel in 100 counts. The mean ignores the
    // threshold: 40 over 300 channels.
    EXPECT_DOUBLE_EQ(result.differingFraction, 0.01);
    EXPECT_EQ(result.maxDifference, 30);
    EXPECT_NEAR(result.meanDifference, 40.0 / 300.0, 1e-9);
}

TEST(ImageCompare, PicturesOfDifferentSizesNeverMatch)
{
    const std::vector<std::uint8_t> a(4 * 4 * 3, 0);
    const std::vector<std::uint8_t> b(4 * 5 * 3, 0);
    EXPECT_FALSE(ImageCompare::Compare(a, b, 4, 4, 24).sameSize);
}
