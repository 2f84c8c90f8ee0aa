#pragma once

// The games service on a desktop computer: saved games and leaderboard scores kept as files in a
// "cloud" folder, a setting, which may be a folder that a sync tool shares between computers (or
// simply one folder that two game instances on one machine both use).
//
// Sign-in succeeds when the cloud folder exists and can be written, and fails otherwise, so both
// paths can be seen; it also removes temporary files that stopped writers left behind (see below).
// Sign-out only forgets the sign-in. Nothing ever creates the cloud folder itself: a vanished one
// fails opens, commits and score reports alike.
//
// Saved games are versioned. Layout, below the cloud folder:
//   saved_games/<name>/<version>.save        one committed version: a JSON header line
//                                            ({"parent", "device", "committed", ...}) then the bytes
//   saved_games/<name>/<version>.superseded  empty marker: a later version was made from this one,
//                                            or a conflict resolution dropped it
//   leaderboards/<leaderboard id>/<player>.score   that player's best score, as decimal text
// Files are only ever created whole (written aside as "<file>.tmp-<host>_<pid>_<token>", flushed,
// renamed into place), never changed in place, so a sync tool copying them between computers cannot
// tear one, and two instances need no lock. A writer killed between the two steps leaves its
// temporary file; the next sign-in removes those of writers no longer running on this computer (and
// any older than c_nStaleTemporarySeconds).
//
// Version names are "c<counter>-<commit time in ns>-<instance>-<n>": the counter, one more than the
// highest in the folder, orders them (oldest first), so a clock set back cannot put a new version
// before an old one; the time is only a label. Names from before counters begin with the time and
// sort before every counted one.
//
// The current versions of a saved game are those without a marker. One is the normal case. A
// commit is made from the version its open found, as a phone's service does: it replaces that
// version while it is still current, and when another commit came first the two stand side by
// side, a real conflict, which the next open (by either instance) hands to the conflict callback
// with the oldest current version as the original. The choice marks the other one. Old marked
// versions beyond the newest c_nKeptSupersededVersions are deleted.
//
// A version file whose header line is damaged is read as the bytes it holds (the game judges them,
// as it would a phone's damaged saved game), not failed.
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
    // A temporary file this old is left over whoever wrote it: no write takes this long.
    static constexpr int c_nStaleTemporarySeconds = 600;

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
    // A new version's name; `timeLabel` receives its commit time (ns since the epoch, 20 digits).
    std::string NewVersionName(const std::string& name, std::string& timeLabel);
    bool IsTemporaryFileStale(const std::filesystem::path& file) const;
    void RemoveStaleTemporaryFiles() const;

    void DoOpen(const std::string& name, bool prefetch, const ConflictCallback& onConflict,
                const OpenCallback& onOpened);
    void DoRead(const SavedGame& game, const ReadCallback& onRead);
    void DoCommit(const SavedGame& game, const SavedGameMetadataUpdate& update, const Bytes& data,
                  const CommitCallback& onWritten);
    bool DoReportScore(std::int64_t score, const std::string& leaderboardID);

    Settings m_settings;
    ClientConfiguration m_configuration;
    std::atomic<bool> m_bAuthenticated{false};
    std::string m_strInstanceToken;  // random, keeps version names of instances apart
    std::string m_strTemporaryToken; // "<host>_<pid>_<instance>": who wrote a temporary file
    std::uint64_t m_nCounter = 0;
    std::uint64_t m_nNextHandle = 0;
    std::map<std::uint64_t, OpenGame> m_openGames;
    mutable std::mutex m_queueMutex;
    std::deque<std::function<void()>> m_queue;
};
