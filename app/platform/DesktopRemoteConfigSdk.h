#pragma once

// The remote-configuration SDK on a desktop computer. The "server" is a JSON file that an operator
// drops into the data folder, "remote_config.json", mapping keys to values:
//     { "hintFreeLevelNumber": 12, "tooltipEnabled": false, "playHintsAnimAfter": 7.5 }
// so a tuning value can be changed without a rebuild. The game activates it at launch (the first
// fetch-and-activate); later plain fetches read it again but, as on a phone, what they read only
// takes effect at an activation, i.e. the next launch.
//
// Values are kept as their text in the file: strings as they stand, numbers exactly as written
// ("7.50" stays "7.50", an integer too long for 64 bits stays as written, so the game's conversions
// see what the operator wrote and refuse what does not fit), booleans as "true"/"false". A null
// leaves the key unset. An array or object is not a value: it is left out with a log line. A later
// duplicate key wins (logged). A number no double can hold (1e400) makes the JSON unreadable.
//
// A file that is missing means no key is set (every read keeps its default). A file that cannot be
// read or parsed, or is not an object, fails the fetch: an error line naming the file and what is
// wrong, the values in effect stay as they were (none at launch: defaults), never a crash.
//
// Fetches read the file on a worker thread and complete from there; GetValue is safe meanwhile.

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "app/platform/DesktopAnalyticsWorker.h"
#include "platform/IRemoteConfigSdk.h"

class DesktopRemoteConfigSdk : public IRemoteConfigSdk {
public:
    static constexpr const char* c_strFileName = "remote_config.json";
    static constexpr std::size_t c_nMaxFileBytes = 1 << 20; // a tuning file is tiny; refuse anything huge

    using Values = std::map<std::string, std::string>;

    explicit DesktopRemoteConfigSdk(const std::filesystem::path& dataFolder);

    const std::filesystem::path& GetFilePath() const { return m_filePath; }
    // Blocks until every fetch asked for so far has completed (tests, shutdown).
    void WaitUntilIdle() { m_worker.WaitUntilIdle(); }

    // Reads the key-to-value object in `text` into `out` (text of each value, see the top). False,
    // with `error` set and `out` untouched, when the text is not a JSON object. `fileName` only
    // names the file in log lines about single entries.
    static bool ParseValues(std::string_view text, std::string_view fileName, Values& out,
                            std::string& error);

    // --- IRemoteConfigSdk ----------------------------------------------------------------------
    void FetchAndActivateAsync(FetchCallback onDone) override;
    void FetchAsync() override;
    RemoteConfigValue GetValue(const std::string& key) const override;

private:
    // The file's values; false (logged) when it exists but cannot be used.
    bool ReadFile(Values& out, std::string& error) const;

    std::filesystem::path m_filePath;
    mutable std::mutex m_mutex;      // guards m_active
    Values m_active;                 // in effect
    DesktopAnalyticsWorker m_worker; // last: joined before the rest goes
};
