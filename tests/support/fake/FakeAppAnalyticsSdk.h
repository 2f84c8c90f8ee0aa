#pragma once

// An app-analytics SDK for tests: records every event, user property and switch, in order.
// Scriptable: the dependency check completes only when the test says so (from any thread it
// likes), with the status it names; every call can be made to throw, as a broken SDK does.

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/IAppAnalyticsSdk.h"

class FakeAppAnalyticsSdk : public IAppAnalyticsSdk {
public:
    struct LoggedEvent {
        std::string m_strName;
        std::vector<Parameter> m_parameters;
    };

    // --- Scripting -----------------------------------------------------------------------------
    // Calls the continuation of the pending dependency check with `status`, on the calling thread.
    // Returns false when no check is pending.
    bool CompleteDependencyCheck(DependencyStatus status);
    bool IsDependencyCheckPending() const;
    // Every later event and user-property call throws std::runtime_error(message) until
    // StopThrowing; each such call is counted in m_nThrownCalls.
    void ThrowOnEveryCall(std::string message) { m_strThrow = std::move(message); }
    void StopThrowing() { m_strThrow.clear(); }

    // --- Reading back --------------------------------------------------------------------------
    std::vector<LoggedEvent> m_events;                                 // in order
    std::vector<std::pair<std::string, std::string>> m_userProperties; // in order
    std::atomic<bool> m_bAnalyticsCollection{true};
    std::atomic<bool> m_bCrashReportCollection{true};
    int m_nDependencyChecks = 0;
    int m_nThrownCalls = 0;

    // --- IAppAnalyticsSdk ----------------------------------------------------------------------
    void CheckDependenciesAsync(DependencyCallback onChecked) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_bAnalyticsCollection = enabled; }
    void SetCrashReportCollectionEnabled(bool enabled) override { m_bCrashReportCollection = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    void ThrowIfScripted();

    mutable std::mutex m_mutex;        // guards the pending continuation
    DependencyCallback m_pendingCheck; // guarded by m_mutex
    std::string m_strThrow;
};
