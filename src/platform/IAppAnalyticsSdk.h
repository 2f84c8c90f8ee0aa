#pragma once

// The app-analytics SDK: an asynchronous check that it can run on this device, then named events
// with typed parameters, user properties and the two collection switches.
//
// Threads: requests are made on the main thread. The dependency check completes on whatever thread
// the SDK likes (a worker on a phone), possibly before the request returns; its continuation must
// hand anything that touches the game to the main thread (MainThreadQueue) and keep to atomics
// otherwise. The collection switches may be set from that continuation.
//
// Failures: any call may throw a std::exception when the SDK is missing or broken; the game's back
// end over it guards every call.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class IAppAnalyticsSdk {
public:
    // The SDK's own names for the level events and their parameter; both analytics back ends use
    // them, so the two reports line up.
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_END = "level_end";
    static constexpr const char* PARAMETER_LEVEL = "level";

    enum class DependencyStatus {
        Available,           // the SDK can be used
        UnavailableDisabled, // its services are switched off on this device
        UnavailableMissing,  // something it needs is not installed
        UnavailableOther,    // any other reason (no storage, a failed check)
    };
    static const char* ToString(DependencyStatus status);
    using DependencyCallback = std::function<void(DependencyStatus status)>;

    // One event parameter in the SDK's own kinds: text, a 64-bit integer or a double.
    struct Parameter {
        std::string m_strName;
        std::variant<std::string, std::int64_t, double> m_value;
    };

    virtual ~IAppAnalyticsSdk() = default;

    // Checks (and where it can, fixes) what the SDK needs; `onChecked` is called once, on any thread.
    virtual void CheckDependenciesAsync(DependencyCallback onChecked) = 0;
    // Whether events and user properties are collected, and whether crash reports are; both on
    // until switched. Safe from any thread.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;

    virtual void LogEvent(const std::string& name) = 0;
    // Parameters arrive in the given order.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

inline const char* IAppAnalyticsSdk::ToString(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnknownStatus";
}
