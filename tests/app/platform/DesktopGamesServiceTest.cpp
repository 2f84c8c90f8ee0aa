/*
 * Runs DesktopGamesService against a temporary folder that plays the synced cloud folder, and
 * checks both the answers it gives and the version files it leaves there. Several Clients on one
 * folder, each with its own service, act as separate computers. A request is answered during
 * DispatchCallbacks, so the Client helpers pair the two calls and hand the answer back as a plain
 * value. The tests sign in, open, then commit with the SavedGame that the open returned, because
 * that object tells the commit which version it replaces. The last tests kill writer processes in
 * the middle of commits and plant version files by hand, to check temporary file cleanup and
 * version order.
 */
#include "app/platform/DesktopGamesService.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = IGamesService::Bytes;
using Status = IGamesService::SavedGameRequestStatus;
using SavedGame = IGamesService::SavedGame;

// Serves both as the saved game's name in requests and as its folder name under saved_games, so
// the tests can look at the files of the game they opened.
constexpr const char* kName = "orbitrasavedprogress";

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}
std::string TextOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Drives one service through whole requests: each helper queues a request and dispatches until its
// callback has run.
class Client {
public:
    // Saved games are switched on here, but signing in is left to the test, since some tests need
    // a client that is signed out or fails to sign in.
    Client(const fs::path& cloud, std::string player = "player")
    {
        DesktopGamesService::Settings settings;
        settings.m_cloudFolder = cloud;
        settings.m_strPlayerName = std::move(player);
        service = std::make_shared<DesktopGamesService>(settings);
        IGamesService::ClientConfiguration configuration;
        configuration.m_bEnableSavedGames = true;
        service->InitializeInstance(configuration);
    }

    bool SignIn()
    {
        std::optional<bool> result;
        service->Authenticate([&](bool success) { result = success; });
        service->DispatchCallbacks();
        // A callback that never ran counts as a failed sign-in.
        return result.value_or(false);
    }

    // The status starts as a failure, so an open whose callback never runs cannot pass for a
    // success.
    struct Opened {
        Status status = Status::InternalError;
        SavedGame game;
        int conflicts = 0;
        std::vector<std::string> seen; // "original:<text>|unmerged:<text>" per conflict
    };
    // Opens; on a conflict chooses the version whose bytes `choose` names ("original" by default).
    Opened Open(const std::string& choose = "original")
    {
        Opened opened;
        bool done = false;
        // The callbacks capture locals of this function by reference. That holds only because the
        // dispatch below runs them before Open returns.
        service->OpenWithManualConflictResolution(
            kName, IGamesService::DataSource::ReadCacheOrNetwork, true,
            [&](IGamesService::IConflictResolver& resolver, const SavedGame& original,
                const Bytes* originalData, const SavedGame& unmerged, const Bytes* unmergedData) {
                ++opened.conflicts;
                opened.seen.push_back(
                    "original:" + (originalData ? TextOf(*originalData) : std::string("<none>")) +
                    "|unmerged:" + (unmergedData ? TextOf(*unmergedData) : std::string("<none>")));
                // Any other word, such as "neither", resolves nothing and leaves the conflict
                // open. With three current versions this callback runs more than once in a single
                // open, and the same choice applies each time.
                if (choose == "original") resolver.ChooseMetadata(original);
                if (choose == "unmerged") resolver.ChooseMetadata(unmerged);
            },
            [&](Status status, const SavedGame& game) {
                opened.status = status;
                opened.game = game;
                done = true;
            });
        EXPECT_FALSE(done) << "no callback inside the request";
        service->DispatchCallbacks();
        EXPECT_TRUE(done);
        return opened;
    }
    std::pair<Status, std::string> Read(const SavedGame& game)
    {
        std::pair<Status, std::string> result{Status::InternalError, ""};
        service->ReadBinaryData(game, [&](Status status, const Bytes& data) {
            result = {status, TextOf(data)};
        });
        service->DispatchCallbacks();
        return result;
    }
    // The version inside `game` decides the outcome: if another commit has replaced it since the
    // open, this commit still succeeds but leaves a second current version.
    Status Commit(const SavedGame& game, const std::string& text)
    {
        Status result = Status::InternalError;
        service->CommitUpdate(game, {}, BytesOf(text),
                              [&](Status status, const SavedGame&) { result = status; });
        service->DispatchCallbacks();
        return result;
    }
    std::string OpenAndRead() { return Read(Open().game).second; }
    // A failed ASSERT returns from this helper only, not from the test that called it; the test is
    // marked failed and carries on.
    void OpenAndCommit(const std::string& text)
    {
        const Opened opened = Open();
        ASSERT_EQ(opened.status, Status::Success);
        ASSERT_EQ(Commit(opened.game, text), Status::Success);
    }
    bool ReportScore(std::int64_t score, const std::string& leaderboard)
    {
        std::optional<bool> result;
        service->ReportScore(score, leaderboard, [&](bool success) { result = success; });
        service->DispatchCallbacks();
        return result.value_or(false);
    }

    std::shared_ptr<DesktopGamesService> service;
};

// Matches the end of the name, so "c1.save.tmp-elsewhere" is not counted for ".save". A missing
// folder makes the iterator throw.
int FilesEndingWith(const fs::path& folder, const std::string& end)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The size check has to come first: for a name shorter than `end` the unsigned subtraction
        // would wrap around.
        count +=
            name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0 ? 1 : 0;
    }
    return count;
}

class DesktopGamesServiceTest : public testing::Test {
protected:
    engine::LogCapture capture;
    engine::test::TempFolder folder{"desktop-cloud"};
    fs::path SavedGameFolder() const { return folder.Path() / "saved_games" / kName; }
    // A replaced version keeps its .save file and gains a .superseded marker, so the difference is
    // the number of versions still in force. Three saves with two markers give 1; a result of 2
    // means an unresolved conflict.
    int CurrentVersions() const
    {
        return FilesEndingWith(SavedGameFolder(), ".save") -
               FilesEndingWith(SavedGameFolder(), ".superseded");
    }
};

TEST_F(DesktopGamesServiceTest, SignInSucceedsOnlyWhenTheCloudFolderCanBeReached)
{
    Client reachable(folder.Path());
    EXPECT_TRUE(reachable.SignIn());
    EXPECT_TRUE(reachable.service->IsAuthenticated());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "saved_games"));

    Client unreachable(folder.Path() / "not-mounted");
    EXPECT_FALSE(unreachable.SignIn());
    EXPECT_FALSE(unreachable.service->IsAuthenticated());
    EXPECT_FALSE(fs::exists(folder.Path() / "not-mounted")) << "the cloud folder is never created";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot be reached"));

    reachable.service->SignOut();
    EXPECT_FALSE(reachable.service->IsAuthenticated());
    // Signing out does not make requests throw or go unanswered: the open still reaches its
    // callback, with an authentication status.
    EXPECT_EQ(reachable.Open().status, Status::AuthenticationError);
}

TEST_F(DesktopGamesServiceTest, ASavedGameRoundTripsItsBytes)
{
    Client client(folder.Path());
    ASSERT_TRUE(client.SignIn());
    const Client::Opened fresh = client.Open();
    ASSERT_EQ(fresh.status, Status::Success);
    EXPECT_TRUE(fresh.game.m_strVersion.empty()) << "a new saved game";
    // Reading a game that has no version yet is a success with no bytes, which keeps "nothing
    // saved" apart from a failed read.
    EXPECT_EQ(client.Read(fresh.game), std::make_pair(Status::Success, std::string()));
    // The line break matters: a version file is a header line followed by the bytes, so only the
    // first line break in the file may end the header. The other bytes show that nothing is
    // treated as text.
    const std::string text = "2.0scrambled \xC3\xA7\n\x01 bytes";
    ASSERT_EQ(client.Commit(fresh.game, text), Status::Success);
    EXPECT_EQ(client.OpenAndRead(), text);

    // Another instance (another computer on the synced folder) reads the same.
    Client other(folder.Path());
    ASSERT_TRUE(other.SignIn());
    EXPECT_EQ(other.OpenAndRead(), text);
    EXPECT_EQ(CurrentVersions(), 1);
}

TEST_F(DesktopGamesServiceTest, CommitsFromTheSameVersionConflictUntilOneIsChosen)
{
    Client a(folder.Path());
    Client b(folder.Path());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    a.OpenAndCommit("base");
    // Both open "base", then both commit.
    const Client::Opened openedByA = a.Open();
    // Both opens must come before either commit. Opening b after a's commit would find "from a",
    // and b's commit would simply replace it without a conflict.
    const Client::Opened openedByB = b.Open();
    ASSERT_EQ(a.Commit(openedByA.game, "from a"), Status::Success);
    ASSERT_EQ(b.Commit(openedByB.game, "from b"), Status::Success);
    EXPECT_EQ(CurrentVersions(), 2) << "a real conflict";

    const Client::Opened opened = a.Open("unmerged");
    ASSERT_EQ(opened.status, Status::Success);
    EXPECT_EQ(opened.conflicts, 1);
    EXPECT_EQ(opened.seen, std::vector<std::string>{"original:from a|unmerged:from b"})
        << "the older one is the original";
    // The open returned the chosen version, and choosing it marked the other one superseded, so
    // the count falls from 2 to 1 before anything new is committed.
    EXPECT_EQ(a.Read(opened.game).second, "from b");
    EXPECT_EQ(CurrentVersions(), 1);
    ASSERT_EQ(a.Commit(opened.game, "a and b"), Status::Success);
    EXPECT_EQ(b.OpenAndRead(), "a and b");
    EXPECT_EQ(CurrentVersions(), 1);
}

TEST_F(DesktopGamesServiceTest, ACommitReplacesTheVersionItsOpenFoundAsAPhonesServiceDoes)
{
    Client a(folder.Path());
    Client b(folder.Path());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    a.OpenAndCommit("one");
    b.OpenAndRead();
    b.OpenAndCommit("two");
    a.OpenAndCommit("three"); // a never read "two", but its open found it: the commit replaces it
    EXPECT_EQ(CurrentVersions(), 1);
    EXPECT_EQ(b.OpenAndRead(), "three");
}

TEST_F(DesktopGamesServiceTest, ACommitAfterAnotherInstancesCommitSinceItsOpenConflictsWithIt)
{
    Client a(folder.Path());
    Client b(folder.Path());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    a.OpenAndCommit("one");
    const Client::Opened openedByA = a.Open(); // a opens "one"
    b.OpenAndCommit("two");                    // meanwhile b replaces it
    ASSERT_EQ(a.Commit(openedByA.game, "three"), Status::Success);
    EXPECT_EQ(CurrentVersions(), 2);
    // b's "two" was written before a's "three", so it is handed over as the original although a
    // opened first.
    EXPECT_EQ(b.Open().seen, std::vector<std::string>{"original:two|unmerged:three"});
}

TEST_F(DesktopGamesServiceTest, AConflictLeftUnchosenFailsTheOpen)
{
    Client a(folder.Path());
    Client b(folder.Path());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    a.OpenAndCommit("x");
    const Client::Opened openedByA = a.Open();
    b.OpenAndCommit("y"); // b never read: it commits from the version it opened, "x"
    EXPECT_EQ(CurrentVersions(), 1);
    ASSERT_EQ(a.Commit(openedByA.game, "z"), Status::Success); // a opened "x": conflicts with "y"
    EXPECT_EQ(CurrentVersions(), 2);
    // Failing the open without touching the versions keeps both sides' progress, so a later open
    // can still settle the conflict.
    EXPECT_EQ(a.Open("neither").status, Status::InternalError);
    EXPECT_EQ(CurrentVersions(), 2);
}

TEST_F(DesktopGamesServiceTest, ADamagedVersionFileIsReadAsTheBytesItHoldsForTheGameToJudge)
{
    Client a(folder.Path());
    Client b(folder.Path());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    a.OpenAndCommit("good");
    const Client::Opened openedByA = a.Open();
    const Client::Opened openedByB = b.Open();
    ASSERT_EQ(a.Commit(openedByA.game, "a2"), Status::Success);
    ASSERT_EQ(b.Commit(openedByB.game, "b2"), Status::Success);
    // Damage the newer version.
    std::vector<fs::path> versions;
    for (const auto& entry : fs::directory_iterator(SavedGameFolder()))
        if (entry.path().extension() == ".save") versions.push_back(entry.path());
    // File names begin with a counter padded with zeros to a fixed width, so sorting by name sorts
    // by age and the last one is b's "b2".
    std::sort(versions.begin(), versions.end());
    // There is no line break here, so no header can be split off and the whole text counts as the
    // saved bytes.
    std::ofstream(versions.back(), std::ios::trunc) << "no header here";
    const Client::Opened opened = a.Open("unmerged");
    EXPECT_EQ(opened.seen, std::vector<std::string>{"original:a2|unmerged:no header here"});
    EXPECT_EQ(a.Read(opened.game), std::make_pair(Status::Success, std::string("no header here")))
        << "not a failed read, which the game would take for a cloud out of reach";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is damaged"));

    // A version whose header is damaged but whose bytes follow it gives those bytes.
    std::ofstream(versions.back(), std::ios::trunc | std::ios::binary) << "{not json\n2.0bytes";
    // The earlier open chose this version, so it is the only current one and opens without a
    // conflict. The broken first line is dropped and the rest is returned, read afresh from the
    // file.
    EXPECT_EQ(a.Read(a.Open().game).second, "2.0bytes");
}

TEST_F(DesktopGamesServiceTest, OldVersionsArePruned)
{
    Client client(folder.Path());
    ASSERT_TRUE(client.SignIn());
    for (int i = 0; i < 30; ++i)
        client.OpenAndCommit("text " + std::to_string(i));
    EXPECT_EQ(client.OpenAndRead(), "text 29");
    // Thirty commits leave only the newest superseded versions up to the limit, plus the one
    // current version.
    EXPECT_EQ(FilesEndingWith(SavedGameFolder(), ".save"),
              DesktopGamesService::c_nKeptSupersededVersions + 1);
    EXPECT_EQ(CurrentVersions(), 1);
}

TEST_F(DesktopGamesServiceTest, RequestsFailWithAStatusWhenTheFolderGoesAway)
{
    Client client(folder.Path() / "cloud");
    fs::create_directories(folder.Path() / "cloud");
    ASSERT_TRUE(client.SignIn());
    // Opened while the folder still exists, so the commit below has a valid game and can fail only
    // because the folder is gone.
    const Client::Opened opened = client.Open();
    fs::remove_all(folder.Path() / "cloud");
    EXPECT_EQ(client.Commit(opened.game, "text"), Status::InternalError);
    EXPECT_EQ(client.Open().status, Status::InternalError);
    // A SavedGame made up by hand rather than returned by an open gets a different status from the
    // folder failures above.
    EXPECT_EQ(client.Read(SavedGame{kName, "v", 999}).first, Status::BadInputError);
}

TEST_F(DesktopGamesServiceTest, TheLeaderboardKeepsEachPlayersBestScore)
{
    Client ana(folder.Path(), "Ana");
    Client bo(folder.Path(), "Bo/Li");
    ASSERT_TRUE(ana.SignIn());
    EXPECT_FALSE(bo.ReportScore(5, "board")) << "not signed in";
    ASSERT_TRUE(bo.SignIn());
    EXPECT_TRUE(ana.ReportScore(12, "board"));
    // A lower score is still reported as a success, but the table keeps 12.
    EXPECT_TRUE(ana.ReportScore(9, "board"));
    EXPECT_TRUE(bo.ReportScore(15, "board"));
    const std::vector<DesktopGamesService::LeaderboardEntry> entries = ana.service->ReadLeaderboard("board");
    // One row per player, highest score first: Bo's 15 comes before Ana's 12 although Ana reported
    // first. The slash in Bo's name comes back as %2F.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_nScore, 15);
    EXPECT_EQ(entries[0].m_strPlayer, "Bo%2FLi");
    EXPECT_EQ(entries[1].m_strPlayer, "Ana");
    EXPECT_EQ(entries[1].m_nScore, 12);

    int shown = 0;
    ana.service->m_strShownLeaderboardID = "board";
    ana.service->m_onShowLeaderboard = [&](const std::string& id,
                                           const std::vector<DesktopGamesService::LeaderboardEntry>& table) {
        EXPECT_EQ(id, "board");
        EXPECT_EQ(table.size(), 2u);
        ++shown;
    };
    ana.service->ShowLeaderboardUI();
    EXPECT_EQ(shown, 1);
}

} // namespace

namespace {

// Searches subfolders too, and looks for the mark anywhere in the name because a suffix follows
// it.
int TemporaryFilesUnder(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    return count;
}

// Writes the layout of a real version file: one line of JSON, a line break, then the bytes. The
// empty parent names no earlier version, so planted files all count as current.
void WriteVersionFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << "{\"parent\":\"\",\"device\":\"planted\"}\n" << bytes;
}

} // namespace

TEST_F(DesktopGamesServiceTest, KilledWritersLeaveNoTemporaryFileAfterTheNextSignIn)
{
    {
        Client first(folder.Path());
        ASSERT_TRUE(first.SignIn());
        // Gives the saved game a first version, so the final read has a valid answer even if no
        // killed writer finished a commit.
        first.OpenAndCommit("start");
    }
    // 200 instances, each killed at some moment of its commits.
    int leftBehind = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        // The child sends one byte through this pipe once its first open has been dispatched, so
        // the parent does not kill it while it is still starting up.
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            DesktopGamesService::Settings settings;
            settings.m_cloudFolder = folder.Path();
            DesktopGamesService writer(settings);
            writer.InitializeInstance(IGamesService::ClientConfiguration{true});
            writer.Authenticate({});
            writer.DispatchCallbacks();
            for (int commit = 0; commit < 100000; ++commit) {
                writer.OpenWithManualConflictResolution(
                    kName, IGamesService::DataSource::ReadCacheOrNetwork, false,
                    [](IGamesService::IConflictResolver& resolver, const SavedGame& original, const Bytes*,
                       const SavedGame&, const Bytes*) { resolver.ChooseMetadata(original); },
                    [&](Status, const SavedGame& game) {
                        // The commit is requested from inside the open's callback, so the loop
                        // dispatches a second time to give it its turn.
                        writer.CommitUpdate(game, {}, BytesOf("commit " + std::to_string(commit)), {});
                    });
                writer.DispatchCallbacks();
                const char byte = 1;
                // _exit skips destructors and the test framework's shutdown, which belong to the
                // parent; the child holds only copies of those objects.
                if (commit == 0 && ::write(ready[1], &byte, 1) != 1) ::_exit(1);
                writer.DispatchCallbacks();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child is ready. If the child dies early, the read returns 0 instead of
        // hanging, because the parent has closed its own copy of the write end.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1); // it is committing
        ::close(ready[0]);
        // Killed at a different moment each time, spread over a few of its commits.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds((kill * 397) % 4000);
        // Spins rather than sleeps, since a sleep can overshoot by more than the gaps between the
        // delays. Kill 1 waits 397 microseconds, kill 10 waits 3970 and kill 11 wraps to 367, so
        // the 200 delays all differ and stay below 4000.
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child ensures that it has stopped writing before its files are counted,
        // and leaves no zombie process.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died from the signal. A normal exit would mean that it failed early
        // or ran out of commits, and the kill tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        leftBehind += TemporaryFilesUnder(folder.Path()); // each writer cleaned up before it at sign-in
    }
    RecordProperty("temporaryFilesLeftByKills", leftBehind);
    // A temporary file of a writer on another computer is left alone while it may still be writing,
    // and removed once it is old.
    const fs::path recent = SavedGameFolder() / "c1.save.tmp-elsewhere";
    const fs::path old = SavedGameFolder() / "c2.save.tmp-elsewhere";
    std::ofstream(recent) << "x";
    std::ofstream(old) << "x";
    // Backdating the file makes it look abandoned without the test having to wait.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));

    Client next(folder.Path());
    ASSERT_TRUE(next.SignIn());
    EXPECT_TRUE(fs::exists(recent));
    // The sign-in rightly kept this one, so the test removes it itself before expecting a count of
    // zero.
    fs::remove(recent);
    // Guards the test itself: if no kill had left a temporary file, the zero below would prove
    // nothing about the cleanup.
    EXPECT_GT(leftBehind, 0) << "some kill came between a temporary file and its rename";
    EXPECT_EQ(TemporaryFilesUnder(folder.Path()), 0);
    const std::string text = next.OpenAndRead();
    // Which commit survived depends on timing, so either the first text or some writer's text is
    // accepted. Empty bytes or a text cut off before its number would fail.
    EXPECT_TRUE(text == "start" || text.rfind("commit ", 0) == 0) << text;
}

TEST_F(DesktopGamesServiceTest, AScoreReportNeverCreatesAVanishedCloudFolder)
{
    // A subfolder stands in for the cloud, so it can vanish while the fixture's own temporary
    // folder stays.
    const fs::path cloud = folder.Path() / "cloud";
    fs::create_directories(cloud);
    Client client(cloud);
    ASSERT_TRUE(client.SignIn());
    fs::remove_all(cloud);
    EXPECT_FALSE(client.ReportScore(7, "board"));
    EXPECT_FALSE(fs::exists(cloud)) << "the next open would take the empty folder for an empty saved game";
    EXPECT_EQ(client.Open().status, Status::InternalError);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot report a score"));
}

TEST_F(DesktopGamesServiceTest, VersionsAreOrderedByTheFoldersCounterNotByTheClock)
{
    Client client(folder.Path());
    ASSERT_TRUE(client.SignIn());
    // No commit has been made yet, so the test creates the saved game's folder itself before
    // planting files in it.
    fs::create_directories(SavedGameFolder());
    // A version from before counters, one made with a clock far ahead, one with a clock set back:
    // three current versions, which the opens hand over oldest first by counter.
    WriteVersionFile(SavedGameFolder() / "17000000000000000000-legacy-1.save", "legacy");
    // The counter comes first in the name and the clock time second. By clock "behind" would be
    // older than "ahead"; by counter, 1 comes before 2. The legacy name has no counter and ranks
    // before both.
    WriteVersionFile(SavedGameFolder() / "c00000000000000000001-99999999999999999999-ahead-1.save", "ahead");
    WriteVersionFile(SavedGameFolder() / "c00000000000000000002-00000000000000000001-behind-1.save",
                     "behind");
    Client::Opened opened = client.Open("unmerged");
    // Three versions are settled in two rounds: "ahead" wins over "legacy", then meets "behind",
    // which wins and becomes the parent of the commit below.
    EXPECT_EQ(opened.seen,
              (std::vector<std::string>{"original:legacy|unmerged:ahead", "original:ahead|unmerged:behind"}));
    ASSERT_EQ(client.Commit(opened.game, "mine"), Status::Success);
    // The three planted files plus the new one: versions that lose a conflict stay on disk and are
    // only marked as superseded.
    EXPECT_EQ(FilesEndingWith(SavedGameFolder(), ".save"), 4);
    bool counted = false;
    // The highest counter present is 2, so the commit must take 3, whatever the clock times in the
    // names say.
    for (const auto& entry : fs::directory_iterator(SavedGameFolder()))
        counted = counted || entry.path().filename().string().rfind("c00000000000000000003-", 0) == 0;
    EXPECT_TRUE(counted) << "one more than the highest counter in the folder";
    EXPECT_EQ(client.OpenAndRead(), "mine");
    // Four saves less three markers: the two losers of the conflict and "behind", which the commit
    // replaced.
    EXPECT_EQ(CurrentVersions(), 1);
}
