/*
 * Keeps the frame clock, moved on once per frame, and gives the wall-clock time from a replaceable
 * source.
 */
#include "engine/Time.h"

namespace engine {

void Time::AdvanceFrame(float realSeconds)
{
    constexpr float kLongestStep = 0.25f;
    if (!(realSeconds >= 0.0f)) realSeconds = 0.0f; // negative or NaN
    if (realSeconds > kLongestStep) realSeconds = kLongestStep;
    m_fUnscaledDeltaTime = realSeconds;
    // Scaled after the clamp: at time scale 2 a frame adds at most 0.5 game seconds.
    m_fDeltaTime = realSeconds * m_fTimeScale;
    m_dRealtime += realSeconds;
    m_dTime += m_fDeltaTime;
    ++m_nFrameCount;
}

std::chrono::system_clock::time_point Time::NowUtc() const
{
    return m_wallClock ? m_wallClock() : std::chrono::system_clock::now();
}

} // namespace engine
