/*
 * Simulates sign-in, score reports and saved games with version conflicts, all in memory. Requests
 * are logged in m_calls at once, while their completions are queued until DispatchCallbacks runs
 * them. A saved game is a list of versions; two or more mean a conflict, which opening settles
 * through the caller's callback before it issues a handle. Reads and commits need that handle, and
 * a successful commit uses it up. Scripted failures are spent by the next matching request.
 */
#include "support/fake/FakeGamesService.h"

#include <stdexcept>

// Serves one conflict round on CompleteOpen's stack. m_chosen stays empty if the callback chooses
// nothing, and a second choice replaces the first.
class FakeGamesService::Resolver : public IGamesService::IConflictResolver {
public:
    void ChooseMetadata(const SavedGame& chosen) override { m_chosen = chosen.m_strVersion; }
    std::optional<std::string> m_chosen;
};

void FakeGamesService::SetSavedGame(const std::string& name, Bytes data)
{
    m_savedGames[name] = {Version{NewVersionId(), std::move(data)}};
}

// The order matters: CompleteOpen takes index 0 as the original and index 1 as the unmerged side.
// A side given as nullopt has no readable data, so the conflict callback gets null for it.
void FakeGamesService::SetConflict(const std::string& name, std::optional<Bytes> original,
                                   std::optional<Bytes> unmerged)
{
    m_savedGames[name] = {Version{NewVersionId(), std::move(original)},
                          Version{NewVersionId(), std::move(unmerged)}};
}

std::optional<IGamesService::Bytes> FakeGamesService::GetSavedGame(const std::string& name) const
{
    const auto it = m_savedGames.find(name);
    // Opening an unknown name leaves an empty version list in the map, so a found entry can still
    // mean that nothing was saved.
    if (it == m_savedGames.end() || it->second.empty()) return std::nullopt;
    return it->second.front().data;
}

std::size_t FakeGamesService::GetVersionCount(const std::string& name) const
{
    const auto it = m_savedGames.find(name);
    return it == m_savedGames.end() ? 0 : it->second.size();
}

// Matches only at the start of an entry, so "Read slot1" also counts "Read slot10".
int FakeGamesService::CountCalls(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& call : m_calls)
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The limit ends the loop when callbacks keep queuing new ones. A result equal to `rounds` can
// therefore mean that work is still pending.
int FakeGamesService::DispatchAll(int rounds)
{
    int round = 0;
    while (!m_pending.empty() && round < rounds) {
        DispatchCallbacks();
        ++round;
    }
    return round;
}

std::optional<IGamesService::SavedGameRequestStatus> FakeGamesService::TakeFailure(eOperation operation)
{
    const auto it = m_failNext.find(operation);
    if (it == m_failNext.end()) return std::nullopt;
    const SavedGameRequestStatus status = it->second;
    m_failNext.erase(it);
    return status;
}

void FakeGamesService::InitializeInstance(const ClientConfiguration& configuration)
{
    m_configuration = configuration;
    m_calls.push_back(std::string("InitializeInstance savedGames=") +
                      (configuration.m_bEnableSavedGames ? "1" : "0"));
}

void FakeGamesService::Activate()
{
    m_bActivated = true;
    m_calls.emplace_back("Activate");
}

void FakeGamesService::Authenticate(CompletionCallback onComplete)
{
    m_calls.emplace_back("Authenticate");
    if (m_strThrowOnSignIn) {
        // Copied first, because the reset that makes the throw one-time destroys the stored text.
        const std::string message = *m_strThrowOnSignIn;
        m_strThrowOnSignIn.reset();
        throw std::runtime_error(message);
    }
    // The outcome is fixed now, but m_bAuthenticated changes only at dispatch; a score reported in
    // between still sees the old sign-in state.
    const bool success = m_bSignInSucceeds;
    Queue([this, success, onComplete = std::move(onComplete)] {
        m_bAuthenticated = success;
        if (onComplete) onComplete(success);
    });
}

void FakeGamesService::SignOut()
{
    m_calls.emplace_back("SignOut");
    m_bAuthenticated = false;
}

void FakeGamesService::ReportScore(std::int64_t score, const std::string& leaderboardID,
                                   CompletionCallback onComplete)
{
    m_calls.push_back("ReportScore " + std::to_string(score) + " " + leaderboardID);
    bool success = m_bAuthenticated && !m_bFailNextReport;
    // Cleared even when the report fails for lack of a sign-in, so the scripted failure never
    // carries over to a later report.
    m_bFailNextReport = false;
    if (success) m_reportedScores.emplace_back(score, leaderboardID);
    Queue([success, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(success);
    });
}

void FakeGamesService::ShowLeaderboardUI()
{
    m_calls.emplace_back("ShowLeaderboardUI");
    ++m_nLeaderboardShown;
}

void FakeGamesService::OpenWithManualConflictResolution(const std::string& name, DataSource /*source*/,
                                                        bool prefetchDataOnConflict,
                                                        ConflictCallback onConflict, OpenCallback onOpened)
{
    m_calls.push_back("Open " + name);
    // Taken before the sign-in check, so a scripted status wins over AuthenticationError and is
    // spent either way.
    std::optional<SavedGameRequestStatus> failure = TakeFailure(eOperation::eOpen);
    if (!failure && !m_bAuthenticated) failure = SavedGameRequestStatus::AuthenticationError;
    if (failure) {
        Queue([status = *failure, name, onOpened = std::move(onOpened)] {
            if (onOpened) onOpened(status, SavedGame{name, {}, 0});
        });
        return;
    }
    // Versions are looked up when this runs, so changes made to the save between request and
    // dispatch are seen.
    Queue([this, name, prefetchDataOnConflict, onConflict = std::move(onConflict),
           onOpened = std::move(onOpened)] {
        CompleteOpen(name, prefetchDataOnConflict, onConflict, onOpened);
    });
}

void FakeGamesService::CompleteOpen(const std::string& name, bool prefetch,
                                    const ConflictCallback& onConflict, const OpenCallback& onOpened)
{
    std::vector<Version>& versions = m_savedGames[name];
    // Each round drops one of the first two versions, so three versions need two rounds: choosing
    // the second of A, B, C leaves B against C.
    while (versions.size() >= 2) {
        m_calls.push_back("Conflict " + name);
        const SavedGame original{name, versions[0].id, 0};
        const SavedGame unmerged{name, versions[1].id, 0};
        // Null without prefetch or without data. Otherwise it points into the version list, which
        // the erase below changes, so the callback must not keep it.
        const Bytes* originalData = prefetch && versions[0].data ? &*versions[0].data : nullptr;
        const Bytes* unmergedData = prefetch && versions[1].data ? &*versions[1].data : nullptr;
        Resolver resolver;
        if (onConflict) onConflict(resolver, original, originalData, unmerged, unmergedData);
        if (resolver.m_chosen == versions[0].id) {
            m_calls.emplace_back("Choose original");
            versions.erase(versions.begin() + 1);
        } else if (resolver.m_chosen == versions[1].id) {
            m_calls.emplace_back("Choose unmerged");
            versions.erase(versions.begin());
        } else {
            // With no choice, or an id matching neither side, the open fails and both versions
            // stay, so the next open meets the same conflict.
            if (onOpened) onOpened(SavedGameRequestStatus::InternalError, SavedGame{name, {}, 0});
            return;
        }
    }
    const std::uint64_t handle = ++m_nNextHandle;
    const std::string version = versions.empty() ? std::string() : versions.front().id;
    // Pins the version current at opening, which CommitUpdate later compares with the front of the
    // list to detect a stale write.
    m_openGames[handle] = OpenGame{name, version};
    if (onOpened) onOpened(SavedGameRequestStatus::Success, SavedGame{name, version, handle});
}

void FakeGamesService::ReadBinaryData(const SavedGame& game, ReadCallback onRead)
{
    m_calls.push_back("Read " + game.m_strName);
    std::optional<SavedGameRequestStatus> failure = TakeFailure(eOperation::eRead);
    const auto open = m_openGames.find(game.m_nHandle);
    if (!failure && open == m_openGames.end()) failure = SavedGameRequestStatus::BadInputError;
    Bytes data;
    if (!failure) {
        for (const Version& version : m_savedGames[open->second.name])
            if (version.id == open->second.version) {
                if (version.data)
                    data = *version.data;
                else
                    failure = SavedGameRequestStatus::InternalError;
            }
    }
    const SavedGameRequestStatus status = failure.value_or(SavedGameRequestStatus::Success);
    Queue([status, data = std::move(data), onRead = std::move(onRead)] {
        if (onRead) onRead(status, data);
    });
}

void FakeGamesService::CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& /*update*/,
                                    Bytes data, CommitCallback onWritten)
{
    m_calls.push_back("Commit " + game.m_strName + " " + std::to_string(data.size()) + " bytes");
    std::optional<SavedGameRequestStatus> failure = TakeFailure(eOperation::eCommit);
    const auto open = m_openGames.find(game.m_nHandle);
    if (!failure && open == m_openGames.end()) failure = SavedGameRequestStatus::BadInputError;
    SavedGame written{game.m_strName, {}, 0};
    if (!failure) {
        std::vector<Version>& versions = m_savedGames[open->second.name];
        Version created{NewVersionId(), std::move(data)};
        // Read before `created` is moved into the list below.
        written.m_strVersion = created.id;
        // If two handles were opened on version A, committing the first leaves {B}. The second
        // still names A, so its commit gives {B, C} and the next open reports a conflict.
        const bool fromCurrent = versions.empty() || versions.front().id == open->second.version;
        if (fromCurrent && versions.size() <= 1)
            versions = {std::move(created)};
        else
            versions.push_back(std::move(created)); // made from an older version: a conflict
        // Comes last because the lookups above use `open`. A second commit through this handle
        // gets BadInputError, while a failed commit keeps the handle usable.
        m_openGames.erase(open);
    }
    const SavedGameRequestStatus status = failure.value_or(SavedGameRequestStatus::Success);
    Queue([status, written, onWritten = std::move(onWritten)] {
        if (onWritten) onWritten(status, written);
    });
}

void FakeGamesService::DispatchCallbacks()
{
    // Only what was ready when the call began; callbacks queued meanwhile wait for the next one.
    for (std::size_t count = m_pending.size(); count > 0 && !m_pending.empty(); --count) {
        std::function<void()> callback = std::move(m_pending.front());
        // Removed before the call, so a callback that dispatches again cannot run itself twice.
        // Such a nested call may drain the queue, hence the loop's extra empty check.
        m_pending.pop_front();
        callback();
    }
}
