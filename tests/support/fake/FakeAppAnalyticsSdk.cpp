/*
 * Records analytics calls in memory and holds a dependency check's continuation until a test
 * completes it. Event and user-property calls pass the scripted throw first, so a call that throws
 * is counted but records nothing. One mutex guards the single pending continuation.
 */
#include "support/fake/FakeAppAnalyticsSdk.h"

#include <stdexcept>

bool FakeAppAnalyticsSdk::CompleteDependencyCheck(DependencyStatus status)
{
    DependencyCallback continuation;
    {
        std::lock_guard lock(m_mutex);
        continuation = std::move(m_pendingCheck);
        m_pendingCheck = nullptr;
    }
    if (!continuation) return false;
    // Called after the lock is released: a continuation that starts another check or asks whether
    // one is pending would otherwise deadlock on m_mutex.
    continuation(status);
    return true;
}

bool FakeAppAnalyticsSdk::IsDependencyCheckPending() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_pendingCheck);
}

void FakeAppAnalyticsSdk::CheckDependenciesAsync(DependencyCallback onChecked)
{
    ++m_nDependencyChecks;
    std::lock_guard lock(m_mutex);
    m_pendingCheck = std::move(onChecked);
}

void FakeAppAnalyticsSdk::LogEvent(const std::string& name)
{
    ThrowIfScripted();
    m_events.push_back({name, {}});
}

void FakeAppAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    ThrowIfScripted();
    m_events.push_back({name, parameters});
}

void FakeAppAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value)
{
    ThrowIfScripted();
    m_userProperties.emplace_back(name, value);
}

void FakeAppAnalyticsSdk::ThrowIfScripted()
{
    if (m_strThrow.empty()) return;
    ++m_nThrownCalls;
    throw std::runtime_error(m_strThrow);
}
