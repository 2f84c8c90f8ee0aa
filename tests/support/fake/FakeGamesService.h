#pragma once

// A games service for tests: everything happens in memory, callbacks wait in a queue until
// DispatchCallbacks (as on a device, never inside the request), and every request is recorded.
// Scriptable: sign-in that fails or throws, a saved game holding two conflicting versions (with or
// without their bytes), an open, read or commit that fails once with a given status, a score
// report that fails.
//
// Saved games keep versions: the first is current; a second one means a conflict, which the next
// open hands to the conflict callback. A commit made from the current version replaces it; a
// commit made from a version that is no longer current (another commit came first) is kept beside
// it, so the conflict is real.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IGamesService.h"

class FakeGamesService : public IGamesService {
public:
    enum class eOperation { eOpen, eRead, eCommit };

    // --- Scripting -----------------------------------------------------------------------------
    // Signs the player in or out at once, without a callback.
    void SetAuthenticated(bool signedIn) { m_bAuthenticated = signedIn; }
    // Outcome of the sign-ins that follow (success by default).
    void SetSignInResult(bool success) { m_bSignInSucceeds = success; }
    // The next Authenticate throws std::runtime_error with this message.
    void ThrowOnNextSignIn(std::string message) { m_strThrowOnSignIn = std::move(message); }
    // The next request of that kind completes with `status` (and changes nothing).
    void FailNext(eOperation operation, SavedGameRequestStatus status) { m_failNext[operation] = status; }
    void FailNextScoreReport() { m_bFailNextReport = true; }

    // Replaces the saved game with one version holding `data`.
    void SetSavedGame(const std::string& name, Bytes data);
    // Two versions in conflict: `original` is current, `unmerged` competes. A missing value stands
    // for bytes the service cannot fetch.
    void SetConflict(const std::string& name, std::optional<Bytes> original, std::optional<Bytes> unmerged);

    // --- Reading back --------------------------------------------------------------------------
    // Bytes of the current version; nothing when there is no saved game (or its bytes are missing).
    std::optional<Bytes> GetSavedGame(const std::string& name) const;
    std::size_t GetVersionCount(const std::string& name) const;
    // Every request, in order: "InitializeInstance savedGames=1", "Activate", "Authenticate",
    // "SignOut", "ReportScore <score> <id>", "ShowLeaderboardUI", "Open <name>", "Read <name>",
    // "Commit <name> <n> bytes", "Conflict <name>", "Choose original" / "Choose unmerged".
    const std::vector<std::string>& Calls() const { return m_calls; }
    int CountCalls(const std::string& prefix) const;
    std::size_t PendingCallbacks() const { return m_pending.size(); }
    // Dispatches until nothing is pending (at most `rounds` times); returns the number of rounds.
    int DispatchAll(int rounds = 100);

    ClientConfiguration m_configuration;
    bool m_bActivated = false;
    int m_nLeaderboardShown = 0;
    std::vector<std::pair<std::int64_t, std::string>> m_reportedScores;

    // --- IGamesService -------------------------------------------------------------------------
    void InitializeInstance(const ClientConfiguration& configuration) override;
    void Activate() override;
    bool IsAuthenticated() const override { return m_bAuthenticated; }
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
    struct Version {
        std::string id;
        std::optional<Bytes> data;
    };
    struct OpenGame {
        std::string name;
        std::string version;
    };
    class Resolver;

    void Queue(std::function<void()> callback) { m_pending.push_back(std::move(callback)); }
    std::optional<SavedGameRequestStatus> TakeFailure(eOperation operation);
    std::string NewVersionId() { return "v" + std::to_string(++m_nNextVersion); }
    void CompleteOpen(const std::string& name, bool prefetch, const ConflictCallback& onConflict,
                      const OpenCallback& onOpened);

    bool m_bAuthenticated = false;
    bool m_bSignInSucceeds = true;
    std::optional<std::string> m_strThrowOnSignIn;
    bool m_bFailNextReport = false;
    std::map<eOperation, SavedGameRequestStatus> m_failNext;
    std::map<std::string, std::vector<Version>> m_savedGames;
    std::map<std::uint64_t, OpenGame> m_openGames;
    std::uint64_t m_nNextHandle = 0;
    int m_nNextVersion = 0;
    std::deque<std::function<void()>> m_pending;
    std::vector<std::string> m_calls;
};
