#include "app/platform/DesktopRemoteConfigSdk.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "engine/LogCapture.h"
#include "engine/RoutineRunner.h"
#include "engine/Runtime.h"
#include "engine/TempFolder.h"
#include "platform/MainThreadQueue.h"
#include "platform/Platform.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given, and truncation replaces any earlier file. The
// stream closes on return, so a launch that follows sees the complete text.
void Write(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// A launch on a desktop: the operator's file in the data folder, the desktop
// SDK in the platform registry, the game configuration listening, the routine
// runner alive.
class DesktopLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoteConfig::ClearErrorForNewRun();
        MainThreadQueue::Main().Clear();
        MainThreadQueue::Main().BindToCurrentThread();
        Platform::Get().m_remoteConfigSdk = &sdk;
        auto& runner = runtime.GetWorld().CreateObject("RoutineRunner").AddComponent<engine::RoutineRunner>();
        engine::RoutineRunner::SetInstance(&runner);
        config.m_nHintFreeMaxLevel = 10;
        config.m_nRateWindowLevel = 20;
        config.m_nCurrentPackageContainer = 0;
        config.m_bEnableTooltip = true;
        config.Initialize(RemoteConfig::GameConfigSource());
    }
    void TearDown() override
    {
        sdk.WaitUntilIdle();
        RemoteConfig::ClearErrorForNewRun();
        MainThreadQueue::Main().Clear();
        Platform::Get().Clear();
    }

    // Initialize as the analytics readiness does, let the SDK's worker read the
    // file, then the next frame's drain.
    void Launch()
    {
        // The order matters: waiting makes sure the worker has posted its result, and only the
        // drain applies it. Draining first could find an empty queue.
        RemoteConfig::Initialize();
        sdk.WaitUntilIdle();
        MainThreadQueue::Main().Drain();
    }

    // The folder is declared before the SDK that uses its path, so it is created first and removed
    // last.
    engine::test::TempFolder data{"remote"};
    DesktopRemoteConfigSdk sdk{data.Path()};
    engine::Runtime runtime;
    GameConfig config;
};

} // namespace

TEST_F(DesktopLaunch, TheFileIsActivatedAtLaunchAndAnAbsentKeyLeavesItsFieldUnchanged)
{
    Write(sdk.GetFilePath(), R"({ "showRateWindowLevel": 25, "tooltipEnabled": false, "unrelated": "x" })");
    Launch();
    EXPECT_EQ(config.m_nHintFreeMaxLevel, 10);
    EXPECT_EQ(config.m_nRateWindowLevel, 25);
    EXPECT_EQ(config.m_nCurrentPackageContainer, 0);
    EXPECT_FALSE(config.m_bEnableTooltip);
    EXPECT_FALSE(RemoteConfig::HasError());
}

TEST_F(DesktopLaunch, AValueOfTheWrongTypeTurnsOnTheErrorFlag)
{
    Write(sdk.GetFilePath(), R"({ "hintFreeLevelNumber": "twelve", "showRateWindowLevel": 25 })");
    engine::LogCapture capture;
    Launch();
    EXPECT_TRUE(RemoteConfig::HasError());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RemoteConfig error: ")) << capture.Dump();
    EXPECT_EQ(config.m_nHintFreeMaxLevel, 10);
    // The file does hold 25 for this key, but it is read after the failing one and so never
    // reaches the field.
    EXPECT_EQ(config.m_nRateWindowLevel, 20) << "read after the failure: its default";
}

// A damaged file is logged, naming the file, and ignored: the asset's values
// stay, nothing is raised, nothing crashes, and the error flag is not set (a
// failed fetch is not an SDK exception).
TEST_F(DesktopLaunch, AMalformedFileIsLoggedAndIgnored)
{
    for (const char* text : {"{", "", "not json", R"({"a": 1} trailing)", R"({"huge": 1e400})",
                             R"([{"showRateWindowLevel": 25}])", "25", R"("showRateWindowLevel")",
                             R"({"showRateWindowLevel": 25,})", "{\"a\": \"\xff\"}"}) {
        Write(sdk.GetFilePath(), text);
        int nRaised = 0;
        const engine::ListenerId id = RemoteConfig::m_onChange->Add([&] { ++nRaised; });
        engine::LogCapture capture;
        Launch();
        EXPECT_EQ(nRaised, 0) << text;
        EXPECT_EQ(config.m_nRateWindowLevel, 20) << text;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, sdk.GetFilePath().string())) << text << "\n"
                                                                                           << capture.Dump();
        EXPECT_TRUE(capture.Contains("[Config] Remote configs fetched.")) << capture.Dump();
        EXPECT_FALSE(RemoteConfig::HasError()) << text;
        EXPECT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 20), 20) << text;
        RemoteConfig::m_onChange->Remove(id);
    }
}

TEST_F(DesktopLaunch, WithoutAFileNothingIsActivatedAndNoListenerRuns)
{
    int nRaised = 0;
    RemoteConfig::m_onChange->Add([&] { ++nRaised; });
    config.m_nRateWindowLevel = 33;
    engine::LogCapture capture;
    Launch();
    EXPECT_EQ(nRaised, 0);
    EXPECT_EQ(config.m_nRateWindowLevel, 33);
    EXPECT_EQ(capture.ErrorCount(), 0u) << "no file is not an error: no key is set\n" << capture.Dump();
    EXPECT_TRUE(capture.Contains("[Config] Remote configs fetched.")) << capture.Dump();
}

// What a plain fetch reads waits for the next activation (the next launch).
TEST_F(DesktopLaunch, ABackgroundFetchDoesNotChangeTheValuesInEffect)
{
    Write(sdk.GetFilePath(), R"({ "showRateWindowLevel": 25 })");
    Launch();
    ASSERT_EQ(config.m_nRateWindowLevel, 25);
    Write(sdk.GetFilePath(), R"({ "showRateWindowLevel": 40 })");
    // The extra half second carries the clock safely past the delay, so the background fetch has
    // started before the wait.
    runtime.Advance(RemoteConfig::GetFetchDelay() + 0.5f);
    sdk.WaitUntilIdle();
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 0), 25);

    // A second SDK on the same folder plays the next launch: it fetches and activates in one step,
    // so it sees the 40 that the running one holds back.
    DesktopRemoteConfigSdk nextLaunch(data.Path());
    std::optional<IRemoteConfigSdk::FetchResult> result;
    nextLaunch.FetchAndActivateAsync([&](const IRemoteConfigSdk::FetchResult& done) { result = done; });
    nextLaunch.WaitUntilIdle();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->m_bActivated);
    EXPECT_EQ(nextLaunch.GetValue("showRateWindowLevel").GetText(), "40");
}

TEST(DesktopRemoteConfigFile, KeepsEachValueAsTheOperatorWroteIt)
{
    engine::LogCapture capture;
    DesktopRemoteConfigSdk::Values values;
    std::string error;
    // Numbers keep their written text, so 7.50 retains its zero and an integer beyond 64 bits
    // loses no digits. The null is left out without an error or a warning, and the later of two
    // equal keys wins.
    ASSERT_TRUE(DesktopRemoteConfigSdk::ParseValues(
        R"({"i": 12, "neg": -3, "f": 7.50, "tiny": 1e-300, "long": 99999999999999999999, "b": true,
            "s": "text", "n": null, "list": [1, 2], "obj": {"a": 1}, "dup": 1, "dup": 2, "after": "ok"})",
        "remote_config.json", values, error))
        << error;
    EXPECT_EQ(values, (DesktopRemoteConfigSdk::Values{{"i", "12"},
                                                      {"neg", "-3"},
                                                      {"f", "7.50"},
                                                      {"tiny", "1e-300"},
                                                      {"long", "99999999999999999999"},
                                                      {"b", "true"},
                                                      {"s", "text"},
                                                      {"dup", "2"},
                                                      {"after", "ok"}}));
    EXPECT_EQ(capture.ErrorCount(), 2u) << "the array and the object\n" << capture.Dump();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "the duplicate\n" << capture.Dump();

    // A number no double can hold makes the JSON itself unreadable: the whole
    // file is refused.
    values = {{"kept", "1"}};
    EXPECT_FALSE(
        DesktopRemoteConfigSdk::ParseValues(R"({"huge": 1e400})", "remote_config.json", values, error));
    EXPECT_NE(error.find("1e400"), std::string::npos) << error;
    // The entry put in beforehand is still there: a refused file leaves the caller's values
    // untouched.
    EXPECT_EQ(values, (DesktopRemoteConfigSdk::Values{{"kept", "1"}}));
}

// Values the file holds exactly as written reach the game's conversions: a
// number too large for an int or a float is a failed read rather than a wrapped
// or infinite value.
TEST_F(DesktopLaunch, OutOfRangeNumbersAreFailedReadsNotWrappedOrInfinite)
{
    // 4294967296 is 2^32, too large for a 32-bit int, and 1e39 is above the largest float, about
    // 3.4e38.
    Write(sdk.GetFilePath(), R"({ "packageContainerID": 4294967296, "playHintsAnimAfter": 1e39 })");
    Launch();
    EXPECT_EQ(config.m_nCurrentPackageContainer, 0);
    EXPECT_EQ(RemoteConfig::GetFloat("playHintsAnimAfter", 10.0f), 10.0f);
    // A number out of range falls back to the default without setting the error flag, unlike the
    // text "twelve" given for a number.
    EXPECT_FALSE(RemoteConfig::HasError());
}

TEST_F(DesktopLaunch, AnOversizedFileIsRefused)
{
    // The JSON is well formed and exceeds the limit by the nine characters around the x's, so its
    // size is the only ground for refusing it.
    Write(sdk.GetFilePath(),
          "{\"a\": \"" + std::string(DesktopRemoteConfigSdk::c_nMaxFileBytes, 'x') + "\"}");
    engine::LogCapture capture;
    Launch();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bytes")) << capture.Dump();
    EXPECT_EQ(RemoteConfig::GetString("a", "default"), "default");
}

// A package-list index that names no list is refused where it is stored, with a log line, and the
// list in use stays; one that names a list is taken.
TEST_F(DesktopLaunch, APackageListIndexThatNamesNoListKeepsTheCurrentList)
{
    struct Case {
        const char* value;
        int nKnownLists; // negative: the count was never given
        int nExpected;
    };
    for (auto [value, nKnownLists, nExpected] :
         {Case{"-1", 2, 0}, {"2147483647", 2, 0}, {"2", 2, 0}, {"1", 2, 1}, {"-1", -1, 0}, {"5", -1, 5}}) {
        RemoteConfig::ClearErrorForNewRun();
        config.m_nCurrentPackageContainer = 0;
        config.SetPackageContainerCount(nKnownLists);
        Write(sdk.GetFilePath(),
              std::string(R"({"showRateWindowLevel": 21, "packageContainerID": )") + value + "}");
        engine::LogCapture capture;
        Launch();
        EXPECT_EQ(config.m_nCurrentPackageContainer, nExpected)
            << value << " with " << nKnownLists << " lists";
        EXPECT_EQ(config.m_nRateWindowLevel, 21) << "the other keys are still read";
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "packageContainerID"), nExpected == 0)
            << value << "\n"
            << capture.Dump();
        Write(sdk.GetFilePath(), "{}"); // the next launch sees a change again
        Launch();
    }
}

// Keys from the operator's file reach the log escaped and cut short: a key holding a line break
// and an escape sequence cannot write a forged line or colour the terminal, and a 100 KB key gives
// a short line.
TEST_F(DesktopLaunch, KeysReachTheLogEscapedAndCutShort)
{
    const std::string hugeKey(100 * 1024, 'k');
    const std::string forged = R"(x\n[2027-01-01 00:00:00.000] [error] forged\u001b[31m)";
    Write(sdk.GetFilePath(), "{\"" + hugeKey + "\": 1, \"" + hugeKey + "\": 2, \"" + forged + "\": 3, \"" +
                                 forged + "\": 4, \"" + forged + "\": [1]}");
    engine::LogCapture capture;
    Launch();
    const std::vector<engine::LogLine> lines = capture.Lines();
    int nKeyLines = 0;
    for (const engine::LogLine& line : lines) {
        EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 300);
        EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << line.text;
        if (line.text.find("appears twice") != std::string::npos ||
            line.text.find("not a value") != std::string::npos)
            ++nKeyLines;
    }
    EXPECT_EQ(nKeyLines, 3) << capture.Dump();
    EXPECT_TRUE(capture.Contains("x\\x0A[2027-01-01")) << capture.Dump();
    EXPECT_TRUE(capture.Contains("bytes]")) << "a cut is marked";
}
