/*
 * Turns events into JSON records and keeps reporting going through a spell of failed writes. Level
 * events are custom events with one "level" parameter, so everything passes through CustomEvent()
 * to Append(). There m_bOff decides whether a failed write is thrown to the caller or just
 * counted.
 */
#include "app/platform/DesktopAnalyticsEngine.h"

#include <stdexcept>
#include <utility>

#include "engine/Log.h"

DesktopAnalyticsEngine::DesktopAnalyticsEngine(const std::filesystem::path& dataFolder)
    : m_file(dataFolder / c_strFileName)
{
}

void DesktopAnalyticsEngine::CustomEvent(const std::string& name, const Parameters& parameters)
{
    // Starts as an object, so an event without parameters gets {} rather than null.
    engine::OrderedJson values = engine::OrderedJson::object();
    for (const auto& [parameterName, value] : parameters)
        values[parameterName] = DesktopAnalyticsFile::ToJson(value);
    engine::OrderedJson record = engine::OrderedJson::object();
    record["event"] = name;
    record["parameters"] = std::move(values);
    Append(record);
}

void DesktopAnalyticsEngine::Append(const engine::OrderedJson& record)
{
    if (!m_bOff) {
        try {
            m_file.Append(record);
        } catch (const std::runtime_error&) {
            m_bOff = true; // the caller logs this first failure
            throw;
        }
        return;
    }
    // Off: the write is the test of whether the folder takes lines again; a line is whole or absent.
    try {
        m_file.Append(record);
    } catch (const std::runtime_error&) {
        // The failure that was thrown is not counted: after four failed writes in a row m_nDropped
        // is 3.
        ++m_nDropped;
        return;
    }
    engine::Log::Info("[DesktopAnalyticsEngine] " + engine::LogText::Escape(m_file.GetPath().string()) +
                      " is writable again; " + std::to_string(m_nDropped) + " events were dropped meanwhile");
    // Reached only after a successful write, so the next failure throws again.
    m_bOff = false;
    m_nDropped = 0;
}

void DesktopAnalyticsEngine::LevelStart(int nLevel)
{
    CustomEvent(c_strLevelStart, {{"level", nLevel}});
}

void DesktopAnalyticsEngine::LevelComplete(int nLevel)
{
    CustomEvent(c_strLevelComplete, {{"level", nLevel}});
}
