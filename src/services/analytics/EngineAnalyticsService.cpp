/*
 * Passes game events to the engine's analytics interface. The ReportEvent overloads put their
 * parameters into a dictionary and go through Send, while the level reports call the interface
 * directly. Both get it from Analytics(), which may return null, and then the event is dropped.
 * User properties are stored and not sent.
 */
#include "services/analytics/EngineAnalyticsService.h"

#include "engine/Log.h"

using EngineAnalyticsDictionary = EngineAnalyticsService::EngineAnalyticsDictionary;

EngineAnalyticsDictionary& EngineAnalyticsDictionary::AddParameter(const std::string& name,
                                                                   const AnalyticsValue& value)
{
    // Adding "a" = 1 and then "a" = 2 leaves one entry, "a" = 1.
    if (Find(name)) {
        engine::Log::Error("[EngineAnalyticsService] parameter \"" + engine::LogText::Escape(name) +
                           "\" is already in the event; the first value is kept");
        return *this;
    }
    m_entries.emplace_back(name, value);
    return *this;
}

// The map is walked in name order, so its entries are appended sorted; a name already in the
// dictionary keeps its earlier value.
EngineAnalyticsDictionary&
EngineAnalyticsDictionary::AddUserProperties(const std::map<std::string, std::string>& toMerge)
{
    for (const auto& [name, value] : toMerge)
        AddParameter(name, value);
    return *this;
}

EngineAnalyticsDictionary
EngineAnalyticsDictionary::FromAnalyticsParameters(std::span<const AnalyticsParameter> parameters)
{
    EngineAnalyticsDictionary dictionary;
    for (const AnalyticsParameter& parameter : parameters)
        dictionary.AddParameter(parameter.m_strName, parameter.m_value);
    return dictionary;
}

// The result points into m_entries, so do not hold it across a later AddParameter.
const AnalyticsValue* EngineAnalyticsDictionary::Find(const std::string& name) const
{
    for (const auto& [entryName, value] : m_entries)
        if (entryName == name) return &value;
    return nullptr;
}

EngineAnalyticsService::EngineAnalyticsService(IEngineAnalytics* analytics) : m_analytics(analytics) {}

IEngineAnalytics* EngineAnalyticsService::Analytics()
{
    // The flag belongs to this service object: the first call without an interface logs, later
    // ones return null silently.
    if (!m_analytics && !m_bMissingLogged) {
        m_bMissingLogged = true;
        engine::Log::Error(
            "[EngineAnalyticsService] no engine analytics on this platform; its events are dropped");
    }
    return m_analytics;
}

void EngineAnalyticsService::Send(const std::string& name, const EngineAnalyticsDictionary& parameters)
{
    if (IEngineAnalytics* analytics = Analytics()) analytics->CustomEvent(name, parameters.GetEntries());
}

void EngineAnalyticsService::ReportEvent(const std::string& name)
{
    Send(name, {});
}

void EngineAnalyticsService::ReportEvent(const std::string& name, const std::string& parameterName,
                                         const AnalyticsValue& value)
{
    // The temporary dictionary lives until Send returns, so the reference AddParameter gives back
    // stays valid for the call.
    Send(name, EngineAnalyticsDictionary().AddParameter(parameterName, value));
}

void EngineAnalyticsService::ReportEvent(const std::string& name,
                                         const std::vector<AnalyticsParameter>& parameters)
{
    Send(name, EngineAnalyticsDictionary::FromAnalyticsParameters(parameters));
}

void EngineAnalyticsService::SetUserProperty(const std::string& name, const std::string& value)
{
    // Unlike event parameters, the last value set wins here.
    c_userProperties.insert_or_assign(name, value);
}

void EngineAnalyticsService::ReportLevelStarted(int nLvl)
{
    if (IEngineAnalytics* analytics = Analytics()) analytics->LevelStart(nLvl);
}

void EngineAnalyticsService::ReportLevelEnded(int nLvl)
{
    if (IEngineAnalytics* analytics = Analytics()) analytics->LevelComplete(nLvl);
}
