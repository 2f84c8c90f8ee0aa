#pragma once

// An append-only file of JSON lines, one analytics record per line, as the desktop analytics back
// ends write them:
//     {"event":"gameplayFinished","parameters":{"date":"05/03/2021","version":"0.1.0","levelPlaytime":12.5,"currentLevelID":3}}
// Each line is written whole or not at all, so a reader (a person, a script) sees every record
// that was reported, in order, each line one JSON value: a write that runs out of room (a full
// disk) is cut back to where its line began, and a line left unfinished earlier (a process killed
// mid-write) is cut off before the next one is added. Values keep their kind: text as a JSON string, integers
// as JSON integers, floats and doubles as JSON numbers with a fraction or exponent ("12.0"), booleans as
// true/false, a missing value as null. Safe from any thread.

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/JsonRecord.h"
#include "platform/AnalyticsValue.h"

class DesktopAnalyticsFile {
public:
    explicit DesktopAnalyticsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Appends `record` as one line. Throws std::runtime_error naming the file when it cannot be
    // opened or written, having left no part of the line (a missing folder is not created: it
    // stands for storage being unavailable).
    void Append(const engine::OrderedJson& record);
    // Whether a line could be appended now (opens the file for appending, creating it).
    bool CanAppend() const;

    const std::filesystem::path& GetPath() const { return m_path; }

    static engine::OrderedJson ToJson(const AnalyticsValue& value);

private:
    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
};
