#pragma once

// What --stats prints at exit: the time from start to the first presented frame, frame-time
// percentiles (the work of a frame from its input to its present, in milliseconds) and the
// process's peak memory.

#include <chrono>
#include <string>
#include <vector>

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point processStart) : m_start(processStart) {}

    void FirstFramePresented();
    void AddFrame(double milliseconds) { m_frames.push_back(milliseconds); }
    std::size_t FrameCount() const { return m_frames.size(); }
    double FirstFrameMilliseconds() const { return m_fFirstFrameMs; }

    // The p-th percentile (0..100) of the frame times, nearest rank; 0 without frames.
    double Percentile(double p) const;
    // Peak resident memory of the process so far, megabytes.
    static double PeakMemoryMegabytes();
    // A few lines for a person to read.
    std::string Report() const;

private:
    Clock::time_point m_start;
    double m_fFirstFrameMs = -1.0;
    std::vector<double> m_frames;
};
