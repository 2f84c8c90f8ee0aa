#pragma once

// The games service on a desktop computer: saved games and leaderboard scores kept as files in a
// "cloud" folder, a setting, which may be a folder that a sync tool shares between computers (or
// simply one folder that two game instances on one machine both use).
//
// Sign-in succeeds when the cloud folder exists and can be written, and fails otherwise, so both
// paths can be seen. Sign-out only forgets the sign-in.
//
// Saved games are versioned. Layout, below the cloud folder:
//   saved_games/<name>/<version>.save        one committed version: a JSON header line
//                                            ({"parent", "device", "committed", ...}) then the bytes
//   saved_games/<name>/<version>.superseded  empty marker: a later version was made from this one,
//                                            or a conflict resolution dropped it
//   leaderboards/<leaderboard id>/<player>.score   that player's best score, as decimal text
// Files are only ever created whole (written aside, flushed, renamed into place), never changed in
// place, so a sync tool copying them between computers cannot tear one, and two instances need no
// lock. Version names start with the commit time in nanoseconds, so they sort oldest first.
//
// The current versions of a saved game are those without a marker. One is the normal case. A
// commit is made from the version this instance last read or wrote of that saved game (its copy of
// the data), or from the opened version if it has read none: so two instances that commit from the
// same version leave two current versions, a real conflict, which the next open (by either) hands
// to the conflict callback with the oldest current version as the original. The choice marks the
// other one. Old marked versions beyond the newest c_nKeptSupersededVersions are deleted.
//
// All file work runs on the main thread inside DispatchCallbacks (the host calls it at the start of
// every frame); each request only queues its work, so no callback runs inside the request. The
// files are small. A missing or damaged file gives an InternalError status and a log line.

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/IGamesService.h"

class DesktopGamesService : public IGamesService {
public:
    struct Settings {
        std::filesystem::path m_cloudFolder;     // must exist: it stands for the service being reachable
        std::string m_strPlayerName = "player";  // the name scores are kept under
        std::string m_strDeviceName = "desktop"; // written into each version, for people reading the files
    };
    struct LeaderboardEntry {
        std::string m_strPlayer;
        std::int64_t m_nScore = 0;
    };

    static constexpr int c_nKeptSupersededVersions = 8;

    explicit DesktopGamesService(Settings settings);

    // The leaderboard's best scores, highest first.
    std::vector<LeaderboardEntry> ReadLeaderboard(const std::string& leaderboardID) const;
    // Shows the leaderboard when ShowLeaderboardUI is called (the front end's screen); when unset
    // the table is logged.
    std::function<void(const std::string& leaderboardID, const std::vector<LeaderboardEntry>&)>
        m_onShowLeaderboard;
    // The leaderboard ShowLeaderboardUI shows (the game reports to one).
    std::string m_strShownLeaderboardID;

    const Settings& GetSettings() const { return m_settings; }

    // --- IGamesService -------------------------------------------------------------------------
    void InitializeInstance(const ClientConfiguration& configuration) override;
    void Activate() override;
    bool IsAuthenticated() const override { return m_bAuthenticated.load(); }
    void Authenticate(CompletionCallback onComplete) override;
    void SignOut() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardID,
                     CompletionCallback onComplete) override;
    void ShowLeaderboardUI() override;
    void OpenWithManualConflictResolution(const std::string& name, DataSource source,
                                          bool prefetchDataOnConflict, ConflictCallback onConflict,
                                          OpenCallback onOpened) override;
    void ReadBinaryData(const SavedGame& game, ReadCallback onRead) override;
    void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, Bytes data,
                      CommitCallback onWritten) override;
    void DispatchCallbacks() override;

private:
    struct OpenGame {
        std::string name;
        std::string version;
    };
    class Resolver;

    void Queue(std::function<void()> work);
    bool CloudReachable() const;
    std::filesystem::path SavedGameFolder(const std::string& name) const;
    // Current (unmarked) versions, oldest first; nothing when the folder cannot be listed.
    std::optional<std::vector<std::string>> CurrentVersions(const std::string& name) const;
    std::optional<Bytes> ReadVersion(const std::string& name, const std::string& version) const;
    bool MarkSuperseded(const std::string& name, const std::string& version) const;
    void PruneSuperseded(const std::string& name) const;
    std::string NewVersionName();

    void DoOpen(const std::string& name, bool prefetch, const ConflictCallback& onConflict,
                const OpenCallback& onOpened);
    void DoRead(const SavedGame& game, const ReadCallback& onRead);
    void DoCommit(const SavedGame& game, const SavedGameMetadataUpdate& update, const Bytes& data,
                  const CommitCallback& onWritten);
    bool DoReportScore(std::int64_t score, const std::string& leaderboardID);

    Settings m_settings;
    ClientConfiguration m_configuration;
    std::atomic<bool> m_bAuthenticated{false};
    std::string m_strInstanceToken; // random, keeps version and temporary names of instances apart
    std::uint64_t m_nCounter = 0;
    std::uint64_t m_nNextHandle = 0;
    std::map<std::uint64_t, OpenGame> m_openGames;
    std::map<std::string, std::string> m_knownVersion; // per saved game: the version last read or written
    mutable std::mutex m_queueMutex;
    std::deque<std::function<void()>> m_queue;
};
