#pragma once

// The single entry point of the game's analytics. Code anywhere calls its static operations with an
// event name (and parameters); it stamps each event with the UTC date and the game's version and
// hands it to every registered back end, in list order.
//
// The most recently constructed front object is the one the static operations use; it is owned by
// whoever made it (the flow controller) and forgotten when destroyed. A static call while there is
// none is logged and does nothing. A back end that throws is logged and skipped: the others still
// get the event, and the caller never sees the exception. Main thread only.

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "services/analytics/IAnalyticsService.h"

class MainAnalyticsService : public IAnalyticsService {
public:
    using ServiceList = std::vector<std::shared_ptr<IAnalyticsService>>;

    // Keeps the list (empty entries are dropped) and becomes the instance the statics use.
    explicit MainAnalyticsService(ServiceList serviceList);
    ~MainAnalyticsService() override;
    MainAnalyticsService(const MainAnalyticsService&) = delete;
    MainAnalyticsService& operator=(const MainAnalyticsService&) = delete;

    // Appends the back end unless the list already holds it (or it is empty).
    void AddService(std::shared_ptr<IAnalyticsService> service);
    const ServiceList& GetServices() const { return m_serviceList; }

    // --- IAnalyticsService ---------------------------------------------------------------------
    void ReportEvent(const std::string& strName) override;
    void ReportEvent(const std::string& strName, const std::string& strParameterName,
                     const AnalyticsValue& value) override;
    void ReportEvent(const std::string& strName, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& strName, const std::string& value) override;
    // Logs "LEVEL STARTED <n>" and reports the SDK's level-start event with its level parameter.
    // Back ends get it as a named event, never through their own ReportLevelStarted.
    void ReportLevelStarted(int nLvl) override;
    void ReportLevelEnded(int nLvl) override;

    // A new array: "date" (today, UTC, "dd/MM/yyyy"), "version" (the game's version text), then
    // `parameters` in their order. A parameter whose name is already in the array (a stamp's, or an
    // earlier one's) is left out with a warning, so every back end gets unique names. The date comes
    // from the current world's clock (engine::Time::NowUtc), or the system clock without a world.
    static std::vector<AnalyticsParameter>
    GetEventParameters(std::span<const AnalyticsParameter> parameters = {});
    // "dd/MM/yyyy" of the UTC day `utc` falls in: day and month zero-padded, four-digit year.
    static std::string FormatDate(std::chrono::system_clock::time_point utc);

    // --- What the rest of the game calls -------------------------------------------------------
    static MainAnalyticsService* GetInstance() { return m_instance; }
    static void StaticReportEvent(const std::string& strName);
    static void StaticReportEvent(const std::string& strName, const std::string& strParameterName,
                                  const AnalyticsValue& value);
    static void StaticReportEvent(const std::string& strName,
                                  const std::vector<AnalyticsParameter>& parameters);
    static void StaticReportLevelStarted(int value);
    static void StaticReportLevelEnded(int value);
    static void StaticSetUserProperty(const std::string& strName, const std::string& value);
    static void StaticAddService(std::shared_ptr<IAnalyticsService> service);

private:
    // Reports `strName` with `parameters` (stamped afresh for each back end) to every back end.
    void FanOut(const std::string& strName, std::span<const AnalyticsParameter> parameters);
    // Null, with a log line naming what was dropped, when no front object exists.
    static MainAnalyticsService* Target(const std::string& what);

    static inline MainAnalyticsService* m_instance = nullptr; // not owned
    ServiceList m_serviceList;
};
