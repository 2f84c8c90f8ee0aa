#pragma once

// An analytics back end: turns the game's events, parameters and user properties into one
// analytics service's calls. MainAnalyticsService fans every report out to an ordered list of them.

#include <string>
#include <vector>

#include "services/analytics/AnalyticsParameter.h"

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& parameterName,
                             const AnalyticsValue& value) = 0;
    // Parameters arrive in the given order.
    virtual void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // nLvl: the level number as shown to the player (1-based over the whole game).
    virtual void ReportLevelStarted(int nLvl) = 0;
    virtual void ReportLevelEnded(int nLvl) = 0;
};
