#pragma once

// The engine's own analytics on a desktop computer: every custom and level event is appended as a
// JSON line (see DesktopAnalyticsFile) to "engine_analytics.jsonl" in the data folder:
//     {"event":"appStart","parameters":{"date":"05/03/2021","version":"0.1.0"}}
//     {"event":"levelStart","parameters":{"level":3}}
// The first write that fails (the folder is gone, the disk is full) throws std::runtime_error; the
// game's front object logs it and still gives the event to its other back ends. From then on the
// back end is off: events are dropped without a line each, while every one still tries its write,
// and the first that succeeds (the folder is writable again) turns it back on, with one line. Main
// thread only.

#include <filesystem>
#include <string>

#include "app/platform/DesktopAnalyticsFile.h"
#include "platform/IEngineAnalytics.h"

class DesktopAnalyticsEngine : public IEngineAnalytics {
public:
    static constexpr const char* c_strFileName = "engine_analytics.jsonl";
    // The names the engine gives its standard level events.
    static constexpr const char* c_strLevelStart = "levelStart";
    static constexpr const char* c_strLevelComplete = "levelComplete";

    explicit DesktopAnalyticsEngine(const std::filesystem::path& dataFolder);

    const std::filesystem::path& GetFilePath() const { return m_file.GetPath(); }
    // Whether a write failed and none has succeeded since.
    bool IsOff() const { return m_bOff; }

    void CustomEvent(const std::string& name, const Parameters& parameters) override;
    void LevelStart(int nLevel) override;
    void LevelComplete(int nLevel) override;

private:
    void Append(const engine::OrderedJson& record);

    DesktopAnalyticsFile m_file;
    bool m_bOff = false;
    int m_nDropped = 0; // events dropped while off
};
