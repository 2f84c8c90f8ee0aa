#pragma once

// The engine's analytics for tests: records every custom and level event, in order, and can be
// made to throw on every call, as an unreachable service does.

#include <string>
#include <utility>
#include <vector>

#include "platform/IEngineAnalytics.h"

class FakeEngineAnalytics : public IEngineAnalytics {
public:
    struct SentEvent {
        std::string m_strName;   // the custom event's name, or "LevelStart" / "LevelComplete"
        Parameters m_parameters; // for a level event: one "level" entry
    };

    // Every later call throws std::runtime_error(message) until StopThrowing; counted.
    void ThrowOnEveryCall(std::string message) { m_strThrow = std::move(message); }
    void StopThrowing() { m_strThrow.clear(); }

    std::vector<SentEvent> m_events;
    int m_nThrownCalls = 0;

    void CustomEvent(const std::string& name, const Parameters& parameters) override;
    void LevelStart(int nLevel) override;
    void LevelComplete(int nLevel) override;

private:
    void ThrowIfScripted();

    std::string m_strThrow;
};
