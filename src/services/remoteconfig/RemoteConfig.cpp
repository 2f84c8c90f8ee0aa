/*
 * Reads typed settings from the remote-configuration SDK and refreshes them in the background.
 * Initialize starts one fetch-and-activate and then the FetchCor routine; the activation's result
 * travels through the main-thread queue to Deliver and OnFetched, which calls the change
 * listeners. The typed getters go through Read, which falls back to the caller's default. Fail
 * sets the shared error flag, and while it is set fetches, activations and reads return early.
 */
#include "services/remoteconfig/RemoteConfig.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/RoutineRunner.h"
#include "platform/MainThreadQueue.h"
#include "platform/Platform.h"

namespace {

constexpr const char* c_strTag = "[BI.RemoteConfig] ";

// Rethrows the exception to learn its type, since an exception_ptr gives no direct access to the
// text. `error` must not be null; the callers pass current_exception() from inside a handler.
std::string ExceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return engine::LogText::Escape(e.what());
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// Held by the world it names (a per-world value), so it goes with that world; a completion keeps
// only a weak link, which the main thread alone follows. Null names no world at all (a request made
// while none was alive).
struct RemoteConfig::Asker {
    engine::World* world = nullptr;
};

const engine::WorldLocal<std::shared_ptr<const RemoteConfig::Asker>> RemoteConfig::s_asker;

void RemoteConfig::Initialize()
{
    MainThreadQueue& mainThread = MainThreadQueue::Main();
    // From another thread the whole call is posted again and this one returns at once, so the
    // caller cannot count on anything having started yet.
    if (!mainThread.IsMainThread()) {
        mainThread.Post([] { Initialize(); });
        return;
    }
    ActivateFetched();
    engine::RoutineHandle& fetchRoutine = s_fetchRoutine;
    // Stops the routine of an earlier Initialize; otherwise two loops would fetch side by side.
    if (fetchRoutine && engine::RoutineRunner::HasInstance())
        engine::RoutineRunner::StopRoutine(fetchRoutine);
    fetchRoutine = engine::RoutineRunner::StartRoutine(FetchCor());
}

void RemoteConfig::ActivateFetched()
{
    if (s_bRemoteConfigError) return;
    IRemoteConfigSdk* sdk = Sdk(std::string(c_strTag) + "RemoteConfig error: ");
    if (!sdk) return;
    std::shared_ptr<const Asker>& asker = s_asker;
    if (!asker) asker = std::make_shared<const Asker>(Asker{engine::World::Current()});
    try {
        // The run number is read now, when the lambda is made, so Deliver can compare it with the
        // number at delivery. `result` is copied into the posted task because the reference need
        // not outlive the callback.
        sdk->FetchAndActivateAsync(
            [asker = std::weak_ptr(asker), run = s_nRun.Get()](const IRemoteConfigSdk::FetchResult& result) {
                // Any thread: only the queue is touched here, never the world.
                MainThreadQueue::Main().Post([asker, run, result] { Deliver(asker, run, result); });
            });
    } catch (...) {
        Fail(std::string(c_strTag) + "RemoteConfig error: " + ExceptionText(std::current_exception()));
    }
}

// Passes no completion to the SDK, so listeners are not called from here. The log line means that
// the request was made, not that values have arrived.
void RemoteConfig::Fetch()
{
    if (s_bRemoteConfigError) return;
    IRemoteConfigSdk* sdk = Sdk(std::string(c_strTag) + "RemoteConfig error: ");
    if (!sdk) return;
    try {
        sdk->FetchAsync();
        engine::Log::Info(std::string(c_strTag) + "Fetch()");
    } catch (...) {
        Fail(std::string(c_strTag) + "RemoteConfig error: " + ExceptionText(std::current_exception()));
    }
}

void RemoteConfig::Deliver(const std::weak_ptr<const Asker>& asker, std::uint64_t nRun,
                           const IRemoteConfigSdk::FetchResult& task)
{
    const std::shared_ptr<const Asker> alive = asker.lock();
    if (!alive) return; // its world is gone, and every listener with it
    if (engine::World* world = alive->world) {
        // Looks the values up by the asking world, since another may be current by now. A request
        // made in run 3 is dropped if ResetForNewRun has moved the counter to 4.
        if (nRun == s_nRun.In(*world)) OnFetched(m_onChange.In(*world), task);
    } else if (!engine::World::Current() && nRun == s_nRun.Get()) {
        OnFetched(m_onChange.Get(), task);
    }
}

void RemoteConfig::OnFetched(const IRemoteConfigSdk::FetchResult& task)
{
    OnFetched(m_onChange.Get(), task);
}

void RemoteConfig::OnFetched(engine::Multicast<>& onChange, const IRemoteConfigSdk::FetchResult& task)
{
    engine::Log::Info("[Config] Remote configs fetched.");
    if (task.m_bFaulted) {
        engine::Log::Error(std::string(c_strTag) + "fetch failed: " +
                           (task.m_strError.empty() ? std::string("no reason given")
                                                    : engine::LogText::Escape(task.m_strError)));
        return;
    }
    // A fetch that activated nothing leaves the listeners uncalled.
    if (task.m_bActivated && !onChange.IsEmpty()) onChange.Invoke();
}

template <class T, class Convert>
T RemoteConfig::Read(const std::string& key, T defaultValue, Convert&& convert)
{
    if (s_bRemoteConfigError) return defaultValue;
    IRemoteConfigSdk* sdk = Sdk("RemoteConfig error: ");
    if (!sdk) return defaultValue;
    // Covers the conversion as well as the lookup, so a value that throws when converted also goes
    // through Fail and yields the default.
    try {
        const RemoteConfigValue value = sdk->GetValue(key);
        if (value.GetSource() == RemoteConfigValue::Source::Static) return defaultValue;
        return convert(value);
    } catch (...) {
        Fail("RemoteConfig error: " + ExceptionText(std::current_exception()) + " (key \"" +
             engine::LogText::Escape(key) + "\")");
        return defaultValue;
    }
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue)
{
    return Read(key, defaultValue, [](const RemoteConfigValue& value) { return value.AsBool(); });
}

std::int64_t RemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue)
{
    return Read(key, defaultValue, [](const RemoteConfigValue& value) { return value.AsLong(); });
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue)
{
    const std::int64_t value = GetLong(key, defaultValue);
    // Tested before the cast, which would otherwise change the number: 3000000000 is above
    // 2147483647, so the default is returned. The default itself came in as an int and passes.
    if (!std::in_range<int>(value)) {
        engine::Log::Error(std::string(c_strTag) + "\"" + engine::LogText::Escape(key) +
                           "\" = " + std::to_string(value) + " does not fit a 32-bit integer; keeping " +
                           std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue)
{
    return Read(key, defaultValue, [](const RemoteConfigValue& value) { return value.AsString(); });
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue)
{
    // RemoteConfigValue::AsDouble refuses a non-finite number, so no infinity gets past here.
    return Read(key, defaultValue, [](const RemoteConfigValue& value) { return value.AsDouble(); });
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue)
{
    const double value = GetDouble(key, defaultValue);
    // Converting a double outside float's range is undefined behaviour, so the test must come
    // first. 1e39 exceeds the limit of about 3.4e38 and gives the default; fabs covers -1e39 too.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        engine::Log::Error("{}\"{}\" = {} is beyond the range of a float; keeping {}", c_strTag,
                           engine::LogText::Escape(key), value, defaultValue);
        return defaultValue;
    }
    return static_cast<float>(value);
}

GameConfig::RemoteSource RemoteConfig::GameConfigSource()
{
    GameConfig::RemoteSource source;
    // Points at the listeners of the world current at this call, so the source must not be used to
    // reach them after that world is gone.
    source.onChange = &m_onChange.Get();
    source.getInt = [](const std::string& key, int defaultValue) { return GetInt(key, defaultValue); };
    source.getBool = [](const std::string& key, bool defaultValue) { return GetBool(key, defaultValue); };
    return source;
}

float RemoteConfig::GetFetchDelay()
{
#ifdef NDEBUG
    return c_fReleaseFetchDelay;
#else
    return c_fDebugFetchDelay;
#endif
}

void RemoteConfig::ResetForNewRun()
{
    engine::RoutineHandle& fetchRoutine = s_fetchRoutine;
    if (fetchRoutine && engine::RoutineRunner::HasInstance())
        engine::RoutineRunner::StopRoutine(fetchRoutine);
    // Empties the handle so that the next Initialize does not try to stop this routine again.
    fetchRoutine = {};
    ClearErrorForNewRun();
    m_onChange->Clear();
    // Makes results still under way from the earlier run fail the comparison in Deliver.
    ++s_nRun.Get();
}

engine::Routine RemoteConfig::FetchCor()
{
    // Has no exit of its own and runs until the routine is stopped. The wait comes first, so the
    // first Fetch follows one full delay after the start.
    for (;;) {
        co_await engine::WaitForSeconds(GetFetchDelay());
        // The same guarded fetch as everywhere else: after a failure it stays quiet, and an
        // exception here is caught rather than ending the routine unlogged.
        Fetch();
    }
}

// A missing SDK counts as a failure. Callers test the error flag before coming here, so it is
// logged once and not for each read.
IRemoteConfigSdk* RemoteConfig::Sdk(const std::string& logPrefix)
{
    IRemoteConfigSdk* sdk = Platform::Get().m_remoteConfigSdk;
    if (!sdk) Fail(logPrefix + "no remote-configuration SDK on this platform");
    return sdk;
}

// Only logs and sets the flag; the caller still has to return or supply its default.
void RemoteConfig::Fail(const std::string& message)
{
    engine::Log::Error(message);
    s_bRemoteConfigError = true;
}
