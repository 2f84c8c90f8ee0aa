#pragma once

// The game's few server-tunable values (hint and rate thresholds, the level set in use, tooltips,
// the hint-button animation, the daily notifications), as a static facade over the platform's
// remote-configuration SDK (Platform::Get().m_remoteConfigSdk). It activates the values fetched at
// launch, keeps fetching in the background, tells listeners when new values have been activated,
// and hands out typed values with the caller's default for every read.
//
// Failures never reach the player: the first exception from the SDK (or a missing SDK) is logged
// and sets an error flag; from then on every read returns its default and no fetch or activation
// is started, until the game restarts. A value that converts but does not fit the narrower type
// asked for (GetInt of 2^40, GetFloat of 1e300) is a failed read: its default and a log line, the
// flag untouched; one the SDK cannot convert at all (GetLong of 2^70, GetDouble of 1e400) throws in
// the SDK and so sets the flag.
//
// Threads: everything here runs on the main thread. The SDK's completion may arrive on any thread;
// it is handed over through MainThreadQueue::Main(), so OnFetched and the m_onChange listeners run
// on the main thread when the host drains the queue at the start of a frame. Initialize called from
// another thread (the analytics dependency check's continuation) hands itself over the same way,
// and then works in the world current at the drain; nothing of a world is touched off the main
// thread.
//
// Worlds: the listeners, the background routine and the run count belong to a world. Each call
// works in the current world (engine::Runtime::Step makes the world it steps current); a completion
// goes back to the world that asked for it, and is dropped when that world is gone or has started a
// new run since. So two worlds in one process (the editor and its test play) never hear each
// other's changes. The SDK and the error flag are the process's: a broken SDK stays silent for
// every world until the next launch.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameConfig.h"
#include "engine/Callback.h"
#include "engine/Routine.h"
#include "engine/WorldLocal.h"
#include "platform/IRemoteConfigSdk.h"

class RemoteConfig {
public:
    // Raised when a fetch-and-activate asked for in this world has put new values into effect.
    // Listeners add and remove themselves (`RemoteConfig::m_onChange->Add(...)`); they re-read
    // their keys through the getters.
    static inline engine::WorldLocal<engine::Multicast<>> m_onChange;

    // Seconds between background fetches.
    static constexpr float c_fDebugFetchDelay = 10.0f;
    static constexpr float c_fReleaseFetchDelay = 300.0f;

    // Once, when the analytics SDK has reported its dependencies available: ActivateFetched, then
    // the background fetch routine on the shared engine::RoutineRunner (a second call replaces the
    // routine). From a thread other than the main one, it is posted to the main thread instead.
    // The routine runs on the current world's runner.
    static void Initialize();
    // Asks the SDK to fetch and activate; the completion is OnFetched, on the main thread, for the
    // world that asked (see Worlds above). Nothing when the error flag is set. An exception:
    // "[BI.RemoteConfig] RemoteConfig error: ..." and the flag.
    static void ActivateFetched();
    // Asks the SDK to fetch without activating and logs "[BI.RemoteConfig] Fetch()"; guarded like
    // ActivateFetched. The background routine fetches through this.
    static void Fetch();
    // Completion of fetch-and-activate: logs "[Config] Remote configs fetched."; raises the current
    // world's m_onChange when new values were activated. A failed fetch also logs why, and raises
    // nothing.
    static void OnFetched(const IRemoteConfigSdk::FetchResult& task);

    // Typed reads: the caller's default when the flag is set or the key has no value, else the
    // SDK's conversion. A conversion that throws logs "RemoteConfig error: ...", sets the flag and
    // gives the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    // GetLong narrowed to 32 bits; a value outside int's range is a failed read.
    static int GetInt(const std::string& key, int defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // GetDouble narrowed to single precision; a value beyond float's range is a failed read.
    static float GetFloat(const std::string& key, float defaultValue);
    // A number beyond a double's range cannot be converted: that is a failure of the SDK's (flag).
    static double GetDouble(const std::string& key, double defaultValue);

    // What the game configuration listens to and reads through (GameConfig::Initialize): the
    // current world's m_onChange, so the configuration must go before that world does.
    static GameConfig::RemoteSource GameConfigSource();

    static bool HasError() { return s_bRemoteConfigError.load(); }
    // c_fDebugFetchDelay in a debug build, c_fReleaseFetchDelay otherwise.
    static float GetFetchDelay();

    // Forgets the error flag, as a new launch would (tests and tools that run the game again in one
    // process). The flag is the only state here that outlives a world.
    static void ClearErrorForNewRun() { s_bRemoteConfigError = false; }
    // Forgets the error flag, and the current world's background routine, listeners and any
    // completion still on its way, as a restart would in that world.
    static void ResetForNewRun();

private:
    // The world that asked for a fetch, as its completion knows it (defined in the source).
    struct Asker;

    static engine::Routine FetchCor();
    // On the main thread: OnFetched in the world that asked, if it is still there and in that run.
    static void Deliver(const std::weak_ptr<const Asker>& asker, std::uint64_t nRun,
                        const IRemoteConfigSdk::FetchResult& task);
    static void OnFetched(engine::Multicast<>& onChange, const IRemoteConfigSdk::FetchResult& task);
    // The SDK, or null after logging and setting the flag.
    static IRemoteConfigSdk* Sdk(const std::string& logPrefix);
    static void Fail(const std::string& message);
    template <class T, class Convert>
    static T Read(const std::string& key, T defaultValue, Convert&& convert);

    // Set by the first failure; never cleared until the next run. Process-wide; an atomic, so
    // HasError may be asked from any thread.
    static inline std::atomic<bool> s_bRemoteConfigError{false};
    // Each world's background fetch, on that world's runner.
    static inline const engine::WorldLocal<engine::RoutineHandle> s_fetchRoutine;
    // Counts each world's runs, so a completion requested before ResetForNewRun is dropped.
    static inline const engine::WorldLocal<std::uint64_t> s_nRun{0};
    // Each world as the completions of its requests know it, made on its first request.
    static const engine::WorldLocal<std::shared_ptr<const Asker>> s_asker;
};
