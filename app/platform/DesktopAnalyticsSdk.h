#pragma once

// The app-analytics SDK on a desktop computer: every event and user property is appended as a JSON
// line (see DesktopAnalyticsFile) to "analytics_events.jsonl" in the data folder, so a person or a
// script can see exactly what the game reports:
//     {"event":"appStart","parameters":{"date":"05/03/2021","version":"0.1.0"}}
//     {"userProperty":"UASource","value":"newsletter"}
// The dependency check runs on a worker thread and calls back from there, as on a phone: the SDK is
// available when the file can be opened for appending. While collection is switched off, events and
// user properties are dropped. A write that fails throws std::runtime_error, as a broken SDK does.

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/DesktopAnalyticsFile.h"
#include "app/platform/DesktopAnalyticsWorker.h"
#include "platform/IAppAnalyticsSdk.h"

class DesktopAnalyticsSdk : public IAppAnalyticsSdk {
public:
    static constexpr const char* c_strFileName = "analytics_events.jsonl";

    // `dataFolder`: the app's data folder; it must exist for the SDK to be available.
    explicit DesktopAnalyticsSdk(const std::filesystem::path& dataFolder);

    const std::filesystem::path& GetFilePath() const { return m_file.GetPath(); }
    bool IsAnalyticsCollectionEnabled() const { return m_bAnalyticsCollection.load(); }
    bool IsCrashReportCollectionEnabled() const { return m_bCrashReportCollection.load(); }
    // Blocks until the dependency check has called back (tests, shutdown).
    void WaitUntilIdle() { m_worker.WaitUntilIdle(); }

    // --- IAppAnalyticsSdk ----------------------------------------------------------------------
    void CheckDependenciesAsync(DependencyCallback onChecked) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_bAnalyticsCollection = enabled; }
    void SetCrashReportCollectionEnabled(bool enabled) override { m_bCrashReportCollection = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    DesktopAnalyticsFile m_file;
    std::atomic<bool> m_bAnalyticsCollection{true};
    std::atomic<bool> m_bCrashReportCollection{
        true};                       // nothing crashes into a report here; kept for the switch
    DesktopAnalyticsWorker m_worker; // last: joined before the rest goes
};
