#pragma once

// What --stats prints at exit: the time from start to the first presented frame, frame-time
// percentiles (the work of a frame from its input to its present, in milliseconds) and the
// process's peak memory.
//
// Frame times are counted in a fixed histogram, not kept one by one, so an hour-long run costs no
// more memory than a short one: the bins are spaced by a ratio (each c_fBinRatio times the one
// below, from c_fLowestMs), so a percentile is within one bin, about 1 %, of the exact one.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double c_fLowestMs = 0.01; // upper edge of the first bin
    static constexpr double c_fBinRatio = 1.01;
    static constexpr std::size_t c_nBins = 1400; // up to about 11 s; slower frames share the last bin

    explicit FrameStats(Clock::time_point processStart) : m_start(processStart) {}

    void FirstFramePresented();
    void AddFrame(double milliseconds);
    std::size_t FrameCount() const { return m_nFrames; }
    double FirstFrameMilliseconds() const { return m_fFirstFrameMs; }

    // The p-th percentile (0..100) of the frame times, nearest rank, to within the bin it falls
    // in (the bin's upper edge, but never beyond the slowest frame); 0 without frames. 100 is the
    // slowest frame itself.
    double Percentile(double p) const;
    // Peak resident memory of the process so far, megabytes.
    static double PeakMemoryMegabytes();
    // A few lines for a person to read.
    std::string Report() const;

    // The bin a frame time is counted in, and the upper edge of a bin (milliseconds).
    static std::size_t BinOf(double milliseconds);
    static double BinUpperEdge(std::size_t nBin);

private:
    Clock::time_point m_start;
    double m_fFirstFrameMs = -1.0;
    std::array<std::uint32_t, c_nBins> m_bins{};
    std::size_t m_nFrames = 0;
    double m_fSlowestMs = 0.0;
    double m_fFastestMs = 0.0;
};
