/*
 * Checks how game events travel from the static calls or the front object to the analytics back
 * ends, and what happens on the way when something is missing or throws. The front object stamps
 * each event with date and version, drops parameters whose names repeat, and hands the result to
 * its back ends in order; these write into recording fakes, which the tests read. Two pieces of
 * state outlive a single object: the front object that static calls find, which belongs to a
 * world, and the failure flag of the SDK's back end, which all its instances share. The fixture
 * therefore clears that flag around each test, and tests that depend on which front object is
 * current control its lifetime by scope.
 */
#include "services/analytics/MainAnalyticsService.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "services/analytics/EngineAnalyticsService.h"
#include "services/analytics/Event.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/EventParameter.h"
#include "services/analytics/UserProperty.h"
#include "support/fake/FakeAppAnalyticsSdk.h"
#include "support/fake/FakeEngineAnalytics.h"

namespace {

using namespace std::chrono;
using SdkValue = std::variant<std::string, std::int64_t, double>;

// Builds a UTC time to the minute. Noon is the default, so a test that cares about the edges of a
// day has to name the hour itself.
sys_seconds Utc(int year, unsigned month, unsigned day, int hour = 12, int minute = 0)
{
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
}

// Both back ends over recording fakes, a world whose clock reads 5 March 2021, 23:59 UTC (a local
// date would already be the 6th east of Greenwich), and a clean error flag.
class Analytics : public ::testing::Test {
protected:
    // The failure flag is static, so a test that makes the SDK's back end fail would silence it in
    // the tests that follow. Clearing it here covers whatever ran before; clearing it again in
    // TearDown covers tests that don't use this fixture.
    void SetUp() override
    {
        EventAnalyticsService::ClearErrorForNewRun();
        runtime.GetWorld().GetTime().SetWallClock(
            [] { return system_clock::time_point(Utc(2021, 3, 5, 23, 59)); });
    }
    void TearDown() override { EventAnalyticsService::ClearErrorForNewRun(); }

    // Each call makes a new back end, but all of them write into the one engine fake of the
    // fixture. They hold it by plain pointer, so the fake has to outlive them; front objects made
    // as locals in a test body are gone before the fixture's members.
    std::shared_ptr<IAnalyticsService> EngineBackEnd()
    {
        return std::make_shared<EngineAnalyticsService>(&engineSdk);
    }
    std::shared_ptr<IAnalyticsService> EventBackEnd()
    {
        return std::make_shared<EventAnalyticsService>(&appSdk);
    }

    // Keeps the names in the order they were sent and drops the values, so one comparison checks
    // which parameters arrived and that the stamps come first. The overload below does the same
    // for the SDK's parameters, which are structs and not pairs.
    static std::vector<std::string> Names(const IEngineAnalytics::Parameters& parameters)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : parameters)
            names.push_back(name);
        return names;
    }
    static std::vector<std::string> Names(const std::vector<IAppAnalyticsSdk::Parameter>& parameters)
    {
        std::vector<std::string> names;
        for (const auto& parameter : parameters)
            names.push_back(parameter.m_strName);
        return names;
    }

    engine::Runtime runtime;
    FakeEngineAnalytics engineSdk;
    FakeAppAnalyticsSdk appSdk;
};

} // namespace

// The start-up order: the front object starts with the engine back end alone and reports
// "appStart"; the SDK's readiness arrives later on another thread as a flag, and the next frame's
// step adds the SDK's back end. Every later event reaches both, stamped first.
TEST_F(Analytics, AppStartReachesOnlyTheEngineAndLaterEventsReachBothStampedFirst)
{
    // Constructing the front object is enough to make it the one that static calls find; nothing
    // has to be registered.
    MainAnalyticsService front({EngineBackEnd()});
    MainAnalyticsService::StaticReportEvent(Event::APP_START);

    // Atomic because the callback runs on the SDK's thread while the test reads the flag on its
    // own. The callback only sets the flag and leaves the front object alone, so the list of back
    // ends changes on the game's thread.
    std::atomic<bool> bReady{false};
    appSdk.CheckDependenciesAsync([&](IAppAnalyticsSdk::DependencyStatus status) {
        bReady = status == IAppAnalyticsSdk::DependencyStatus::Available;
    });
    std::thread sdkThread(
        [&] { appSdk.CompleteDependencyCheck(IAppAnalyticsSdk::DependencyStatus::Available); });
    // Joining before the next event fixes the order: the SDK is ready by then, yet the event still
    // goes to the engine alone, because readiness by itself adds no back end.
    sdkThread.join();
    MainAnalyticsService::StaticReportEvent(Event::SHARE_CLICKED); // before the frame picks the flag up

    ASSERT_TRUE(bReady.load());
    MainAnalyticsService::StaticAddService(EventBackEnd()); // the per-frame readiness step

    MainAnalyticsService::StaticReportEvent(Event::GAMEPLAY_FINISHED,
                                            {AnalyticsParameter(EventParameter::LEVEL_PLAYTIME, 12.5f),
                                             AnalyticsParameter(EventParameter::CURRENT_LEVEL_ID, 3)});
    MainAnalyticsService::StaticReportLevelEnded(3);

    // All four events, including the two sent before the SDK's back end joined.
    ASSERT_EQ(engineSdk.m_events.size(), 4u);
    EXPECT_EQ(engineSdk.m_events[0].m_strName, "appStart");
    EXPECT_EQ(engineSdk.m_events[1].m_strName, "shareClicked");
    EXPECT_EQ(engineSdk.m_events[2].m_strName, "gameplayFinished");
    EXPECT_EQ(engineSdk.m_events[3].m_strName, IAppAnalyticsSdk::EVENT_LEVEL_END);
    // The stamps are checked by position, not looked up by name, so a stamp placed after the
    // caller's parameters would fail here.
    for (const auto& event : engineSdk.m_events) {
        ASSERT_GE(event.m_parameters.size(), 2u) << event.m_strName;
        EXPECT_EQ(event.m_parameters[0],
                  (std::pair<std::string, AnalyticsValue>{"date", std::string("05/03/2021")}));
        EXPECT_EQ(event.m_parameters[1],
                  (std::pair<std::string, AnalyticsValue>{"version", std::string(GameInfo::Version())}));
    }
    EXPECT_EQ(Names(engineSdk.m_events[2].m_parameters),
              (std::vector<std::string>{"date", "version", "levelPlaytime", "currentLevelID"}));
    // The engine's fake receives the value with its own type, still a float; the widening to
    // double checked further down belongs to the SDK's back end alone.
    EXPECT_EQ(engineSdk.m_events[2].m_parameters[2].second, AnalyticsValue(12.5f));

    ASSERT_EQ(appSdk.m_events.size(), 2u) << "appStart and shareClicked came before the SDK was ready";
    EXPECT_EQ(appSdk.m_events[0].m_strName, "gameplayFinished");
    EXPECT_EQ(appSdk.m_events[1].m_strName, IAppAnalyticsSdk::EVENT_LEVEL_END);
    const auto& finished = appSdk.m_events[0].m_parameters;
    EXPECT_EQ(Names(finished),
              (std::vector<std::string>{"date", "version", "levelPlaytime", "currentLevelID"}));
    EXPECT_EQ(finished[0].m_value, SdkValue(std::string("05/03/2021")));
    EXPECT_EQ(finished[1].m_value, SdkValue(std::string(GameInfo::Version())));
    EXPECT_EQ(finished[2].m_value, SdkValue(12.5)) << "a float reaches the SDK as a double";
    EXPECT_EQ(finished[3].m_value, SdkValue(std::int64_t{3})) << "an integer reaches the SDK as 64 bits";
    EXPECT_EQ(Names(appSdk.m_events[1].m_parameters), (std::vector<std::string>{"date", "version", "level"}));
    EXPECT_EQ(appSdk.m_events[1].m_parameters[2].m_value, SdkValue(std::int64_t{3}));
}

// Back ends are served in list order, each event to all of them before the next event.
TEST_F(Analytics, BackEndsGetEachEventInListOrder)
{
    // Writes one line for each call it receives. The overloads with parameters fall back to the
    // plain one, so a line shows the name and not which overload was used, while its own level
    // calls write a different text that would show up if the front object ever used them.
    struct Journal : IAnalyticsService {
        Journal(std::string tag, std::vector<std::string>& lines) : m_tag(std::move(tag)), m_lines(lines) {}
        void ReportEvent(const std::string& name) override { m_lines.push_back(m_tag + " " + name); }
        void ReportEvent(const std::string& name, const std::string&, const AnalyticsValue&) override
        {
            ReportEvent(name);
        }
        void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override
        {
            ReportEvent(name);
        }
        void SetUserProperty(const std::string& name, const std::string&) override { ReportEvent(name); }
        void ReportLevelStarted(int) override { m_lines.push_back(m_tag + " own level start"); }
        void ReportLevelEnded(int) override { m_lines.push_back(m_tag + " own level end"); }
        std::string m_tag;
        // A reference, so both journals write into one list and the order between back ends can be
        // seen. The list is declared before the front object and so outlives the journals.
        std::vector<std::string>& m_lines;
    };
    std::vector<std::string> lines;
    MainAnalyticsService front({std::make_shared<Journal>("engine", lines)});
    front.AddService(std::make_shared<Journal>("event", lines));

    // Three kinds of report for two back ends make six lines. Had the front object served one back
    // end completely before the other, the "engine" lines would come first as a block instead of
    // alternating.
    front.ReportEvent("a");
    front.ReportLevelStarted(4);
    front.SetUserProperty(UserProperty::UA_SOURCE, "newsletter");

    EXPECT_EQ(lines, (std::vector<std::string>{"engine a", "event a", "engine level_start",
                                               "event level_start", "engine UASource", "event UASource"}))
        << "level events reach the back ends as named events, never through their own level calls";
}

TEST_F(Analytics, AddingABackEndTwiceChangesNothing)
{
    const auto engineBackEnd = EngineBackEnd();
    MainAnalyticsService front({engineBackEnd});
    // The same pointer again, then null: both are ignored, so the list keeps one entry. A second
    // entry for the same back end would have sent each event twice.
    front.AddService(engineBackEnd);
    front.AddService(nullptr);
    ASSERT_EQ(front.GetServices().size(), 1u);

    front.ReportEvent(Event::RATE_MESSAGE_SHOWN);
    EXPECT_EQ(engineSdk.m_events.size(), 1u);
}

TEST(AnalyticsDate, IsDayFirstZeroPaddedInUtc)
{
    // The rows cover the first and last minute of a day, the turn of a year, a leap day and
    // numbers that need a leading zero. 10 November 2024 tells the order apart, since a
    // month-first format would give 11/10/2024.
    struct Case {
        sys_seconds utc;
        const char* text;
    };
    // The first entry has to spell out the type: braces alone give the range loop nothing to
    // deduce an element type from, and the other entries then follow it.
    for (const auto& [utc, text] : {Case{Utc(2021, 3, 5), "05/03/2021"},
                                    {Utc(2021, 3, 5, 0, 0), "05/03/2021"},
                                    {Utc(2021, 3, 5, 23, 59), "05/03/2021"},
                                    {Utc(1999, 12, 31), "31/12/1999"},
                                    {Utc(2000, 2, 29), "29/02/2000"},
                                    {Utc(2024, 11, 10), "10/11/2024"},
                                    {Utc(2021, 1, 1, 0, 0), "01/01/2021"}})
        EXPECT_EQ(MainAnalyticsService::FormatDate(system_clock::time_point(utc)), text);
}

// A caller's parameter that repeats a stamp's name or an earlier one's is left out (with a
// warning), never an exception: the engine's dictionary would otherwise refuse the event.
TEST_F(Analytics, ARepeatedOrStampNamedParameterIsLeftOutWithoutThrowing)
{
    // What the caller passes in, and the names that must arrive, stamps included.
    struct Case {
        std::vector<AnalyticsParameter> given;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {{{"date", std::string("yesterday")}}, {"date", "version"}},
        {{{"version", 2}, {"p1", 1}}, {"date", "version", "p1"}},
        {{{"p1", 1}, {"p2", 2}, {"p1", 3}}, {"date", "version", "p1", "p2"}},
        {{{"p1", 1}, {"p2", 2}}, {"date", "version", "p1", "p2"}},
    };
    MainAnalyticsService front({EngineBackEnd(), EventBackEnd()});
    for (const Case& c : cases) {
        engineSdk.m_events.clear();
        appSdk.m_events.clear();
        // A new capture for each row, so the warnings of one row don't count towards the next.
        engine::LogCapture capture;
        EXPECT_NO_THROW(front.ReportEvent("e", c.given));
        ASSERT_EQ(engineSdk.m_events.size(), 1u);
        ASSERT_EQ(appSdk.m_events.size(), 1u);
        EXPECT_EQ(Names(engineSdk.m_events[0].m_parameters), c.sent);
        EXPECT_EQ(Names(appSdk.m_events[0].m_parameters), c.sent);
        // Two stamps are added to what was given, and whatever is missing from the sent list was
        // dropped with one warning each. The second row gives 2 + 2 - 3 = 1 warning, for
        // "version"; the last row gives 2 + 2 - 4 = 0.
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), c.given.size() + 2 - c.sent.size())
            << capture.Dump();
    }
    EXPECT_EQ(std::get<std::string>(engineSdk.m_events[0].m_parameters[0].second), "05/03/2021");
    // Leaving out a repeated name is ordinary handling and must not count as a failure of the
    // SDK's back end, which would silence it.
    EXPECT_FALSE(EventAnalyticsService::HasFailed());
}

// The dictionary is the engine back end's own defence, behind the filter of the front object. Here
// it is used directly, so repeated names do reach it; it logs them as errors, where the front
// object logs warnings.
TEST(EngineAnalyticsDictionary, ARepeatedNameKeepsTheFirstValueAndIsLogged)
{
    engine::LogCapture capture;
    EngineAnalyticsService::EngineAnalyticsDictionary dictionary;
    dictionary.AddParameter("a", 1).AddParameter("b", 2).AddParameter("a", 3);
    // User properties share the names of the parameters already added: "b" is taken and keeps its
    // 2, "c" is new. Together with the second "a" that makes three entries and two errors.
    dictionary.AddUserProperties({{"b", "x"}, {"c", "y"}});

    ASSERT_EQ(dictionary.GetEntries().size(), 3u);
    EXPECT_EQ(*dictionary.Find("a"), AnalyticsValue(1));
    EXPECT_EQ(*dictionary.Find("b"), AnalyticsValue(2));
    EXPECT_EQ(*dictionary.Find("c"), AnalyticsValue(std::string("y")));
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Dump();

    FakeEngineAnalytics engineSdk;
    EngineAnalyticsService backEnd(&engineSdk);
    // Calling the back end without a front object means no stamps and no filtering, so both "date"
    // entries arrive and the dictionary keeps the first.
    EXPECT_NO_THROW(backEnd.ReportEvent("e", {{"date", 1}, {"date", 2}}));
    ASSERT_EQ(engineSdk.m_events.size(), 1u);
    EXPECT_EQ(engineSdk.m_events[0].m_parameters.size(), 1u);
}

// The engine back end has no guard and comes first: when it throws, the front object logs it and
// the SDK's back end still gets the event; the caller never sees the exception. A table of every
// kind of report.
TEST_F(Analytics, AThrowingEngineBackEndNeitherLosesTheEventNorReachesTheCaller)
{
    // The report is a plain function pointer, which a lambda converts to only if it captures
    // nothing. The rows therefore go through the static calls and find the front object made below
    // as the current one.
    struct Case {
        const char* what;
        void (*report)();
        std::size_t sdkEvents;
        std::size_t sdkProperties;
    };
    const Case cases[] = {
        {"event", [] { MainAnalyticsService::StaticReportEvent("a"); }, 1, 0},
        {"event with one parameter", [] { MainAnalyticsService::StaticReportEvent("a", "p", 1); }, 1, 0},
        {"event with parameters",
         [] {
             MainAnalyticsService::StaticReportEvent("a", {{"p", 1}, {"q", 2.5f}});
         },
         1, 0},
        {"level start", [] { MainAnalyticsService::StaticReportLevelStarted(2); }, 1, 0},
        {"level end", [] { MainAnalyticsService::StaticReportLevelEnded(2); }, 1, 0},
        {"user property", [] { MainAnalyticsService::StaticSetUserProperty("UASource", "x"); }, 0, 1},
    };
    // The engine's back end stands first in the list, so its exception comes before the SDK's back
    // end has had its turn; an exception that ended the loop would lose the event there.
    MainAnalyticsService front({EngineBackEnd(), EventBackEnd()});
    engineSdk.ThrowOnEveryCall("engine analytics unreachable");
    for (const Case& c : cases) {
        appSdk.m_events.clear();
        appSdk.m_userProperties.clear();
        engine::LogCapture capture;
        EXPECT_NO_THROW(c.report()) << c.what;
        EXPECT_EQ(appSdk.m_events.size(), c.sdkEvents) << c.what;
        EXPECT_EQ(appSdk.m_userProperties.size(), c.sdkProperties) << c.what;
        // A user property sends no event, so the row that sets one has no log line about a failed
        // event to look for.
        if (c.sdkEvents > 0) {
            EXPECT_EQ(capture.ErrorCount(), 1u) << c.what << "\n" << capture.Dump();
            EXPECT_TRUE(capture.Contains("EngineAnalyticsService failed on event")) << capture.Dump();
            EXPECT_TRUE(capture.Contains("engine analytics unreachable")) << capture.Dump();
        }
    }
    // Each failure came from the engine's side, so the SDK's back end must not have been marked as
    // failed.
    EXPECT_FALSE(EventAnalyticsService::HasFailed());
}

// The SDK's back end logs its first exception and stays silent for the rest of the run, for every
// instance; the engine back end is unaffected.
TEST_F(Analytics, TheSdkBackEndFallsSilentAfterItsFirstException)
{
    MainAnalyticsService front({EngineBackEnd(), EventBackEnd()});
    // From here on every call into the SDK's fake throws. The first event uses up the one
    // exception that is allowed, and the calls after it should stop at the flag before they reach
    // the SDK.
    appSdk.ThrowOnEveryCall("sdk broken");
    engine::LogCapture capture;

    front.ReportEvent("a");
    front.SetUserProperty("UASource", "x");
    front.ReportEvent("b", "p", std::string("t"));
    // A separate instance over the same fake, never told of the failure. It stays silent too,
    // because the flag belongs to the class and not to the object.
    EventAnalyticsService another(&appSdk);
    another.ReportLevelStarted(1);

    EXPECT_EQ(appSdk.m_nThrownCalls, 1) << "the SDK is not called again once the back end failed";
    EXPECT_TRUE(EventAnalyticsService::HasFailed());
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "[EventAnalyticsService] LogEvent failed: sdk broken"))
        << capture.Dump();
    // Events "a" and "b" only: the user property is no event, and the second SDK back end has no
    // link to the engine.
    EXPECT_EQ(engineSdk.m_events.size(), 2u);

    // The SDK works again, but the flag is not reset by that. Only ClearErrorForNewRun lifts the
    // silence, which is why the fixture calls it.
    appSdk.StopThrowing();
    front.ReportEvent("c");
    EXPECT_TRUE(appSdk.m_events.empty()) << "silent until the next launch";
}

TEST_F(Analytics, BackEndsWithoutTheirServiceDropEventsWithALogLine)
{
    // Capturing starts before the back ends are made, so a missing service is counted whether it
    // is logged on construction or on the first event.
    engine::LogCapture capture;
    MainAnalyticsService front({std::make_shared<EngineAnalyticsService>(nullptr),
                                std::make_shared<EventAnalyticsService>(nullptr)});
    front.ReportEvent("a");
    front.ReportEvent("b");
    EXPECT_EQ(capture.ErrorCount(), 2u) << "one line for each missing service, not one per event\n"
                                        << capture.Dump();
    // For the SDK's back end a missing service counts as a failure like an exception, which is
    // also what keeps the second event from logging again.
    EXPECT_TRUE(EventAnalyticsService::HasFailed());
}

// Static calls with no front object (before start-up made one, or after it was destroyed) are
// logged and do nothing.
TEST_F(Analytics, StaticCallsWithoutAFrontObjectAreLoggedNoOps)
{
    // Kept outside the inner scope so that the back end survives its front object and can be
    // offered again below, when there is nothing to add it to.
    auto backEnd = EngineBackEnd();
    {
        MainAnalyticsService front({backEnd});
        EXPECT_EQ(MainAnalyticsService::GetInstance(), &front);
    }
    // The destructor takes the front object out of its world, so static calls find null here and
    // not a dangling pointer. The rest of the test relies on that state.
    ASSERT_EQ(MainAnalyticsService::GetInstance(), nullptr);

    engine::LogCapture capture;
    EXPECT_NO_THROW({
        MainAnalyticsService::StaticReportEvent(Event::APP_START);
        MainAnalyticsService::StaticReportEvent("a", "p", 1);
        MainAnalyticsService::StaticReportEvent("a", {{"p", 1}});
        MainAnalyticsService::StaticReportLevelStarted(1);
        MainAnalyticsService::StaticReportLevelEnded(1);
        MainAnalyticsService::StaticSetUserProperty("UASource", "x");
        MainAnalyticsService::StaticAddService(backEnd);
    });
    // Seven calls, one line each. Adding a back end is among them: it is reported and dropped, not
    // kept for a later front object.
    EXPECT_EQ(capture.ErrorCount(), 7u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("no MainAnalyticsService exists yet; event \"appStart\" is dropped"))
        << capture.Dump();
    EXPECT_TRUE(engineSdk.m_events.empty());
}

// The second front object replaces the first for static calls while the first is still alive. Each
// has a fake of its own, so an event sent to both, or to the older one, would be noticed.
TEST_F(Analytics, TheNewestFrontObjectIsTheOneStaticCallsUse)
{
    MainAnalyticsService first({EngineBackEnd()});
    FakeEngineAnalytics otherSdk;
    MainAnalyticsService second({std::make_shared<EngineAnalyticsService>(&otherSdk)});
    MainAnalyticsService::StaticReportEvent("a");
    EXPECT_TRUE(engineSdk.m_events.empty());
    EXPECT_EQ(otherSdk.m_events.size(), 1u);
}

TEST_F(Analytics, LevelStartIsLoggedAndSentAsTheSdksNamedEvent)
{
    MainAnalyticsService front({EngineBackEnd()});
    engine::LogCapture capture;
    MainAnalyticsService::StaticReportLevelStarted(7);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LEVEL STARTED 7")) << capture.Dump();
    // Without clearing, the line of the level start would still be in the capture and the next
    // check would find it.
    capture.Clear();
    MainAnalyticsService::StaticReportLevelEnded(7);
    EXPECT_FALSE(capture.Contains("LEVEL")) << "only the start is logged\n" << capture.Dump();

    ASSERT_EQ(engineSdk.m_events.size(), 2u);
    EXPECT_EQ(engineSdk.m_events[0].m_strName, IAppAnalyticsSdk::EVENT_LEVEL_START);
    EXPECT_EQ(engineSdk.m_events[1].m_strName, IAppAnalyticsSdk::EVENT_LEVEL_END);
    // The level number comes last, after the date and version stamps, and reaches the engine as
    // the integer it was.
    EXPECT_EQ(engineSdk.m_events[0].m_parameters.back(),
              (std::pair<std::string, AnalyticsValue>{IAppAnalyticsSdk::PARAMETER_LEVEL, 7}));
}

// Only text, 32-bit integers and floats are sent to the SDK; anything else is left out, and the
// order of the rest is kept.
TEST(EventAnalyticsParameters, ConvertByKindAndLeaveOutTheRest)
{
    // Seven values of different kinds go in and four come out: the missing value, the bool and the
    // double are left out. Kinds that are dropped stand between kinds that are kept, so a gap or a
    // shift in the order would show.
    const std::vector<AnalyticsParameter> given{{"text", "hello"},  {"missing", std::monostate{}},
                                                {"int", -5},        {"bool", true},
                                                {"float", 0.1f},    {"double", 2.0},
                                                {"max", 2147483647}};
    const auto sent = EventAnalyticsService::GetParametersArray(given);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].m_strName, "text");
    EXPECT_EQ(sent[0].m_value, SdkValue(std::string("hello"))) << "a string literal is text, not a bool";
    EXPECT_EQ(sent[1].m_strName, "int");
    EXPECT_EQ(sent[1].m_value, SdkValue(std::int64_t{-5}));
    EXPECT_EQ(sent[2].m_strName, "float");
    // The expected value is the float widened, not the double 0.1: 0.1f is only near 0.1, and
    // widening keeps that error instead of rounding it away.
    EXPECT_EQ(sent[2].m_value, SdkValue(static_cast<double>(0.1f)));
    // The largest 32-bit integer, to show that the widening to 64 bits keeps the value.
    EXPECT_EQ(sent[3].m_value, SdkValue(std::int64_t{2147483647}));
}

// Used without a front object, the engine's back end adds no stamps, so "p" stands alone and a
// user property that leaked into the event would be seen at once. Its own level calls use names of
// their own, which differ from the named events that the front object sends for levels.
TEST_F(Analytics, TheEngineBackEndKeepsUserPropertiesOutOfItsEvents)
{
    EngineAnalyticsService backEnd(&engineSdk);
    backEnd.SetUserProperty(UserProperty::UA_SOURCE, "first");
    backEnd.SetUserProperty(UserProperty::UA_SOURCE, "second");
    backEnd.ReportEvent("a", "p", 1);
    backEnd.ReportLevelStarted(3);
    backEnd.ReportLevelEnded(3);

    // Setting a property again replaces the value; the properties are kept in the back end and can
    // be read from there.
    EXPECT_EQ(backEnd.GetUserProperties().at("UASource"), "second");
    ASSERT_EQ(engineSdk.m_events.size(), 3u);
    EXPECT_EQ(Names(engineSdk.m_events[0].m_parameters), (std::vector<std::string>{"p"}));
    EXPECT_EQ(engineSdk.m_events[1].m_strName, "LevelStart");
    EXPECT_EQ(engineSdk.m_events[2].m_strName, "LevelComplete");
}

namespace {

// Reports its event every frame through the static call the rest of the game uses.
class Reporter : public engine::Component {
public:
    // Has to be set before the first step, because each frame sends whatever it holds.
    std::string m_strEvent;
    void Update() override { MainAnalyticsService::StaticReportEvent(m_strEvent); }
};

std::vector<std::string> EventNames(const FakeEngineAnalytics& sdk)
{
    std::vector<std::string> names;
    for (const auto& event : sdk.m_events)
        names.push_back(event.m_strName);
    return names;
}

} // namespace

// Two games in one process, stepped in turn: the game code of each world reaches that world's front
// object, never the one made last; and a front object that outlives its world lets go of it
// without touching it.
TEST(AnalyticsWorlds, EachWorldReportsToItsOwnFrontObject)
{
    // The fakes come first so that they outlive the back ends that point to them.
    FakeEngineAnalytics firstSdk;
    FakeEngineAnalytics secondSdk;
    // Held by pointer so that this world can be destroyed in the middle of the test, while its
    // front object lives on to the end of it.
    auto first = std::make_unique<engine::Runtime>();
    engine::Runtime second;
    // The second runtime was made later and is the current world by now, so the first front object
    // has to name its world. The next one names none and lands in the second world.
    MainAnalyticsService firstFront(first->GetWorld(), {std::make_shared<EngineAnalyticsService>(&firstSdk)});
    MainAnalyticsService secondFront({std::make_shared<EngineAnalyticsService>(&secondSdk)}); // current
    first->GetWorld().CreateObject("reporter").AddComponent<Reporter>().m_strEvent = "first";
    second.GetWorld().CreateObject("reporter").AddComponent<Reporter>().m_strEvent = "second";

    // Stepping in turns changes the world whose code is running, frame by frame. A static call
    // that simply took the newest front object would put all six events into the second fake and
    // leave the first one empty.
    for (int i = 0; i < 3; ++i) {
        first->Step();
        second.Step();
    }
    EXPECT_EQ(EventNames(firstSdk), (std::vector<std::string>(3, "first")));
    EXPECT_EQ(EventNames(secondSdk), (std::vector<std::string>(3, "second")));
    EXPECT_EQ(MainAnalyticsService::GetInstance(first->GetWorld()), &firstFront);
    EXPECT_EQ(MainAnalyticsService::GetInstance(second.GetWorld()), &secondFront);

    // The world goes before its front object, whose destructor runs only when the test ends. By
    // then it must no longer reach for the world it belonged to.
    first.reset();
    engine::Runtime third;
    EXPECT_EQ(MainAnalyticsService::GetInstance(), nullptr) << "a new world starts without a front object";
    // Creating the third world changed which one is current but not what the second one holds.
    EXPECT_EQ(MainAnalyticsService::GetInstance(second.GetWorld()), &secondFront);
}
