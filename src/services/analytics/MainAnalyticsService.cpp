/*
 * Stamps analytics events and passes them to the back ends in the list. A static call finds the
 * current world's front object through Target and then calls the matching member. Event and level
 * members meet in FanOut, which builds the stamped parameters with GetEventParameters and runs
 * each back end inside the file-local Guarded; user properties take a shorter path without stamps.
 * The front object is found through a shared cell per world, which Register points at the newest
 * instance and the destructor clears.
 */
#include "services/analytics/MainAnalyticsService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/core.h>

#include "core/GameInfo.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "services/analytics/Event.h"
#include "services/analytics/EventParameter.h"

namespace {

// Each world's front object (not owned), in a cell made on first use and held by the world.
const engine::WorldLocal<std::shared_ptr<MainAnalyticsService*>> m_instance;

std::chrono::system_clock::time_point NowUtc()
{
    if (const engine::World* world = engine::World::Current()) return world->GetTime().NowUtc();
    return std::chrono::system_clock::now();
}

// Runs one back end's call; an exception is logged with the back end's name and goes no further.
template <class Call> void Guarded(IAnalyticsService& service, const std::string& what, Call&& call)
{
    // No failure is remembered here: a back end that throws is called again for the next report.
    // typeid on the reference gives the object's dynamic type, so the log names the concrete back
    // end and not the interface.
    try {
        call(service);
    } catch (const std::exception& e) {
        engine::Log::Error("[Analytics] " + engine::DemangledTypeName(typeid(service)) + " failed on " +
                           engine::LogText::Escape(what) + ": " + engine::LogText::Escape(e.what()));
    } catch (...) {
        engine::Log::Error("[Analytics] " + engine::DemangledTypeName(typeid(service)) + " failed on " +
                           engine::LogText::Escape(what) + " with an unknown exception");
    }
}

} // namespace

MainAnalyticsService::MainAnalyticsService(engine::World& world, ServiceList serviceList)
    : m_serviceList(std::move(serviceList))
{
    // Null entries must go before the first report, because the fan-out loops dereference each
    // entry without a test. AddService refuses null to keep the same rule.
    std::erase(m_serviceList, nullptr);
    // Registers in the world passed in, which need not be the current one.
    Register(m_instance.In(world));
}

MainAnalyticsService::MainAnalyticsService(ServiceList serviceList) : m_serviceList(std::move(serviceList))
{
    std::erase(m_serviceList, nullptr);
    Register(m_instance.Get());
}

// Clears the cell only while it still names this object. If A and then B are built for one world,
// destroying A leaves B in place; destroying B leaves the world with no front object, even if A
// still lives.
MainAnalyticsService::~MainAnalyticsService()
{
    // The cell is gone with its world when the world went first.
    if (const auto cell = m_registeredIn.lock(); cell && *cell == this) *cell = nullptr;
}

// Takes the world's slot by reference, so a cell made here stays with the world and later
// instances reuse it. This object keeps only a weak link to it.
void MainAnalyticsService::Register(std::shared_ptr<MainAnalyticsService*>& cell)
{
    if (!cell) cell = std::make_shared<MainAnalyticsService*>(nullptr);
    *cell = this;
    m_registeredIn = cell;
}

MainAnalyticsService* MainAnalyticsService::GetInstance(engine::World& world)
{
    const auto& cell = m_instance.In(world);
    // Two cases give null: no cell was ever made for this world, or the cell is there but its
    // front object has been destroyed.
    return cell ? *cell : nullptr;
}

MainAnalyticsService* MainAnalyticsService::GetInstance()
{
    const auto& cell = m_instance.Get();
    return cell ? *cell : nullptr;
}

void MainAnalyticsService::AddService(std::shared_ptr<IAnalyticsService> service)
{
    if (!service) return;
    // Compares pointers, not types, so two separate objects of the same class are both accepted.
    if (std::find(m_serviceList.begin(), m_serviceList.end(), service) != m_serviceList.end()) return;
    m_serviceList.push_back(std::move(service));
}

void MainAnalyticsService::ReportEvent(const std::string& strName)
{
    // An empty list still produces an event with the date and version stamps.
    FanOut(strName, {});
}

void MainAnalyticsService::ReportEvent(const std::string& strName, const std::string& strParameterName,
                                       const AnalyticsValue& value)
{
    const std::vector<AnalyticsParameter> parameters{AnalyticsParameter(strParameterName, value)};
    ReportEvent(strName, parameters);
}

void MainAnalyticsService::ReportEvent(const std::string& strName,
                                       const std::vector<AnalyticsParameter>& parameters)
{
    FanOut(strName, parameters);
}

void MainAnalyticsService::SetUserProperty(const std::string& strName, const std::string& value)
{
    const ServiceList services = m_serviceList; // a back end adding another mid-way changes nothing here
    for (const auto& service : services)
        Guarded(*service, "user property \"" + strName + "\"",
                [&](IAnalyticsService& s) { s.SetUserProperty(strName, value); });
}

void MainAnalyticsService::ReportLevelStarted(int nLvl)
{
    engine::Log::Info("LEVEL STARTED " + std::to_string(nLvl));
    const AnalyticsParameter level(EventParameter::LEVEL, nLvl);
    // The span points at the local `level`, which is enough because FanOut finishes with it before
    // returning.
    FanOut(Event::LEVEL_START, std::span(&level, 1));
}

void MainAnalyticsService::ReportLevelEnded(int nLvl)
{
    const AnalyticsParameter level(EventParameter::LEVEL, nLvl);
    FanOut(Event::LEVEL_END, std::span(&level, 1));
}

void MainAnalyticsService::FanOut(const std::string& strName, std::span<const AnalyticsParameter> parameters)
{
    // Iterates over a copy, so a back end that calls AddService during the loop cannot invalidate
    // the iteration. The newcomer gets its first event with the next report, and the copied shared
    // pointers keep the listed back ends alive until the loop ends.
    const ServiceList services = m_serviceList;
    // Stamped once, so every back end sees the same date even across midnight, and a repeated name
    // is reported once; each back end still gets its own copy to keep or change.
    const std::vector<AnalyticsParameter> stamped = GetEventParameters(parameters);
    for (const auto& service : services) {
        const std::vector<AnalyticsParameter> own = stamped;
        Guarded(*service, "event \"" + strName + "\"",
                [&](IAnalyticsService& s) { s.ReportEvent(strName, own); });
    }
}

std::vector<AnalyticsParameter>
MainAnalyticsService::GetEventParameters(std::span<const AnalyticsParameter> parameters)
{
    std::vector<AnalyticsParameter> stamped;
    stamped.reserve(parameters.size() + 2);
    stamped.emplace_back(EventParameter::DATE, FormatDate(NowUtc()));
    stamped.emplace_back(EventParameter::VERSION, std::string(GameInfo::Version()));
    // The first use of a name wins. Given level 3, level 4 and a caller's own "date", the result
    // is the stamped date, the version and level 3, with two warnings. The stamps go in first so
    // that a caller cannot replace them.
    for (const AnalyticsParameter& parameter : parameters) {
        const bool bTaken =
            std::any_of(stamped.begin(), stamped.end(), [&](const AnalyticsParameter& earlier) {
                return earlier.m_strName == parameter.m_strName;
            });
        if (bTaken) {
            engine::Log::Warning("[Analytics] parameter \"" + engine::LogText::Escape(parameter.m_strName) +
                                 "\" is already in the event; the later value is left out");
            continue;
        }
        stamped.push_back(parameter);
    }
    return stamped;
}

std::string MainAnalyticsService::FormatDate(std::chrono::system_clock::time_point utc)
{
    // floor rounds down to the start of the UTC day, also for times before 1970, where truncation
    // would give the following day. 5 March 2024, 23:59 UTC, becomes "05/03/2024".
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(utc)};
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(day.day()),
                       static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
}

// Callers pass the raw name inside their text; it is escaped here, once, and only when it is
// logged. The lookup is repeated for each static call, so the same call made under another world
// reaches that world's front object.
MainAnalyticsService* MainAnalyticsService::Target(const std::string& what)
{
    MainAnalyticsService* front = GetInstance();
    if (!front)
        engine::Log::Error("[Analytics] no MainAnalyticsService exists yet; " +
                           engine::LogText::Escape(what) + " is dropped");
    return front;
}

void MainAnalyticsService::StaticReportEvent(const std::string& strName)
{
    if (MainAnalyticsService* front = Target("event \"" + strName + "\"")) front->ReportEvent(strName);
}

void MainAnalyticsService::StaticReportEvent(const std::string& strName, const std::string& strParameterName,
                                             const AnalyticsValue& value)
{
    if (MainAnalyticsService* front = Target("event \"" + strName + "\""))
        front->ReportEvent(strName, strParameterName, value);
}

void MainAnalyticsService::StaticReportEvent(const std::string& strName,
                                             const std::vector<AnalyticsParameter>& parameters)
{
    if (MainAnalyticsService* front = Target("event \"" + strName + "\""))
        front->ReportEvent(strName, parameters);
}

void MainAnalyticsService::StaticReportLevelStarted(int value)
{
    if (MainAnalyticsService* front = Target("level start " + std::to_string(value)))
        front->ReportLevelStarted(value);
}

void MainAnalyticsService::StaticReportLevelEnded(int value)
{
    if (MainAnalyticsService* front = Target("level end " + std::to_string(value)))
        front->ReportLevelEnded(value);
}

void MainAnalyticsService::StaticSetUserProperty(const std::string& strName, const std::string& value)
{
    if (MainAnalyticsService* front = Target("user property \"" + strName + "\""))
        front->SetUserProperty(strName, value);
}

void MainAnalyticsService::StaticAddService(std::shared_ptr<IAnalyticsService> service)
{
    // A back end offered before the front object exists is not queued for later, so the front
    // object has to be constructed first.
    if (MainAnalyticsService* front = Target("a new back end")) front->AddService(std::move(service));
}
