#pragma once

// A remote-configuration SDK for tests. The "server" holds values the test sets; a fetch copies
// them aside and an activation puts them into effect, only when the test completes the pending
// request (from any thread it likes). Scriptable: a fetch that fails, requests that throw, reads
// that throw (an SDK that cannot answer), and active values set directly.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/IRemoteConfigSdk.h"

class FakeRemoteConfigSdk : public IRemoteConfigSdk {
public:
    // --- Scripting -----------------------------------------------------------------------------
    void SetServerValue(const std::string& key, std::string text) { m_server[key] = std::move(text); }
    void RemoveServerValue(const std::string& key) { m_server.erase(key); }
    // Puts a value into effect at once, as if fetched and activated earlier.
    void SetActiveValue(const std::string& key, std::string text);
    // Completes the pending fetch-and-activate: the server's values become the active ones, and the
    // completion reports whether that changed anything. Returns false when none is pending.
    bool CompleteFetch();
    // Completes the pending fetch-and-activate as failed, changing nothing.
    bool FailFetch(std::string error);
    bool IsFetchPending() const;
    // Requests (fetch-and-activate, fetch) throw std::runtime_error(message) from now on.
    void ThrowOnRequests(std::string message) { m_strThrowOnRequest = std::move(message); }
    // Reads throw std::runtime_error(message) from now on.
    void ThrowOnReads(std::string message) { m_strThrowOnRead = std::move(message); }

    // --- Reading back --------------------------------------------------------------------------
    int m_nFetchAndActivateRequests = 0; // including those that threw
    int m_nFetchRequests = 0;            // plain fetches, including those that threw
    mutable int m_nReads = 0;
    // What the last plain fetch copied from the server (not in effect).
    std::map<std::string, std::string> m_fetched;

    // --- IRemoteConfigSdk ----------------------------------------------------------------------
    void FetchAndActivateAsync(FetchCallback onDone) override;
    void FetchAsync() override;
    RemoteConfigValue GetValue(const std::string& key) const override;

private:
    std::map<std::string, std::string> m_server;
    std::map<std::string, std::string> m_active;
    mutable std::mutex m_mutex; // guards m_pendingFetch and m_active
    FetchCallback m_pendingFetch;
    std::string m_strThrowOnRequest;
    std::string m_strThrowOnRead;
};
