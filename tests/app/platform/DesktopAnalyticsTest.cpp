#include "app/platform/DesktopAnalyticsEngine.h"
#include "app/platform/DesktopAnalyticsSdk.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameInfo.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/TempFolder.h"
#include "services/analytics/EngineAnalyticsService.h"
#include "services/analytics/Event.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/MainAnalyticsService.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(DesktopAnalyticsSdk, AppendsOneJsonLinePerEventWithTypedParametersInOrder)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsSdk sdk(data.Path());
    sdk.LogEvent("appStart");
    sdk.LogEvent("gameplayFinished", {{"date", std::string("05/03/2021")},
                                      {"levelPlaytime", 12.0},
                                      {"currentLevelID", std::int64_t{3}},
                                      {"big", std::int64_t{5000000000}}});
    sdk.SetUserProperty("UASource", "news \"letter\"");
    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("dropped");
    sdk.SetUserProperty("dropped", "x");

    EXPECT_EQ(
        Lines(data / DesktopAnalyticsSdk::c_strFileName),
        (std::vector<std::string>{
            R"({"event":"appStart","parameters":{}})",
            R"({"event":"gameplayFinished","parameters":{"date":"05/03/2021","levelPlaytime":12.0,"currentLevelID":3,"big":5000000000}})",
            R"({"userProperty":"UASource","value":"news \"letter\""})",
        }))
        << "a whole-number double keeps its fraction, so its kind survives";
}

// The check runs on the SDK's worker thread and calls back from there, as a
// phone's does.
TEST(DesktopAnalyticsSdk, TheDependencyCheckCallsBackFromAnotherThread)
{
    engine::test::TempFolder data("analytics");
    struct Case {
        fs::path folder;
        IAppAnalyticsSdk::DependencyStatus status;
    };
    for (const auto& [folder, status] :
         {Case{data.Path(), IAppAnalyticsSdk::DependencyStatus::Available},
          {data / "missing", IAppAnalyticsSdk::DependencyStatus::UnavailableOther}}) {
        DesktopAnalyticsSdk sdk(folder);
        std::optional<IAppAnalyticsSdk::DependencyStatus> reported;
        std::thread::id callbackThread;
        sdk.CheckDependenciesAsync([&](IAppAnalyticsSdk::DependencyStatus result) {
            reported = result;
            callbackThread = std::this_thread::get_id();
        });
        sdk.WaitUntilIdle();
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, status) << folder;
        EXPECT_NE(callbackThread, std::this_thread::get_id());
    }
}

TEST(DesktopAnalyticsSdk, AFailedWriteThrowsAndTheBackEndFallsSilent)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsSdk sdk(data / "missing");
    EXPECT_THROW(sdk.LogEvent("a"), std::runtime_error);

    EventAnalyticsService::ClearErrorForNewRun();
    EventAnalyticsService backEnd(&sdk);
    engine::LogCapture capture;
    EXPECT_NO_THROW(backEnd.ReportEvent("a"));
    EXPECT_NO_THROW(backEnd.ReportEvent("b"));
    EXPECT_TRUE(EventAnalyticsService::HasFailed());
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("missing")) << "the line names the file\n" << capture.Dump();
    EventAnalyticsService::ClearErrorForNewRun();
}

TEST(DesktopAnalyticsEngine, WritesCustomAndLevelEventsWithTheirKinds)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsEngine analytics(data.Path());
    analytics.CustomEvent("e", {{"text", std::string("t")},
                                {"int", -4},
                                {"float", 0.1f},
                                {"whole", 2.0f},
                                {"bool", true},
                                {"missing", std::monostate{}}});
    analytics.LevelStart(3);
    analytics.LevelComplete(3);

    EXPECT_EQ(
        Lines(data / DesktopAnalyticsEngine::c_strFileName),
        (std::vector<std::string>{
            R"({"event":"e","parameters":{"text":"t","int":-4,"float":0.1,"whole":2.0,"bool":true,"missing":null}})",
            R"({"event":"levelStart","parameters":{"level":3}})",
            R"({"event":"levelComplete","parameters":{"level":3}})",
        }));

    DesktopAnalyticsEngine gone(data / "missing");
    EXPECT_THROW(gone.CustomEvent("e", {}), std::runtime_error);
}

// The whole path on a desktop: "appStart" lands only in the engine's file; once
// the SDK's check has come back and its back end is added, the next events land
// in both files, stamped first.
TEST(DesktopAnalytics, AppStartOnlyInTheEngineFileLaterEventsInBoth)
{
    engine::test::TempFolder data("analytics");
    engine::Runtime runtime;
    runtime.GetWorld().GetTime().SetWallClock([] {
        return std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2021} / 3 / 5});
    });
    EventAnalyticsService::ClearErrorForNewRun();
    DesktopAnalyticsEngine engineAnalytics(data.Path());
    DesktopAnalyticsSdk sdk(data.Path());

    MainAnalyticsService front({std::make_shared<EngineAnalyticsService>(&engineAnalytics)});
    MainAnalyticsService::StaticReportEvent(Event::APP_START);
    std::atomic<bool> bReady{false};
    sdk.CheckDependenciesAsync([&](IAppAnalyticsSdk::DependencyStatus status) {
        bReady = status == IAppAnalyticsSdk::DependencyStatus::Available;
    });
    sdk.WaitUntilIdle();
    ASSERT_TRUE(bReady.load());
    MainAnalyticsService::StaticAddService(std::make_shared<EventAnalyticsService>(&sdk));
    MainAnalyticsService::StaticReportEvent(Event::HINTS_BUTTON_CLICKED);

    const std::string stamps = std::string(R"("date":"05/03/2021","version":")") + GameInfo::Version() + "\"";
    EXPECT_EQ(Lines(data / DesktopAnalyticsEngine::c_strFileName),
              (std::vector<std::string>{R"({"event":"appStart","parameters":{)" + stamps + "}}",
                                        R"({"event":"hintsButtonClicked","parameters":{)" + stamps + "}}"}));
    EXPECT_EQ(Lines(data / DesktopAnalyticsSdk::c_strFileName),
              (std::vector<std::string>{R"({"event":"hintsButtonClicked","parameters":{)" + stamps + "}}"}));
    EventAnalyticsService::ClearErrorForNewRun();
}
