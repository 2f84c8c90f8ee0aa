#pragma once

// The engine's own analytics: custom events with named parameters, and its standard level events.
// Main thread only. Any call may throw a std::exception (the service is unreachable); the game's
// front object keeps such a failure from reaching the code that reported the event.

#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsValue.h"

class IEngineAnalytics {
public:
    // Parameters by name, in the order they were added; names are unique.
    using Parameters = std::vector<std::pair<std::string, AnalyticsValue>>;

    virtual ~IEngineAnalytics() = default;

    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
    // The engine's standard "level started" and "level completed" events for level `nLevel`.
    virtual void LevelStart(int nLevel) = 0;
    virtual void LevelComplete(int nLevel) = 0;
};
