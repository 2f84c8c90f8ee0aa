/*
 * Writes events and user properties as JSON records through one file object, and probes that same
 * file on the worker thread for the dependency check. Logging runs on the calling thread and is
 * dropped while collection is off; the check ignores that switch.
 */
#include "app/platform/DesktopAnalyticsSdk.h"

#include <utility>
#include <variant>

DesktopAnalyticsSdk::DesktopAnalyticsSdk(const std::filesystem::path& dataFolder)
    : m_file(dataFolder / c_strFileName)
{
}

void DesktopAnalyticsSdk::CheckDependenciesAsync(DependencyCallback onChecked)
{
    // The job uses m_file through this, which holds because m_worker is destroyed first and
    // finishes its queue before joining.
    m_worker.Post([this, onChecked = std::move(onChecked)] {
        const DependencyStatus status =
            m_file.CanAppend() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
        if (onChecked) onChecked(status);
    });
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name)
{
    LogEvent(name, {});
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    if (!m_bAnalyticsCollection) return;
    engine::OrderedJson values = engine::OrderedJson::object();
    // A parameter name given twice keeps only the later value.
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& held) { values[parameter.m_strName] = held; }, parameter.m_value);
    engine::OrderedJson record = engine::OrderedJson::object();
    record["event"] = name;
    record["parameters"] = std::move(values);
    m_file.Append(record);
}

void DesktopAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value)
{
    if (!m_bAnalyticsCollection) return;
    engine::OrderedJson record = engine::OrderedJson::object();
    record["userProperty"] = name;
    record["value"] = value;
    m_file.Append(record);
}
