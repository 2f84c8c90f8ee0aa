#pragma once

// The analytics back end over the app-analytics SDK. Every SDK call is guarded: the first exception
// is logged and switches this back end off until the next launch, so a broken SDK costs one error
// line, not one per event. The flag is process-wide, shared by every instance in every world. Main
// thread only, but for the flag: an atomic, so HasFailed may be asked from any thread.

#include <atomic>
#include <string>
#include <vector>

#include "platform/IAppAnalyticsSdk.h"
#include "services/analytics/IAnalyticsService.h"

class EventAnalyticsService : public IAnalyticsService {
public:
    // `sdk`: not owned, must outlive this back end; none (no SDK on this platform) counts as the
    // first failure.
    explicit EventAnalyticsService(IAppAnalyticsSdk* sdk);

    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& parameterName,
                     const AnalyticsValue& value) override;
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void ReportLevelStarted(int nLvl) override;
    void ReportLevelEnded(int nLvl) override;

    // The SDK's form of the parameters, one per input in order, by the value's kind: text stays
    // text, a 32-bit integer becomes a 64-bit one, a float becomes a double. A missing value, or
    // one of another kind (bool, double), is not sent.
    static std::vector<IAppAnalyticsSdk::Parameter>
    GetParametersArray(const std::vector<AnalyticsParameter>& parameters);

    // Set by the first exception; from then on every operation returns at once.
    static bool HasFailed() { return m_bEventAnalyticsError.load(); }
    // Forgets the failure, as a new launch would (tests and tools running the game again).
    static void ClearErrorForNewRun() { m_bEventAnalyticsError = false; }

private:
    template <class Call> void Guarded(const char* what, Call&& call);

    static inline std::atomic<bool> m_bEventAnalyticsError{false};
    IAppAnalyticsSdk* m_sdk;
};
