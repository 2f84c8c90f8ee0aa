/*
 * Records when the first frame was presented and how long each frame took, then formats both, with
 * the peak memory, as text for Report().
 */
#include "FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

void FrameStats::FirstFramePresented()
{
    // The field starts at -1, so a value of zero or more means the time is already taken and later
    // calls change nothing.
    if (m_fFirstFrameMs >= 0.0) return;
    m_fFirstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
}

double FrameStats::Percentile(double p) const
{
    if (m_frames.empty()) return 0.0;
    // Sorts a copy, which keeps the recorded order and lets the method stay const.
    std::vector<double> sorted = m_frames;
    std::sort(sorted.begin(), sorted.end());
    // With 4 frames, p50 gives rank ceil(0.5 * 4) = 2, so index 1, the second shortest time. For p
    // = 0 the rank is raised to 1, which picks the shortest.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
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
                       m_fFirstFrameMs, m_frames.size(), Percentile(50), Percentile(90), Percentile(99),
                       Percentile(100), PeakMemoryMegabytes());
}
