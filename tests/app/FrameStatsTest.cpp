#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The nearest-rank percentile of every frame time kept, as the report gave it before frames were
// counted in bins.
double ExactPercentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

// The histogram's percentiles fall in the same bin as the exact ones, for frame times spread as
// a real run's are (mostly near the paced 16 ms, a tail of slow frames, a few very fast ones) and
// for runs short enough that each frame is its own rank.
TEST(FrameStats, PercentilesAreWithinOneBinOfTheExactOnes)
{
    std::mt19937 random(7);
    std::lognormal_distribution<double> typical(std::log(16.0), 0.3);
    std::exponential_distribution<double> slow(0.01);
    for (std::size_t nFrames : {1u, 2u, 7u, 100u, 20000u}) {
        FrameStats stats(FrameStats::Clock::now());
        std::vector<double> times;
        for (std::size_t i = 0; i < nFrames; ++i) {
            const double ms = i % 50 == 3 ? slow(random) : i % 97 == 5 ? 0.002 : typical(random);
            times.push_back(ms);
            stats.AddFrame(ms);
        }
        EXPECT_EQ(stats.FrameCount(), nFrames);
        for (double p : {0.0, 1.0, 50.0, 90.0, 99.0, 99.9, 100.0}) {
            const double exact = ExactPercentile(times, p);
            const double binned = stats.Percentile(p);
            EXPECT_EQ(FrameStats::BinOf(binned), FrameStats::BinOf(exact))
                << "p" << p << " of " << nFrames << " frames: " << binned << " vs " << exact;
            EXPECT_LE(std::fabs(binned - exact),
                      exact * (FrameStats::c_fBinRatio - 1.0) + FrameStats::c_fLowestMs)
                << "p" << p << " of " << nFrames << " frames";
        }
        EXPECT_EQ(stats.Percentile(100), *std::max_element(times.begin(), times.end())) << "max is exact";
    }
    EXPECT_EQ(FrameStats(FrameStats::Clock::now()).Percentile(50), 0.0);
}

// Every value lands in the bin whose edges hold it, out to the ends of the range.
TEST(FrameStats, EachTimeIsCountedInTheBinThatHoldsIt)
{
    for (double ms : {0.0, 0.01, 0.0101, 0.5, 1.0, 16.0, 16.67, 33.3, 250.0, 9000.0, 1e9}) {
        const std::size_t nBin = FrameStats::BinOf(ms);
        EXPECT_LE(ms, FrameStats::BinUpperEdge(nBin)) << ms;
        if (nBin > 0) {
            EXPECT_GT(ms, FrameStats::BinUpperEdge(nBin - 1)) << ms;
        }
    }
    EXPECT_EQ(FrameStats::BinOf(1e9), FrameStats::c_nBins - 1);
    EXPECT_EQ(FrameStats::BinOf(-1.0), 0u);
    EXPECT_EQ(FrameStats::BinOf(std::nan("")), 0u);
}
