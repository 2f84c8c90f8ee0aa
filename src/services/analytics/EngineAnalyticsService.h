#pragma once

// The analytics back end over the engine's own analytics. It has no guard of its own: an exception
// from the engine's service goes back to its caller, the front object, which logs it and carries
// on with the next back end. User properties are only kept here; events carry their own parameters
// alone. Main thread only.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/IEngineAnalytics.h"
#include "services/analytics/IAnalyticsService.h"

class EngineAnalyticsService : public IAnalyticsService {
public:
    // Parameters in the engine's form: by name, in the order added, each name once.
    class EngineAnalyticsDictionary {
    public:
        // Adds one entry and returns this map. A name already present is an error of the map: it is
        // logged and the first value kept, so a repeated name never stops the event.
        EngineAnalyticsDictionary& AddParameter(const std::string& name, const AnalyticsValue& value);
        // Adds every entry of `toMerge` (text values), by the same rule.
        EngineAnalyticsDictionary& AddUserProperties(const std::map<std::string, std::string>& toMerge);
        static EngineAnalyticsDictionary
        FromAnalyticsParameters(std::span<const AnalyticsParameter> parameters);

        const IEngineAnalytics::Parameters& GetEntries() const { return m_entries; }
        // The value under `name`, or null.
        const AnalyticsValue* Find(const std::string& name) const;

    private:
        IEngineAnalytics::Parameters m_entries;
    };

    // `analytics`: not owned, must outlive this back end; none drops every event (logged once).
    explicit EngineAnalyticsService(IEngineAnalytics* analytics);

    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& parameterName,
                     const AnalyticsValue& value) override;
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    // Keeps the value under the name, replacing an earlier one.
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void ReportLevelStarted(int nLvl) override;
    void ReportLevelEnded(int nLvl) override;

    // Every user property set so far, by name.
    const std::map<std::string, std::string>& GetUserProperties() const { return c_userProperties; }

private:
    void Send(const std::string& name, const EngineAnalyticsDictionary& parameters);
    IEngineAnalytics* Analytics();

    IEngineAnalytics* m_analytics;
    bool m_bMissingLogged = false;
    std::map<std::string, std::string> c_userProperties; // created with the back end
};
