/*
 * Turns engine analytics calls into JSON records and appends each one to a single file. The level
 * events go through CustomEvent, so the record layout is built in one place.
 */
#include "app/platform/DesktopAnalyticsEngine.h"

#include <utility>

DesktopAnalyticsEngine::DesktopAnalyticsEngine(const std::filesystem::path& dataFolder)
    : m_file(dataFolder / c_strFileName)
{
}

void DesktopAnalyticsEngine::CustomEvent(const std::string& name, const Parameters& parameters)
{
    // Starting from an explicit object makes an event without parameters write {} rather than
    // null.
    engine::OrderedJson values = engine::OrderedJson::object();
    for (const auto& [parameterName, value] : parameters)
        values[parameterName] = DesktopAnalyticsFile::ToJson(value);
    engine::OrderedJson record = engine::OrderedJson::object();
    record["event"] = name;
    record["parameters"] = std::move(values);
    m_file.Append(record);
}

void DesktopAnalyticsEngine::LevelStart(int nLevel)
{
    CustomEvent(c_strLevelStart, {{"level", nLevel}});
}

void DesktopAnalyticsEngine::LevelComplete(int nLevel)
{
    CustomEvent(c_strLevelComplete, {{"level", nLevel}});
}
