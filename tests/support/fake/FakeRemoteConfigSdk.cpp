/*
 * Stands in for a remote-configuration SDK whose fetches finish only when a test says so.
 * FetchAndActivateAsync parks its callback, and CompleteFetch or FailFetch takes it out and runs
 * it on the calling thread. Only a completed fetch copies the server's values into the active map,
 * replacing it whole, entries from SetActiveValue included. GetValue reads that map alone, so a
 * plain FetchAsync changes nothing a read can see.
 */
#include "support/fake/FakeRemoteConfigSdk.h"

#include <stdexcept>

void FakeRemoteConfigSdk::SetActiveValue(const std::string& key, std::string text)
{
    std::lock_guard lock(m_mutex);
    m_active[key] = std::move(text);
}

bool FakeRemoteConfigSdk::CompleteFetch()
{
    FetchCallback onDone;
    FetchResult result;
    {
        std::lock_guard lock(m_mutex);
        if (!m_pendingFetch) return false;
        onDone = std::move(m_pendingFetch);
        m_pendingFetch = nullptr;
        // Compared before the copy below, which would make both maps equal.
        result.m_bActivated = m_active != m_server;
        m_active = m_server;
    }
    // Runs after the lock is released: std::mutex is not recursive, and a callback may read a
    // value or request another fetch.
    onDone(result);
    return true;
}

bool FakeRemoteConfigSdk::FailFetch(std::string error)
{
    FetchCallback onDone;
    {
        std::lock_guard lock(m_mutex);
        if (!m_pendingFetch) return false;
        onDone = std::move(m_pendingFetch);
        m_pendingFetch = nullptr;
    }
    FetchResult result;
    result.m_bFaulted = true;
    result.m_strError = std::move(error);
    onDone(result);
    return true;
}

bool FakeRemoteConfigSdk::IsFetchPending() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_pendingFetch);
}

void FakeRemoteConfigSdk::FetchAndActivateAsync(FetchCallback onDone)
{
    ++m_nFetchAndActivateRequests;
    if (!m_strThrowOnRequest.empty()) throw std::runtime_error(m_strThrowOnRequest);
    std::lock_guard lock(m_mutex);
    m_pendingFetch = std::move(onDone);
}

void FakeRemoteConfigSdk::FetchAsync()
{
    ++m_nFetchRequests;
    if (!m_strThrowOnRequest.empty()) throw std::runtime_error(m_strThrowOnRequest);
    m_fetched = m_server;
}

RemoteConfigValue FakeRemoteConfigSdk::GetValue(const std::string& key) const
{
    ++m_nReads;
    if (!m_strThrowOnRead.empty()) throw std::runtime_error(m_strThrowOnRead);
    std::lock_guard lock(m_mutex);
    const auto it = m_active.find(key);
    if (it == m_active.end()) return {};
    return {it->second, RemoteConfigValue::Source::Remote};
}
