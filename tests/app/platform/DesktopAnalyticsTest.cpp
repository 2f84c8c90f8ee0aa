/*
 * Checks the two desktop analytics back ends, which append events as lines of JSON to a file in
 * the folder they are given. A test makes a fresh temporary folder, sends events either straight
 * to a back end or through MainAnalyticsService, then reads the file back and compares it line by
 * line. Failures are provoked with real file system conditions: a folder that does not exist, one
 * removed halfway, a file size limit, a file left with a broken last line. MainAnalyticsService is
 * reached through static functions, so a test builds its front object before it reports anything.
 * The failure flag of EventAnalyticsService is static too, and the tests that use that class clear
 * it at both ends.
 */
#include "app/platform/DesktopAnalyticsEngine.h"
#include "app/platform/DesktopAnalyticsSdk.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FileSizeLimit.h"

#include "core/GameInfo.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/TempFolder.h"
#include "services/analytics/EngineAnalyticsService.h"
#include "services/analytics/Event.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/EventParameter.h"
#include "services/analytics/MainAnalyticsService.h"

namespace {

namespace fs = std::filesystem;

// Gives the lines without their line breaks; a file that cannot be opened gives an empty list. A
// last line with no break still counts as a line, so the count alone does not prove that the last
// write was completed.
std::vector<std::string> Lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Whether every line of the file is one JSON value and the file ends with a line break.
::testing::AssertionResult EveryLineParses(const fs::path& path)
{
    // The text is read whole first because std::getline hides whether the last line had its break.
    // An empty or missing file passes, so a caller that expects content must check the number of
    // lines as well.
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() != '\n')
        return ::testing::AssertionFailure() << "no line break at the end";
    std::size_t nLine = 0;
    for (const std::string& line : Lines(path)) {
        ++nLine;
        // accept only tests the syntax and throws nothing. A blank line is not a JSON value, so a
        // stray empty line fails here too.
        if (!nlohmann::json::accept(line))
            return ::testing::AssertionFailure() << "line " << nLine << " is not JSON: " << line;
    }
    return ::testing::AssertionSuccess();
}

using testsupport::RunWithFileSizeLimit;

} // namespace

TEST(DesktopAnalyticsSdk, AppendsOneJsonLinePerEventWithTypedParametersInOrder)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsSdk sdk(data.Path());
    sdk.LogEvent("appStart");
    // The parameters are not in alphabetical order, so a writer that sorted its keys would fail
    // the comparison. 5000000000 does not fit in 32 bits and shows that the integer is written at
    // its full width.
    sdk.LogEvent("gameplayFinished", {{"date", std::string("05/03/2021")},
                                      {"levelPlaytime", 12.0},
                                      {"currentLevelID", std::int64_t{3}},
                                      {"big", std::int64_t{5000000000}}});
    sdk.SetUserProperty("UASource", "news \"letter\"");
    // Once collection is off, events and user properties are both dropped: five calls have content
    // to write, but only the three made before this line reach the file.
    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("dropped");
    sdk.SetUserProperty("dropped", "x");

    // The file is read while the SDK object still exists, so the lines must be on disk without
    // help from its destructor.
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
    // The first folder exists and the second was never created, so the check has to look at the
    // folder itself to tell the two cases apart.
    for (const auto& [folder, status] :
         {Case{data.Path(), IAppAnalyticsSdk::DependencyStatus::Available},
          {data / "missing", IAppAnalyticsSdk::DependencyStatus::UnavailableOther}}) {
        DesktopAnalyticsSdk sdk(folder);
        // Stays empty if the callback is not run, which a plain status value could not show.
        std::optional<IAppAnalyticsSdk::DependencyStatus> reported;
        std::thread::id callbackThread;
        sdk.CheckDependenciesAsync([&](IAppAnalyticsSdk::DependencyStatus result) {
            reported = result;
            callbackThread = std::this_thread::get_id();
        });
        // The callback writes to local variables by reference, and they are not atomic. The wait
        // must come before they are read and before they go out of scope.
        sdk.WaitUntilIdle();
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, status) << folder;
        // A default-made thread id also differs from this thread's, so this check means something
        // only because the assertion above proved that the callback ran.
        EXPECT_NE(callbackThread, std::this_thread::get_id());
    }
}

TEST(DesktopAnalyticsSdk, AFailedWriteThrowsAndTheBackEndFallsSilent)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsSdk sdk(data / "missing");
    // Building the SDK on a missing folder is allowed; it is the write that throws. The service
    // wrapped around it below has to absorb the same exception.
    EXPECT_THROW(sdk.LogEvent("a"), std::runtime_error);

    // The flag outlives any one service object, so a failure left by another test would silence
    // this back end before its first event.
    EventAnalyticsService::ClearErrorForNewRun();
    EventAnalyticsService backEnd(&sdk);
    engine::LogCapture capture;
    EXPECT_NO_THROW(backEnd.ReportEvent("a"));
    EXPECT_NO_THROW(backEnd.ReportEvent("b"));
    EXPECT_TRUE(EventAnalyticsService::HasFailed());
    // Two events were reported but only the first leaves an error line; the second finds the
    // service already marked as failed.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("missing")) << "the line names the file\n" << capture.Dump();
    EventAnalyticsService::ClearErrorForNewRun();
}

TEST(DesktopAnalyticsEngine, WritesCustomAndLevelEventsWithTheirKinds)
{
    engine::test::TempFolder data("analytics");
    DesktopAnalyticsEngine analytics(data.Path());
    // One parameter of each kind. The float 0.1f must come out as 0.1, not as the longer digits it
    // has when widened to double; 2.0f keeps its fraction, and an empty value becomes null.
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

    // The constructor stands outside the EXPECT_THROW, so it must accept a missing folder and
    // leave the failure to the first event.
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
    // A fixed clock makes the date stamp predictable: 5 March 2021 is written day first, as
    // 05/03/2021.
    runtime.GetWorld().GetTime().SetWallClock([] {
        return std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2021} / 3 / 5});
    });
    EventAnalyticsService::ClearErrorForNewRun();
    DesktopAnalyticsEngine engineAnalytics(data.Path());
    DesktopAnalyticsSdk sdk(data.Path());

    MainAnalyticsService front({std::make_shared<EngineAnalyticsService>(&engineAnalytics)});
    MainAnalyticsService::StaticReportEvent(Event::APP_START);
    // Atomic because the callback sets it from another thread than the one that reads it.
    std::atomic<bool> bReady{false};
    sdk.CheckDependenciesAsync([&](IAppAnalyticsSdk::DependencyStatus status) {
        bReady = status == IAppAnalyticsSdk::DependencyStatus::Available;
    });
    sdk.WaitUntilIdle();
    ASSERT_TRUE(bReady.load());
    // Added only after the check reported Available. Events sent earlier are not replayed to a new
    // service, which is why appStart is absent from the SDK's file below.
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

// A disk that fills up mid-line: the line is cut back, so every line on disk is whole JSON and the
// next event, once there is room, starts on a line of its own. The engine back end reports the
// first failure only: one error line for the whole full-disk spell.
TEST(DesktopAnalyticsEngine, AFullDiskLeavesOnlyWholeLinesAndOneErrorLine)
{
    engine::test::TempFolder data("analytics");
    const fs::path path = data / DesktopAnalyticsEngine::c_strFileName;
    constexpr rlim_t c_nRoom = 1000;
    // The limited run hands back a single integer, so the lambda folds two results into it: the
    // error count if the back end went off, or 50 if it was still on after the last event.
    const int nChildErrors = RunWithFileSizeLimit(c_nRoom, [&] {
        engine::Runtime runtime;
        DesktopAnalyticsEngine engineAnalytics(data.Path());
        MainAnalyticsService front({std::make_shared<EngineAnalyticsService>(&engineAnalytics)});
        engine::LogCapture capture;
        // Even with an empty name and no parameters a line takes 29 bytes with its break, so 100
        // events need at least 2900 bytes and are sure to pass the limit of 1000.
        for (int i = 0; i < 100; ++i)
            MainAnalyticsService::StaticReportEvent(Event::GAMEPLAY_FINISHED,
                                                    EventParameter::CURRENT_LEVEL_ID, i);
        return engineAnalytics.IsOff() ? static_cast<int>(capture.ErrorCount()) : 50;
    });
    EXPECT_EQ(nChildErrors, 1) << "one error line for the whole spell (50: the disk never filled)";
    EXPECT_LE(fs::file_size(path), c_nRoom);
    // Counted before the next event is written, so that the count afterwards can show that exactly
    // one line was added and none was lost.
    const std::size_t nWhole = Lines(path).size();
    EXPECT_GT(nWhole, 0u);
    EXPECT_TRUE(EveryLineParses(path));

    // Space again: the next event is a line of its own.
    DesktopAnalyticsEngine(data.Path()).CustomEvent("after", {});
    EXPECT_TRUE(EveryLineParses(path));
    ASSERT_EQ(Lines(path).size(), nWhole + 1);
    EXPECT_EQ(Lines(path).back(), R"({"event":"after","parameters":{}})");
}

// A line left unfinished by an earlier run (killed mid-write, or written before lines were cut
// back) is removed before the next one, rather than having the next glued onto it.
TEST(DesktopAnalyticsEngine, AnUnfinishedLineFromAnEarlierRunIsCutOff)
{
    engine::test::TempFolder data("analytics");
    const fs::path path = data / DesktopAnalyticsEngine::c_strFileName;
    const std::string whole = R"({"event":"a","parameters":{}})";
    // Three leftovers: a whole line followed by a cut one, a cut line alone, and a whole line
    // followed by 10000 characters without a break, for which the last line break lies far from
    // the end of the file.
    for (const std::string& earlier :
         {whole + "\n{\"event\":\"b\",\"par", std::string("{\"ev"), whole + "\n" + std::string(10000, 'x')}) {
        // The temporary stream is closed at the end of this statement, so the leftover is on disk
        // before the back end opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << earlier;
        DesktopAnalyticsEngine(data.Path()).CustomEvent("c", {});
        EXPECT_TRUE(EveryLineParses(path)) << earlier.substr(0, 40);
        EXPECT_EQ(Lines(path).back(), R"({"event":"c","parameters":{}})");
        // A leftover that begins with the whole line keeps it and gains the new one, making 2; the
        // lone fragment goes entirely, leaving 1.
        EXPECT_EQ(Lines(path).size(), earlier.starts_with(whole) ? 2u : 1u);
    }
}

// After the first failure the engine back end is quiet, event after event, and the first event the
// folder takes again turns it back on.
TEST(DesktopAnalyticsEngine, OffAfterTheFirstFailureUntilTheFolderIsWritableAgain)
{
    engine::test::TempFolder data("analytics");
    const fs::path folder = data / "sub";
    fs::create_directories(folder);
    engine::Runtime runtime;
    DesktopAnalyticsEngine engineAnalytics(folder);
    MainAnalyticsService front({std::make_shared<EngineAnalyticsService>(&engineAnalytics)});
    MainAnalyticsService::StaticReportEvent("before");

    // Takes the file with the "before" event along, so the file read at the end holds only what
    // was written after the folder came back.
    fs::remove_all(folder);
    {
        engine::LogCapture capture;
        for (int i = 0; i < 20; ++i)
            MainAnalyticsService::StaticReportEvent("lost");
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
        EXPECT_TRUE(engineAnalytics.IsOff());
    }
    // Making the folder again does not switch the back end on; it stays off until an event is
    // written successfully.
    fs::create_directories(folder);
    engine::LogCapture capture;
    MainAnalyticsService::StaticReportEvent("back");
    MainAnalyticsService::StaticReportEvent("again");
    EXPECT_FALSE(engineAnalytics.IsOff());
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
    // Of the 20 lost events the first produced the error line and is not counted here, which
    // leaves 20 - 1 = 19. The "back" event that finds the folder writable is itself written, not
    // dropped.
    EXPECT_TRUE(capture.Contains("writable again; 19 events were dropped")) << capture.Dump();
    const std::vector<std::string> lines = Lines(folder / DesktopAnalyticsEngine::c_strFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with(R"({"event":"back")"));
    EXPECT_TRUE(lines[1].starts_with(R"({"event":"again")"));
}
