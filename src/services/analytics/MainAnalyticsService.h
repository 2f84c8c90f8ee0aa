#pragma once

// The single entry point of the game's analytics. Code anywhere calls its static operations with an
// event name (and parameters); it stamps each event with the UTC date and the game's version and
// hands it to every registered back end, in list order.
//
// Each world has its own front object: the most recently constructed one for that world is the one
// the static operations use while that world is current (engine::Runtime::Step makes the world it
// steps current). It is owned by whoever made it (the flow controller) and forgotten when destroyed;
// it may outlive its world. A static call while the current world has none is logged and does
// nothing. A back end that throws is logged and skipped: the others still get the event, and the
// caller never sees the exception. Main thread only.

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "services/analytics/IAnalyticsService.h"

namespace engine {
class World;
} // namespace engine

class MainAnalyticsService : public IAnalyticsService {
public:
    using ServiceList = std::vector<std::shared_ptr<IAnalyticsService>>;

    // Keeps the list (empty entries are dropped) and becomes the instance the statics use in
    // `world`, or in the current world (with no world alive, for code that runs without one).
    MainAnalyticsService(engine::World& world, ServiceList serviceList);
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
    // The front object of `world`, or of the current world; null when it has none.
    static MainAnalyticsService* GetInstance(engine::World& world);
    static MainAnalyticsService* GetInstance();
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

    // Becomes the front object named in `cell` (a world's; see m_instance in the source).
    void Register(std::shared_ptr<MainAnalyticsService*>& cell);

    // The cell of the world that names this one, while it does. The world owns the cell, so a
    // front object outliving its world finds it gone instead of dangling.
    std::weak_ptr<MainAnalyticsService*> m_registeredIn;
    ServiceList m_serviceList;
};
