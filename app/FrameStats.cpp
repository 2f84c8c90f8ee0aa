/*
 * Collects frame times into histogram bins and turns them into a short text report. AddFrame uses
 * BinOf to pick the bin to count in, and Percentile walks the same bins from the fastest up,
 * reading a result off BinUpperEdge. The exact slowest and fastest times are kept beside the bins
 * to bound that result.
 */
#include "FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

void FrameStats::FirstFramePresented()
{
    // A negative value means no frame yet, so later calls keep the first time.
    if (m_fFirstFrameMs >= 0.0) return;
    m_fFirstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
}

std::size_t FrameStats::BinOf(double milliseconds)
{
    if (!(milliseconds > c_fLowestMs)) return 0; // also a NaN
    const double fBin = std::ceil(std::log(milliseconds / c_fLowestMs) / std::log(c_fBinRatio));
    // Tested before the cast, since converting infinity or an oversized value to an integer is
    // undefined.
    if (!(fBin < static_cast<double>(c_nBins - 1))) return c_nBins - 1;
    std::size_t nBin = static_cast<std::size_t>(fBin);
    // The logarithm may round across an edge: settle on the bin whose upper edge is the first at
    // or above the value.
    while (nBin > 0 && BinUpperEdge(nBin - 1) >= milliseconds)
        --nBin;
    while (nBin + 1 < c_nBins && BinUpperEdge(nBin) < milliseconds)
        ++nBin;
    return nBin;
}

double FrameStats::BinUpperEdge(std::size_t nBin)
{
    if (nBin + 1 >= c_nBins) return std::numeric_limits<double>::infinity();
    return c_fLowestMs * std::pow(c_fBinRatio, static_cast<double>(nBin));
}

void FrameStats::AddFrame(double milliseconds)
{
    // The count is still zero for the first frame, which therefore replaces both initial zeros.
    if (m_nFrames == 0 || milliseconds > m_fSlowestMs) m_fSlowestMs = milliseconds;
    if (m_nFrames == 0 || milliseconds < m_fFastestMs) m_fFastestMs = milliseconds;
    std::uint32_t& count = m_bins[BinOf(milliseconds)];
    if (count < std::numeric_limits<std::uint32_t>::max()) ++count;
    ++m_nFrames;
}

double FrameStats::Percentile(double p) const
{
    if (m_nFrames == 0) return 0.0;
    // Nearest rank: p 50 of 5 frames gives 2.5, rounded up to the 3rd fastest.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(m_nFrames));
    const auto nRank = std::min(static_cast<std::size_t>(std::max(1.0, rank)), m_nFrames);
    if (nRank == m_nFrames) return m_fSlowestMs;
    std::size_t nSeen = 0;
    for (std::size_t nBin = 0; nBin < c_nBins; ++nBin) {
        nSeen += m_bins[nBin];
        // The clamp also turns the last bin's infinite edge into the slowest time.
        if (nSeen >= nRank) return std::clamp(BinUpperEdge(nBin), m_fFastestMs, m_fSlowestMs);
    }
    // Reached only if saturated bins add up to less than the rank.
    return m_fSlowestMs;
}

double FrameStats::PeakMemoryMegabytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports kilobytes
}

std::string FrameStats::Report() const
{
    return fmt::format("stats: first frame presented {:.1f} ms after start\n"
                       "stats: {} frames; frame time ms: p50 {:.2f}, p90 {:.2f}, p99 {:.2f}, max {:.2f}\n"
                       "stats: peak memory {:.1f} MB\n",
                       m_fFirstFrameMs, m_nFrames, Percentile(50), Percentile(90), Percentile(99),
                       Percentile(100), PeakMemoryMegabytes());
}
