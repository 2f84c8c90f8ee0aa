#include "services/remoteconfig/RemoteConfig.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "engine/LogCapture.h"
#include "engine/RoutineRunner.h"
#include "engine/Runtime.h"
#include "platform/MainThreadQueue.h"
#include "platform/Platform.h"
#include "support/fake/FakeRemoteConfigSdk.h"

namespace {

// A world with the shared routine runner, the fake SDK in the platform registry, and the remote
// configuration as a fresh launch finds it: a new world has no listeners, routine or run of its
// own yet, and the process-wide error flag is cleared. The test thread is the main thread.
class Remote : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoteConfig::ClearErrorForNewRun();
        MainThreadQueue::Main().Clear();
        MainThreadQueue::Main().BindToCurrentThread();
        Platform::Get().m_remoteConfigSdk = &sdk;
        engine::RoutineRunner& runner =
            runtime.GetWorld().CreateObject("RoutineRunner").AddComponent<engine::RoutineRunner>();
        engine::RoutineRunner::SetInstance(&runner);
        runtime.Step(); // the runner's first frame: its slow-update routine runs from here on
    }
    void TearDown() override
    {
        RemoteConfig::ClearErrorForNewRun();
        MainThreadQueue::Main().Clear();
        Platform::Get().Clear();
    }

    // The SDK completes the launch's fetch-and-activate on a thread of its own; the next frame's
    // drain hands the result to the main thread.
    void CompleteFetchOnSdkThread()
    {
        std::thread sdkThread([this] { ASSERT_TRUE(sdk.CompleteFetch()); });
        sdkThread.join();
    }

    // The configuration as the asset ships it, listening to remote changes.
    GameConfig ListeningConfig()
    {
        GameConfig config;
        config.m_nHintFreeMaxLevel = 10;
        config.m_nRateWindowLevel = 20;
        config.m_nCurrentPackageContainer = 0;
        config.m_bEnableTooltip = true;
        return config;
    }

    engine::Runtime runtime;
    FakeRemoteConfigSdk sdk;
};

} // namespace

TEST_F(Remote, AKeyAbsentOnTheServerLeavesItsFieldUnchanged)
{
    GameConfig config = ListeningConfig();
    config.Initialize(RemoteConfig::GameConfigSource());
    sdk.SetServerValue("showRateWindowLevel", "25");
    sdk.SetServerValue("tooltipEnabled", "false");

    RemoteConfig::Initialize();
    CompleteFetchOnSdkThread();
    EXPECT_EQ(config.m_nRateWindowLevel, 20) << "nothing changes before the main thread takes the result";
    EXPECT_EQ(MainThreadQueue::Main().Drain(), 1u);

    EXPECT_EQ(config.m_nHintFreeMaxLevel, 10);
    EXPECT_EQ(config.m_nRateWindowLevel, 25);
    EXPECT_EQ(config.m_nCurrentPackageContainer, 0);
    EXPECT_FALSE(config.m_bEnableTooltip);
    EXPECT_FALSE(RemoteConfig::HasError());
}

// A value the SDK cannot convert to the type asked for throws inside the read: that read and every
// later one return their defaults, also for keys whose values are fine, until the next launch.
TEST_F(Remote, AValueOfTheWrongTypeTurnsOnTheErrorFlagAndEveryLaterReadReturnsItsDefault)
{
    struct Case {
        const char* key;
        const char* text;
        void (*read)();
    };
    const Case cases[] = {
        {"hintFreeLevelNumber", "twelve",
         [] { EXPECT_EQ(RemoteConfig::GetInt("hintFreeLevelNumber", 10), 10); }},
        {"hintFreeLevelNumber", "12.5",
         [] { EXPECT_EQ(RemoteConfig::GetInt("hintFreeLevelNumber", 10), 10); }},
        {"tooltipEnabled", "1", [] { EXPECT_TRUE(RemoteConfig::GetBool("tooltipEnabled", true)); }},
        {"playHintsAnimAfter", "soon",
         [] { EXPECT_EQ(RemoteConfig::GetFloat("playHintsAnimAfter", 10.0f), 10.0f); }},
        {"big", "true", [] { EXPECT_EQ(RemoteConfig::GetLong("big", 5), 5); }},
        {"ratio", "", [] { EXPECT_EQ(RemoteConfig::GetDouble("ratio", 0.5), 0.5); }},
    };
    for (const Case& c : cases) {
        RemoteConfig::ResetForNewRun();
        sdk.SetActiveValue(c.key, c.text);
        sdk.SetActiveValue("showRateWindowLevel", "30");
        ASSERT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 7), 30);

        engine::LogCapture capture;
        c.read();
        EXPECT_TRUE(RemoteConfig::HasError()) << c.key << " = \"" << c.text << "\"";
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RemoteConfig error: ")) << capture.Dump();
        EXPECT_TRUE(capture.Contains(c.key)) << capture.Dump();

        const int nReads = sdk.m_nReads;
        EXPECT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 7), 7);
        EXPECT_EQ(RemoteConfig::GetString("showRateWindowLevel", "seven"), "seven");
        EXPECT_EQ(sdk.m_nReads, nReads) << "the SDK is not asked again";
        RemoteConfig::ActivateFetched();
        RemoteConfig::Fetch();
        EXPECT_EQ(sdk.m_nFetchAndActivateRequests, 0);
        EXPECT_EQ(sdk.m_nFetchRequests, 0);
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    }
}

TEST_F(Remote, TypedReadsConvertWhatTheServerHolds)
{
    sdk.SetActiveValue("b1", "true");
    sdk.SetActiveValue("b0", "false");
    sdk.SetActiveValue("i", "-42");
    sdk.SetActiveValue("plus", "+5");
    sdk.SetActiveValue("l", "9000000000");
    sdk.SetActiveValue("d", "2.5e3");
    sdk.SetActiveValue("f", "7.5");
    sdk.SetActiveValue("fInt", "10");
    sdk.SetActiveValue("s", "hello world");
    sdk.SetActiveValue("empty", "");

    EXPECT_TRUE(RemoteConfig::GetBool("b1", false));
    EXPECT_FALSE(RemoteConfig::GetBool("b0", true));
    EXPECT_EQ(RemoteConfig::GetInt("i", 0), -42);
    EXPECT_EQ(RemoteConfig::GetInt("plus", 0), 5);
    EXPECT_EQ(RemoteConfig::GetLong("l", 0), 9000000000LL);
    EXPECT_EQ(RemoteConfig::GetDouble("d", 0.0), 2500.0);
    EXPECT_EQ(RemoteConfig::GetFloat("f", 0.0f), 7.5f);
    EXPECT_EQ(RemoteConfig::GetFloat("fInt", 0.0f), 10.0f);
    EXPECT_EQ(RemoteConfig::GetString("s", ""), "hello world");
    EXPECT_EQ(RemoteConfig::GetString("empty", "x"), "") << "an empty text is a value, not a missing one";
    EXPECT_EQ(RemoteConfig::GetInt("absent", 13), 13);
    EXPECT_EQ(RemoteConfig::GetString("absent", "dflt"), "dflt");
    EXPECT_FALSE(RemoteConfig::HasError());
}

// A number that converts but does not fit the narrower type asked for is a failed read: its
// default and a log line, never a wrapped or infinite value; the flag stays off and later reads
// work. One the SDK cannot convert at all throws there and sets the flag.
TEST_F(Remote, ANumberOutsideItsTypesRangeIsAFailedRead)
{
    struct Case {
        const char* text;
        bool bInt; // read with GetInt, else GetFloat
        bool bFlag;
    };
    for (const auto& [text, bInt, bFlag] : {Case{"4294967296", true, false},
                                            {"2147483648", true, false},
                                            {"-2147483649", true, false},
                                            {"99999999999999999999", true, true},
                                            {"1e300", false, false},
                                            {"-1e39", false, false},
                                            {"1e400", false, true},
                                            {"inf", false, true},
                                            {"nan", false, true}}) {
        RemoteConfig::ResetForNewRun();
        sdk.SetActiveValue("value", text);
        sdk.SetActiveValue("fine", "3");
        engine::LogCapture capture;
        if (bInt)
            EXPECT_EQ(RemoteConfig::GetInt("value", 11), 11) << text;
        else
            EXPECT_EQ(RemoteConfig::GetFloat("value", 1.5f), 1.5f) << text;
        EXPECT_EQ(capture.ErrorCount(), 1u) << text << "\n" << capture.Dump();
        EXPECT_EQ(RemoteConfig::HasError(), bFlag) << text;
        EXPECT_EQ(RemoteConfig::GetInt("fine", 0), bFlag ? 0 : 3) << text;
    }
    RemoteConfig::ResetForNewRun();
    sdk.SetActiveValue("edge", "2147483647");
    sdk.SetActiveValue("low", "-2147483648");
    sdk.SetActiveValue("tiny", "1e-50");
    EXPECT_EQ(RemoteConfig::GetInt("edge", 0), 2147483647);
    EXPECT_EQ(RemoteConfig::GetInt("low", 0), -2147483647 - 1);
    EXPECT_EQ(RemoteConfig::GetFloat("tiny", 1.0f), 0.0f) << "underflow to zero is a fine float";
    EXPECT_EQ(RemoteConfig::GetLong("edge", 0), 2147483647);
}

TEST_F(Remote, OnlyAFetchThatActivatedNewValuesRaisesTheListeners)
{
    int nRaised = 0;
    RemoteConfig::m_onChange->Add([&] { ++nRaised; });
    struct Case {
        IRemoteConfigSdk::FetchResult result;
        int raised;
    };
    IRemoteConfigSdk::FetchResult activated;
    activated.m_bActivated = true;
    IRemoteConfigSdk::FetchResult unchanged;
    IRemoteConfigSdk::FetchResult faulted;
    faulted.m_bFaulted = true;
    faulted.m_strError = "no network";
    for (const auto& [result, raised] : {Case{activated, 1}, {unchanged, 0}, {faulted, 0}}) {
        nRaised = 0;
        engine::LogCapture capture;
        RemoteConfig::OnFetched(result);
        EXPECT_EQ(nRaised, raised);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "[Config] Remote configs fetched."))
            << capture.Dump();
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "no network"), result.m_bFaulted)
            << capture.Dump();
    }
}

TEST_F(Remote, AFailedLaunchFetchKeepsTheAssetValues)
{
    GameConfig config = ListeningConfig();
    config.Initialize(RemoteConfig::GameConfigSource());
    sdk.SetServerValue("hintFreeLevelNumber", "3");
    RemoteConfig::Initialize();
    ASSERT_TRUE(sdk.FailFetch("server unreachable"));
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(config.m_nHintFreeMaxLevel, 10);
    EXPECT_EQ(RemoteConfig::GetInt("hintFreeLevelNumber", 10), 10) << "nothing was activated";
}

// The completion may come from any thread; listeners only ever run on the main thread, at a drain.
TEST_F(Remote, TheCompletionIsHandedToTheMainThread)
{
    std::thread::id listenerThread;
    RemoteConfig::m_onChange->Add([&] { listenerThread = std::this_thread::get_id(); });
    sdk.SetServerValue("tooltipEnabled", "false");
    RemoteConfig::Initialize();
    CompleteFetchOnSdkThread();
    EXPECT_EQ(listenerThread, std::thread::id());
    EXPECT_EQ(MainThreadQueue::Main().Pending(), 1u);
    runtime.Step();
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(listenerThread, std::this_thread::get_id());
}

// The analytics dependency check's continuation calls Initialize on its own thread; the work
// (the request, starting the routine on the runner) happens on the main thread at the next drain.
TEST_F(Remote, InitializeFromAnotherThreadRunsOnTheMainThread)
{
    std::thread sdkThread([] { RemoteConfig::Initialize(); });
    sdkThread.join();
    EXPECT_EQ(sdk.m_nFetchAndActivateRequests, 0);
    EXPECT_EQ(runtime.GetWorld().Routines().RunningCount(), 1u) << "only the runner's slow update";

    MainThreadQueue::Main().Drain();
    EXPECT_EQ(sdk.m_nFetchAndActivateRequests, 1);
    EXPECT_EQ(runtime.GetWorld().Routines().RunningCount(), 2u);
}

// The background routine fetches (without activating) every fetch delay, through the same guarded
// fetch as everything else: once the SDK has failed it stops calling it, and an exception from a
// plain fetch is logged once instead of ending the routine.
TEST_F(Remote, TheBackgroundFetchWaitsItsDelayAndIsGuarded)
{
#ifdef NDEBUG
    EXPECT_EQ(RemoteConfig::GetFetchDelay(), 300.0f);
#else
    EXPECT_EQ(RemoteConfig::GetFetchDelay(), 10.0f);
#endif
    const float fDelay = RemoteConfig::GetFetchDelay();
    RemoteConfig::Initialize();
    sdk.SetServerValue("hintFreeLevelNumber", "4");

    runtime.Advance(fDelay - 0.5f);
    EXPECT_EQ(sdk.m_nFetchRequests, 0);
    runtime.Advance(1.0f);
    EXPECT_EQ(sdk.m_nFetchRequests, 1);
    EXPECT_EQ(sdk.m_fetched.at("hintFreeLevelNumber"), "4");
    EXPECT_EQ(RemoteConfig::GetInt("hintFreeLevelNumber", 10), 10) << "a plain fetch activates nothing";
    runtime.Advance(fDelay);
    EXPECT_EQ(sdk.m_nFetchRequests, 2);

    engine::LogCapture capture;
    sdk.ThrowOnRequests("fetch exploded");
    runtime.Advance(fDelay);
    EXPECT_EQ(sdk.m_nFetchRequests, 3);
    EXPECT_TRUE(RemoteConfig::HasError());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "[BI.RemoteConfig] RemoteConfig error: fetch exploded"))
        << capture.Dump();
    runtime.Advance(fDelay * 3.0f);
    EXPECT_EQ(sdk.m_nFetchRequests, 3) << "after the failure the routine's fetches stay quiet";
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_EQ(runtime.GetWorld().Routines().RunningCount(), 2u) << "the routine itself goes on";
}

TEST_F(Remote, AThrowingFetchAndActivateIsLoggedAndLeavesEveryReadOnItsDefault)
{
    sdk.SetActiveValue("showRateWindowLevel", "30");
    sdk.ThrowOnRequests("sdk not initialised");
    engine::LogCapture capture;
    RemoteConfig::Initialize();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "[BI.RemoteConfig] RemoteConfig error: sdk not initialised"))
        << capture.Dump();
    EXPECT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 7), 7);
}

TEST_F(Remote, WithoutAnSdkEveryReadKeepsItsDefaultAfterOneErrorLine)
{
    Platform::Get().m_remoteConfigSdk = nullptr;
    engine::LogCapture capture;
    RemoteConfig::Initialize();
    EXPECT_EQ(RemoteConfig::GetInt("showRateWindowLevel", 7), 7);
    EXPECT_FALSE(RemoteConfig::GetBool("tooltipEnabled", false));
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(RemoteConfig::HasError());
}

TEST_F(Remote, AReadThatThrowsInTheSdkIsLoggedAndFlagged)
{
    sdk.ThrowOnReads("value store locked");
    engine::LogCapture capture;
    EXPECT_EQ(RemoteConfig::GetString("firstNotificationText", "Come back"), "Come back");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RemoteConfig error: value store locked"))
        << capture.Dump();
    EXPECT_TRUE(RemoteConfig::HasError());
}

// A new run forgets the old run's completion still on its way: its listeners must not fire into
// objects of the new run.
TEST_F(Remote, ANewRunDropsACompletionFromTheOldOne)
{
    int nRaised = 0;
    sdk.SetServerValue("tooltipEnabled", "false");
    RemoteConfig::Initialize();
    ASSERT_TRUE(sdk.CompleteFetch());
    RemoteConfig::ResetForNewRun();
    RemoteConfig::m_onChange->Add([&] { ++nRaised; });
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(nRaised, 0);
}

TEST_F(Remote, TheConfigurationStopsListeningWhenDestroyed)
{
    {
        GameConfig config = ListeningConfig();
        config.Initialize(RemoteConfig::GameConfigSource());
        EXPECT_EQ(RemoteConfig::m_onChange->Count(), 1u);
    }
    EXPECT_TRUE(RemoteConfig::m_onChange->IsEmpty());
    sdk.SetServerValue("tooltipEnabled", "false");
    RemoteConfig::Initialize();
    sdk.CompleteFetch();
    EXPECT_NO_FATAL_FAILURE(MainThreadQueue::Main().Drain());
}

namespace {

// Gives the world of `runtime` its routine runner and lets it start.
void AddRunner(engine::Runtime& runtime)
{
    runtime.GetWorld().CreateObject("RoutineRunner").AddComponent<engine::RoutineRunner>();
    runtime.Step();
}

} // namespace

// Two games in one process: a fetch-and-activate raises the listeners of the world that asked for
// it, whichever world is current when the completion is drained; each world keeps its own
// background routine; and a completion whose world has gone meanwhile reaches nobody.
TEST_F(Remote, EachWorldHearsOnlyTheFetchItAskedFor)
{
    engine::Runtime other;
    AddRunner(other);
    int nHere = 0;
    int nOther = 0;
    RemoteConfig::m_onChange.In(runtime.GetWorld()).Add([&] { ++nHere; });
    RemoteConfig::m_onChange->Add([&] { ++nOther; }); // the other world is current
    sdk.SetServerValue("tooltipEnabled", "false");

    RemoteConfig::Initialize();
    CompleteFetchOnSdkThread();
    runtime.Step(); // the fixture's world is current at the drain
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(nOther, 1);
    EXPECT_EQ(nHere, 0);
    EXPECT_EQ(other.GetWorld().Routines().RunningCount(), 2u) << "slow update and background fetch";
    EXPECT_EQ(runtime.GetWorld().Routines().RunningCount(), 1u) << "only the runner's slow update";

    {
        engine::Runtime gone;
        AddRunner(gone);
        RemoteConfig::m_onChange->Add([] { ADD_FAILURE() << "a listener of a destroyed world was raised"; });
        RemoteConfig::ActivateFetched();
    }
    sdk.SetServerValue("tooltipEnabled", "true");
    CompleteFetchOnSdkThread();
    other.Step();
    EXPECT_EQ(MainThreadQueue::Main().Drain(), 1u);
    EXPECT_EQ(nOther, 1);
    EXPECT_EQ(nHere, 0);
}
