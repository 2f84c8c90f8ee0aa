#pragma once

// The platform games service: player sign-in, a leaderboard, and saved games (named blobs of bytes
// kept by the service for the signed-in player, with versions and conflicts).
//
// Contents
//   1. Types: request status, data source, saved-game handle, metadata update, conflict resolver
//   2. Set-up and sign-in
//   3. Leaderboard
//   4. Saved games
//   5. Delivery of callbacks
//
// Threads: every callback is delivered on the main thread, from DispatchCallbacks, which the host
// calls once at the start of every frame (before input and component updates). An implementation
// that works on other threads queues its results there; none calls back from inside the request
// that started it. Requests are made on the main thread.
//
// Saved games and conflicts: opening a saved game by name gives a handle to its current version.
// When two devices (or two game instances) have committed from the same earlier version, the
// service holds two versions of it: opening then reports a conflict to the conflict callback, with
// both versions (and their bytes when prefetching was asked for). The callback must choose one
// version through the resolver before it returns; the other is dropped, and the open completes with
// a handle to the chosen one. If more than two versions compete the callback is called again. A
// callback that chooses nothing fails the open.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IGamesService {
public:
    // --- 1. Types ------------------------------------------------------------------------------
    using Bytes = std::vector<std::uint8_t>;

    enum class SavedGameRequestStatus {
        Success,
        TimeoutError,        // the service did not answer in time
        AuthenticationError, // no player is signed in
        InternalError,       // the service failed (storage unreachable, damaged data, ...)
        BadInputError,       // the request itself is wrong (no such open handle, bad name)
    };
    // The service's name for a status, as log lines print it ("Success", "InternalError", ...).
    static const char* ToString(SavedGameRequestStatus status);

    enum class DataSource {
        ReadCacheOrNetwork, // the device's cached copy when there is one, else the network
        ReadNetworkOnly,
    };

    struct ClientConfiguration {
        bool m_bEnableSavedGames = false;
    };

    // An opened saved game. Only the service that opened it can use it, until it is committed
    // (the commit hands back a handle to the new version) or another open replaces it.
    struct SavedGame {
        std::string m_strName;       // the saved game's name
        std::string m_strVersion;    // the service's id of the version opened; empty for a new game
        std::uint64_t m_nHandle = 0; // the service's id of this open; 0 means "not open"
        bool IsOpen() const { return m_nHandle != 0; }
    };

    // What a commit changes besides the bytes; an empty member leaves that part as it was.
    struct SavedGameMetadataUpdate {
        std::optional<std::string> m_strDescription;
        std::optional<Bytes> m_coverImage;      // PNG bytes
        std::optional<double> m_fPlayedSeconds; // total time played
    };

    class IConflictResolver {
    public:
        virtual ~IConflictResolver() = default;
        // Keeps `chosen` (one of the two versions the conflict callback was given) and drops the
        // other.
        virtual void ChooseMetadata(const SavedGame& chosen) = 0;
    };

    using CompletionCallback = std::function<void(bool success)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus status, const SavedGame& game)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus status, const Bytes& data)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus status, const SavedGame& game)>;
    // `original` is the version the service holds as current, `unmerged` the one that competes
    // with it. A data pointer is null when that version's bytes could not be fetched (or were not
    // prefetched); it is valid only during the call.
    using ConflictCallback =
        std::function<void(IConflictResolver& resolver, const SavedGame& original, const Bytes* originalData,
                           const SavedGame& unmerged, const Bytes* unmergedData)>;

    virtual ~IGamesService() = default;

    // --- 2. Set-up and sign-in -----------------------------------------------------------------
    // Configures the service once at start (saved games must be enabled for the saved-game calls).
    virtual void InitializeInstance(const ClientConfiguration& configuration) = 0;
    // Makes this service the platform's social back end.
    virtual void Activate() = 0;
    // Whether the local player is signed in. Safe to read at any time.
    virtual bool IsAuthenticated() const = 0;
    // Starts the local player's sign-in; `onComplete(true)` once signed in. May throw
    // std::runtime_error when the sign-in cannot even be started.
    virtual void Authenticate(CompletionCallback onComplete) = 0;
    virtual void SignOut() = 0;

    // --- 3. Leaderboard ------------------------------------------------------------------------
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardID,
                             CompletionCallback onComplete) = 0;
    virtual void ShowLeaderboardUI() = 0;

    // --- 4. Saved games ------------------------------------------------------------------------
    // Opens (or creates) the saved game `name`, resolving conflicts through `onConflict`.
    virtual void OpenWithManualConflictResolution(const std::string& name, DataSource source,
                                                  bool prefetchDataOnConflict, ConflictCallback onConflict,
                                                  OpenCallback onOpened) = 0;
    // Reads the bytes of the opened version (empty for a new saved game).
    virtual void ReadBinaryData(const SavedGame& game, ReadCallback onRead) = 0;
    // Replaces the saved game's bytes with `data` as a new version made from the opened one.
    virtual void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, Bytes data,
                              CommitCallback onWritten) = 0;

    // --- 5. Delivery ---------------------------------------------------------------------------
    // Delivers every callback that is ready, on the calling (main) thread. Called by the host at
    // the start of every frame.
    virtual void DispatchCallbacks() = 0;
};

inline const char* IGamesService::ToString(SavedGameRequestStatus status)
{
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    }
    return "UnknownStatus";
}
