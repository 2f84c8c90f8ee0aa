/*
 * Passes the game's events, level reports and user properties to the app-analytics SDK. The
 * reporting methods wrap their SDK call in a lambda and hand it to Guarded, which tests the shared
 * error flag and the SDK pointer before running it. The single-parameter ReportEvent goes through
 * the list form, whose lambda converts the values with GetParametersArray.
 */
#include "services/analytics/EventAnalyticsService.h"

#include <cstdint>
#include <exception>
#include <variant>

#include "engine/Log.h"

EventAnalyticsService::EventAnalyticsService(IAppAnalyticsSdk* sdk) : m_sdk(sdk) {}

// Runs `call` at once, before returning, which is why the lambdas may capture their arguments by
// reference. `what` serves only as log text.
template <class Call> void EventAnalyticsService::Guarded(const char* what, Call&& call)
{
    if (m_bEventAnalyticsError) return;
    // Reached only while the flag is clear, so a missing SDK is logged once and later calls stop
    // at the test above.
    if (!m_sdk) {
        m_bEventAnalyticsError = true;
        engine::Log::Error("[EventAnalyticsService] no app-analytics SDK; the back end is off until restart");
        return;
    }
    try {
        call(*m_sdk);
    } catch (const std::exception& e) {
        m_bEventAnalyticsError = true;
        engine::Log::Error(std::string("[EventAnalyticsService] ") + engine::LogText::Escape(what) +
                           " failed: " + engine::LogText::Escape(e.what()) +
                           "; the back end is off until restart");
    } catch (...) {
        m_bEventAnalyticsError = true;
        engine::Log::Error(std::string("[EventAnalyticsService] ") + engine::LogText::Escape(what) +
                           " failed with an unknown exception; the back end is off until restart");
    }
}

void EventAnalyticsService::ReportEvent(const std::string& name)
{
    Guarded("LogEvent", [&](IAppAnalyticsSdk& sdk) { sdk.LogEvent(name); });
}

void EventAnalyticsService::ReportEvent(const std::string& name, const std::string& parameterName,
                                        const AnalyticsValue& value)
{
    ReportEvent(name, std::vector<AnalyticsParameter>{AnalyticsParameter(parameterName, value)});
}

void EventAnalyticsService::ReportEvent(const std::string& name,
                                        const std::vector<AnalyticsParameter>& parameters)
{
    if (m_bEventAnalyticsError) return;
    // The conversion runs inside the guard, so an exception while copying the parameters is
    // handled like one from the SDK.
    Guarded("LogEvent", [&](IAppAnalyticsSdk& sdk) { sdk.LogEvent(name, GetParametersArray(parameters)); });
}

void EventAnalyticsService::SetUserProperty(const std::string& name, const std::string& value)
{
    Guarded("SetUserProperty", [&](IAppAnalyticsSdk& sdk) { sdk.SetUserProperty(name, value); });
}

void EventAnalyticsService::ReportLevelStarted(int nLvl)
{
    Guarded("LogEvent", [&](IAppAnalyticsSdk& sdk) {
        sdk.LogEvent(IAppAnalyticsSdk::EVENT_LEVEL_START,
                     {{IAppAnalyticsSdk::PARAMETER_LEVEL, std::int64_t{nLvl}}});
    });
}

void EventAnalyticsService::ReportLevelEnded(int nLvl)
{
    Guarded("LogEvent", [&](IAppAnalyticsSdk& sdk) {
        sdk.LogEvent(IAppAnalyticsSdk::EVENT_LEVEL_END,
                     {{IAppAnalyticsSdk::PARAMETER_LEVEL, std::int64_t{nLvl}}});
    });
}

std::vector<IAppAnalyticsSdk::Parameter>
EventAnalyticsService::GetParametersArray(const std::vector<AnalyticsParameter>& parameters)
{
    std::vector<IAppAnalyticsSdk::Parameter> converted;
    converted.reserve(parameters.size());
    // An int 7 is pushed as a 64-bit 7 and a float 0.5 as a double 0.5, while a bool matches no
    // branch and adds nothing. The result can therefore be shorter than the input, and the
    // reserved size is an upper bound.
    for (const AnalyticsParameter& parameter : parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter.m_value))
            converted.push_back({parameter.m_strName, *text});
        else if (const auto* number = std::get_if<int>(&parameter.m_value))
            converted.push_back({parameter.m_strName, std::int64_t{*number}});
        else if (const auto* fraction = std::get_if<float>(&parameter.m_value))
            converted.push_back({parameter.m_strName, double{*fraction}});
    }
    return converted;
}
