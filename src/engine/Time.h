#pragma once

// Frame time and real time. The host drives the clock: the app with the measured frame time, the
// headless runtime with a fixed step, so tests never depend on the wall clock.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Seconds of game time this frame: the real step times `timeScale`.
    float DeltaTime() const { return m_fDeltaTime; }
    // Seconds of real time this frame, whatever the time scale.
    float UnscaledDeltaTime() const { return m_fUnscaledDeltaTime; }
    // Game seconds since start (scaled).
    double TimeSinceStart() const { return m_dTime; }
    // Real seconds since start, as the host's clock reports it.
    double RealtimeSinceStartup() const { return m_dRealtime; }
    std::int64_t FrameCount() const { return m_nFrameCount; }

    float TimeScale() const { return m_fTimeScale; }
    void SetTimeScale(float scale) { m_fTimeScale = scale < 0.0f ? 0.0f : scale; }

    // Called by the host once at the start of every frame with the real seconds since the last one.
    // A negative or absurd step (a suspended process, a clock jump) is clamped to 0..0.25 s.
    void AdvanceFrame(float realSeconds);

    // Wall-clock date and time (UTC); replaceable so tests can pin a day.
    std::chrono::system_clock::time_point NowUtc() const;
    void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock)
    {
        m_wallClock = std::move(clock);
    }

private:
    float m_fDeltaTime = 0.0f;
    float m_fUnscaledDeltaTime = 0.0f;
    float m_fTimeScale = 1.0f;
    double m_dTime = 0.0;
    double m_dRealtime = 0.0;
    std::int64_t m_nFrameCount = 0;
    std::function<std::chrono::system_clock::time_point()> m_wallClock;
};

} // namespace engine
