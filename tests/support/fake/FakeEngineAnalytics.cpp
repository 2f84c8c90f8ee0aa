/*
 * Appends custom and level events to one list in call order; the scripted throw is checked first,
 * so a call that throws is counted in m_nThrownCalls but leaves no event.
 */
#include "support/fake/FakeEngineAnalytics.h"

#include <stdexcept>

void FakeEngineAnalytics::CustomEvent(const std::string& name, const Parameters& parameters)
{
    ThrowIfScripted();
    m_events.push_back({name, parameters});
}

void FakeEngineAnalytics::LevelStart(int nLevel)
{
    ThrowIfScripted();
    m_events.push_back({"LevelStart", {{"level", nLevel}}});
}

void FakeEngineAnalytics::LevelComplete(int nLevel)
{
    ThrowIfScripted();
    m_events.push_back({"LevelComplete", {{"level", nLevel}}});
}

void FakeEngineAnalytics::ThrowIfScripted()
{
    if (m_strThrow.empty()) return;
    ++m_nThrownCalls;
    throw std::runtime_error(m_strThrow);
}
