/*
 * Plays the part of an online games service with plain files in a shared cloud folder. Most
 * requests are queued and run, callbacks included, on the thread that calls DispatchCallbacks;
 * m_queueMutex guards the queue alone. After a successful sign-in, an open settles conflicts
 * between versions and hands out a handle, reads use that handle, and a commit uses it up.
 * Versions are never edited: a commit adds a file and marks its parent with a second, empty file.
 * Each file is written under a temporary name first, and sign-in sweeps up those that stopped
 * writers left behind.
 */
#include "app/platform/DesktopGamesService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

const std::string kTag = "[DesktopGamesService] ";
constexpr const char* kSaveExtension = ".save";
// A marker shares the stem of the version it retires, so the pair is matched by name alone.
constexpr const char* kMarkerExtension = ".superseded";

// A name as one safe file name: letters, digits, '-', '_' and '.' stay; anything else (and a
// leading '.') becomes %XX.
std::string FileNameOf(const std::string& name)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // '%' is not plain, so a "%20" in a name cannot be mistaken for an escaped space. '/' is
        // escaped too, which keeps a name from reaching into another folder: "a/b" becomes
        // "a%2Fb".
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0);
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    // An empty name still needs a file name of its own, or the path would mean the parent folder.
    return out.empty() ? "%00" : out;
}

// Flushes what the system still holds for a file or a folder. It opens the path anew because a
// std::ofstream does not expose its descriptor.
bool SyncDescriptor(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes `bytes` to `path` whole: into a temporary file beside it, flushed, then renamed over it,
// and the folder flushed. Returns false (with a log line) when any step fails; `path` is then as it
// was.
bool WriteFileWhole(const fs::path& path, const std::string& bytes, const std::string& token)
{
    // Being in the same folder keeps the rename within one file system, where it replaces the
    // target in a single step. The name ends with the token, not with a known extension, so
    // listings of versions, markers and scores pass it by.
    const fs::path temporary = path.parent_path() / (path.filename().string() + ".tmp-" + token);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            engine::Log::Error(kTag + "cannot write " + temporary.string());
            return false;
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are pushed out, for example on a full disk, so
        // the stream is tested after this.
        file.flush();
        if (!file) {
            engine::Log::Error(kTag + "cannot write " + temporary.string());
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // Comes after the stream is closed and before the rename: the bytes should be on disk before
    // the final name points to them, or a crash could leave that name on an incomplete file.
    if (!SyncDescriptor(temporary, O_RDONLY))
        engine::Log::Warning(kTag + "cannot flush " + temporary.string());
    fs::rename(temporary, path, error);
    if (error) {
        engine::Log::Error(kTag + "cannot move " + temporary.string() + " to " + path.string() + ": " +
                           error.message());
        fs::remove(temporary, error);
        return false;
    }
    // The rename is a change to the folder, so the folder needs a flush of its own to make it
    // last.
    SyncDescriptor(path.parent_path(), O_RDONLY | O_DIRECTORY);
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return text;
}

// Callers check EndsWith first: the subtraction needs a name at least as long as the extension.
std::string StemOf(const fs::path& path, const std::string& extension)
{
    const std::string file = path.filename().string();
    return file.substr(0, file.size() - extension.size());
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// This computer's name as it goes into temporary file names: letters, digits and '-' only.
std::string HostTag()
{
    // Zero-filled, and gethostname is given one byte less, so the text ends in a zero even when
    // the name is cut short.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return "host";
    std::string tag;
    for (const char* c = host; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') tag.push_back(*c);
    return tag.empty() ? "host" : tag;
}

// The counter of a version name: "c<counter>-<time>-..." gives the counter; a name from before
// counters (it begins with the time) counts as 0, so every counted version sorts after it.
std::uint64_t VersionCounter(const std::string& version)
{
    if (version.size() < 2 || version[0] != 'c') return 0;
    std::uint64_t counter = 0;
    // Stops at the first character that is not a digit, so a whole file name with its extension
    // may be passed in.
    for (std::size_t i = 1; i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])); ++i)
        counter = counter * 10 + static_cast<std::uint64_t>(version[i] - '0');
    return counter;
}

} // namespace

// Only records the choice. DoOpen applies it once the conflict callback has returned, so the
// callback must choose before it returns and must not keep the resolver, which lives on DoOpen's
// stack.
class DesktopGamesService::Resolver : public IGamesService::IConflictResolver {
public:
    void ChooseMetadata(const SavedGame& chosen) override { m_chosen = chosen.m_strVersion; }
    // Stays empty when the callback makes no choice, which DoOpen treats as a failed open.
    std::optional<std::string> m_chosen;
};

DesktopGamesService::DesktopGamesService(Settings settings) : m_settings(std::move(settings))
{
    std::random_device device;
    std::ostringstream token;
    token << std::hex << device() << device();
    m_strInstanceToken = token.str();
    // Has the form host_pid_random, as in "mypc_4711_9f3a", which IsTemporaryFileStale takes apart
    // again. The random part tells apart two instances in one process.
    m_strTemporaryToken = HostTag() + "_" + std::to_string(::getpid()) + "_" + m_strInstanceToken;
}

void DesktopGamesService::Queue(std::function<void()> work)
{
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(work));
}

void DesktopGamesService::DispatchCallbacks()
{
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(m_queueMutex);
        // Taking the whole queue at once lets the work run without the lock, so a callback may
        // make new requests. Those wait for the next call, and a callback that keeps asking cannot
        // hold this one forever.
        ready.swap(m_queue);
    }
    for (std::function<void()>& work : ready)
        work();
}

bool DesktopGamesService::CloudReachable() const
{
    std::error_code error;
    // The cloud folder itself is never created here, only its two subfolders: a missing root means
    // that the cloud is away, not that it is empty.
    if (!fs::is_directory(m_settings.m_cloudFolder, error)) return false;
    for (const char* sub : {"saved_games", "leaderboards"}) {
        fs::create_directory(m_settings.m_cloudFolder / sub, error);
        // Tested afresh instead of trusting the creation's result, so a folder that another
        // computer made at the same moment is fine and a plain file of that name is not.
        if (!fs::is_directory(m_settings.m_cloudFolder / sub, error)) return false;
    }
    return ::access(m_settings.m_cloudFolder.c_str(), W_OK) == 0;
}

// --- Set-up and sign-in ----------------------------------------------------------------------------

void DesktopGamesService::InitializeInstance(const ClientConfiguration& configuration)
{
    m_configuration = configuration;
    engine::Log::Info(kTag + "cloud folder " + m_settings.m_cloudFolder.string() +
                      (configuration.m_bEnableSavedGames ? ", saved games on" : ", saved games off"));
}

void DesktopGamesService::Activate() {}

void DesktopGamesService::Authenticate(CompletionCallback onComplete)
{
    Queue([this, onComplete = std::move(onComplete)] {
        const bool reachable = CloudReachable();
        if (!reachable)
            engine::Log::Error(kTag + "sign-in failed: the cloud folder " +
                               m_settings.m_cloudFolder.string() + " cannot be reached");
        // Sweeps at sign-in, before the game learns of the success and can ask for new writes.
        if (reachable) RemoveStaleTemporaryFiles();
        m_bAuthenticated = reachable;
        if (onComplete) onComplete(reachable);
    });
}

void DesktopGamesService::SignOut()
{
    // Takes effect at once, not through the queue, so opens, reads and commits still waiting there
    // are refused unless a sign-in runs before them. Handles given out earlier are void from here
    // on.
    m_bAuthenticated = false;
    m_openGames.clear();
}

// Decides whether a temporary file can be deleted without taking it from a writer still at work.
// The caller has made sure that the name contains ".tmp-", which the search below relies on.
bool DesktopGamesService::IsTemporaryFileStale(const fs::path& file) const
{
    const std::string name = file.filename().string();
    const std::size_t mark = name.rfind(".tmp-");
    const std::string token = name.substr(mark + 5);
    // Ours: every write of this instance runs on this thread and has finished, so it is left over.
    if (token == m_strTemporaryToken) return true;
    // A writer of this computer that is no longer running left it.
    const std::size_t first = token.find('_');
    const std::size_t second = first == std::string::npos ? first : token.find('_', first + 1);
    // A process number means something only on its own computer, so the host must match first. For
    // "mypc_4711_9f3a" the separators are at 4 and 9, and the four characters between them are the
    // number.
    if (second != std::string::npos && token.substr(0, first) == HostTag()) {
        const std::string pidText = token.substr(first + 1, second - first - 1);
        // At most nine digits, so the value fits a 32-bit process number and std::stol cannot
        // overflow.
        if (!pidText.empty() && pidText.size() < 10 &&
            std::all_of(pidText.begin(), pidText.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            const auto pid = static_cast<pid_t>(std::stol(pidText));
            // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH means
            // that it is gone; a refusal for lack of permission means that it still runs. Zero is
            // kept out because kill would take it as a process group. Our own number with another
            // token may be a second live instance, so that file has to wait for the age test.
            if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) return true;
        }
    }
    // Anything else (another computer's, or one from before the writer's name was in it) once no
    // write could still be under way.
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(file, error);
    // When the time cannot be read the file is kept.
    return !error &&
           fs::file_time_type::clock::now() - written > std::chrono::seconds(c_nStaleTemporarySeconds);
}

void DesktopGamesService::RemoveStaleTemporaryFiles() const
{
    int removed = 0;
    std::error_code error;
    for (const char* sub : {"saved_games", "leaderboards"}) {
        const fs::path root = m_settings.m_cloudFolder / sub;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            if (it.depth() > 1) {
                it.disable_recursion_pending();
                continue;
            }
            // Separate from the loop's error, so that one file that vanishes or cannot be removed
            // does not end the walk.
            std::error_code fileError;
            if (!it->is_regular_file(fileError) ||
                it->path().filename().string().find(".tmp-") == std::string::npos)
                continue;
            if (!IsTemporaryFileStale(it->path())) continue;
            // remove gives false when the file is already gone, so files that another computer
            // swept first are not counted.
            if (fs::remove(it->path(), fileError)) ++removed;
        }
        if (error) {
            engine::Log::Warning(kTag + "cannot look for left-over temporary files in " + root.string() +
                                 ": " + error.message());
            error.clear();
        }
    }
    if (removed > 0)
        engine::Log::Info(kTag + "removed " + std::to_string(removed) +
                          " temporary files that stopped writers left in the cloud folder");
}

// --- Leaderboard -----------------------------------------------------------------------------------

void DesktopGamesService::ReportScore(std::int64_t score, const std::string& leaderboardID,
                                      CompletionCallback onComplete)
{
    Queue([this, score, leaderboardID, onComplete = std::move(onComplete)] {
        // The sign-in is checked when the work runs, not when the score was reported, so a report
        // queued behind a sign-in that succeeds is accepted.
        const bool success = IsAuthenticated() && DoReportScore(score, leaderboardID);
        if (onComplete) onComplete(success);
    });
}

bool DesktopGamesService::DoReportScore(std::int64_t score, const std::string& leaderboardID)
{
    // Never re-create a vanished cloud folder: the next open would take the empty folder for an
    // empty saved game.
    if (!CloudReachable()) {
        engine::Log::Error(kTag + "cannot report a score to " + leaderboardID +
                           ": the cloud folder cannot be reached");
        return false;
    }
    const fs::path folder = m_settings.m_cloudFolder / "leaderboards" / FileNameOf(leaderboardID);
    std::error_code error;
    fs::create_directory(folder, error);
    // Each player has one file per leaderboard, holding just the best score as text.
    const fs::path file = folder / (FileNameOf(m_settings.m_strPlayerName) + ".score");
    if (const std::optional<std::string> best = ReadWholeFile(file)) {
        try {
            // A lower or equal score counts as reported without a write: with 500 stored, 400
            // gives true and leaves the file alone. Text that is no number, or one too large,
            // makes std::stoll throw, and the new score then replaces it.
            if (std::stoll(*best) >= score) return true; // the best score stands
        } catch (const std::exception&) {
            engine::Log::Error(kTag + file.string() + " does not hold a score; replacing it");
        }
    }
    return WriteFileWhole(file, std::to_string(score), m_strTemporaryToken);
}

std::vector<DesktopGamesService::LeaderboardEntry>
DesktopGamesService::ReadLeaderboard(const std::string& leaderboardID) const
{
    std::vector<LeaderboardEntry> entries;
    const fs::path folder = m_settings.m_cloudFolder / "leaderboards" / FileNameOf(leaderboardID);
    std::error_code error;
    // A leaderboard without a folder, where nobody has scored yet, gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (!EndsWith(file, ".score")) continue;
        const std::optional<std::string> text = ReadWholeFile(it->path());
        try {
            if (text) entries.push_back({StemOf(it->path(), ".score"), std::stoll(*text)});
        } catch (const std::exception&) {
            engine::Log::Error(kTag + it->path().string() + " does not hold a score; skipped");
        }
    }
    std::sort(entries.begin(), entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        // Equal scores are ordered by player, so the list does not depend on the order in which
        // the folder is read.
        return a.m_nScore != b.m_nScore ? a.m_nScore > b.m_nScore : a.m_strPlayer < b.m_strPlayer;
    });
    return entries;
}

void DesktopGamesService::ShowLeaderboardUI()
{
    // Runs at once on the caller's thread, not through the queue, so scores still queued are not
    // in the list.
    const std::vector<LeaderboardEntry> entries = ReadLeaderboard(m_strShownLeaderboardID);
    if (m_onShowLeaderboard) {
        m_onShowLeaderboard(m_strShownLeaderboardID, entries);
        return;
    }
    engine::Log::Info(kTag + "leaderboard " + m_strShownLeaderboardID + ":");
    for (const LeaderboardEntry& entry : entries)
        engine::Log::Info(kTag + "  " + std::to_string(entry.m_nScore) + "  " + entry.m_strPlayer);
}

// --- Saved games -----------------------------------------------------------------------------------

fs::path DesktopGamesService::SavedGameFolder(const std::string& name) const
{
    return m_settings.m_cloudFolder / "saved_games" / FileNameOf(name);
}

// Gives the versions that no marker retires: with c1.save, c2.save and c1.superseded the result is
// c2 alone. An empty list is a game never saved, while nothing at all means that the folder could
// not be listed; callers must keep the two apart.
std::optional<std::vector<std::string>> DesktopGamesService::CurrentVersions(const std::string& name) const
{
    const fs::path folder = SavedGameFolder(name);
    std::error_code error;
    // A first open finds no folder, so one is made and then listed as empty.
    fs::create_directory(folder, error);
    std::vector<std::string> saved;
    std::vector<std::string> marked;
    fs::directory_iterator it(folder, error);
    if (error) {
        engine::Log::Error(kTag + "cannot list " + folder.string() + ": " + error.message());
        return std::nullopt;
    }
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        const std::string file = it->path().filename().string();
        if (EndsWith(file, kSaveExtension)) saved.push_back(StemOf(it->path(), kSaveExtension));
        if (EndsWith(file, kMarkerExtension)) marked.push_back(StemOf(it->path(), kMarkerExtension));
    }
    // std::set_difference needs both lists sorted. The order also carries into the result, where
    // DoOpen takes the first two as its pair.
    std::sort(saved.begin(), saved.end());
    std::sort(marked.begin(), marked.end());
    std::vector<std::string> current;
    // A marker whose version file is missing drops out here without effect.
    std::set_difference(saved.begin(), saved.end(), marked.begin(), marked.end(),
                        std::back_inserter(current));
    return current;
}

std::optional<IGamesService::Bytes> DesktopGamesService::ReadVersion(const std::string& name,
                                                                     const std::string& version) const
{
    const fs::path file = SavedGameFolder(name) / (version + kSaveExtension);
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        engine::Log::Error(kTag + "cannot read " + file.string());
        return std::nullopt;
    }
    // The first newline ends the header, and everything after it is the game's own data, which may
    // hold newlines too.
    const std::size_t newline = text->find('\n');
    if (newline == std::string::npos || !nlohmann::json::accept(text->substr(0, newline))) {
        // Damaged data is the game's to judge, as a phone's service hands back whatever bytes it
        // holds: the game keeps them aside and replaces the version, rather than taking a failed
        // read for a cloud it cannot reach.
        engine::Log::Warning(kTag + file.string() +
                             " is damaged: no header line; its bytes are read as they are");
        // Without a newline every byte is returned; with one, only the bytes after the unreadable
        // first line, so "xx", a newline and "abc" give "abc".
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        return Bytes(text->begin() + static_cast<std::ptrdiff_t>(start), text->end());
    }
    return Bytes(text->begin() + static_cast<std::ptrdiff_t>(newline) + 1, text->end());
}

bool DesktopGamesService::MarkSuperseded(const std::string& name, const std::string& version) const
{
    // The first commit of a game has no parent, so there is nothing to mark.
    if (version.empty()) return true;
    return WriteFileWhole(SavedGameFolder(name) / (version + kMarkerExtension), "", m_strTemporaryToken);
}

void DesktopGamesService::PruneSuperseded(const std::string& name) const
{
    const fs::path folder = SavedGameFolder(name);
    std::vector<std::string> marked;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (EndsWith(file, kMarkerExtension)) marked.push_back(StemOf(it->path(), kMarkerExtension));
    }
    std::sort(marked.begin(), marked.end());
    // Besides ending early, this keeps the unsigned subtraction below from wrapping around.
    if (marked.size() <= static_cast<std::size_t>(c_nKeptSupersededVersions)) return;
    // The list is sorted oldest first, so cutting its tail spares the newest. If 3 were kept out
    // of 5, the list would shrink to the 2 oldest, which are then deleted.
    marked.resize(marked.size() - static_cast<std::size_t>(c_nKeptSupersededVersions));
    for (const std::string& version : marked) {
        // The version goes first: a marker without its version changes nothing.
        fs::remove(folder / (version + kSaveExtension), error);
        fs::remove(folder / (version + kMarkerExtension), error);
    }
}

std::string DesktopGamesService::NewVersionName(const std::string& name, std::string& timeLabel)
{
    // One more than the highest counter in the folder: a clock set back cannot put a new version
    // before an old one. Two instances committing at once may pick the same counter; their names
    // still differ, and both stay current, a conflict as it should be.
    std::uint64_t highest = 0;
    std::error_code error;
    for (fs::directory_iterator it(SavedGameFolder(name), error), end; !error && it != end;
         it.increment(error))
        highest = std::max(highest, VersionCounter(it->path().filename().string()));
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%020lld", static_cast<long long>(now.count()));
    timeLabel = stamp;
    char counter[32];
    // Padded to 20 digits, enough for any 64-bit value, so that names sort as numbers do.
    // Unpadded, "c10" would come before "c9".
    std::snprintf(counter, sizeof counter, "c%020llu", static_cast<unsigned long long>(highest + 1));
    // The token keeps names from two instances apart, and the running number keeps apart those
    // from one instance.
    return std::string(counter) + "-" + timeLabel + "-" + m_strInstanceToken + "-" +
           std::to_string(++m_nCounter);
}

void DesktopGamesService::OpenWithManualConflictResolution(const std::string& name, DataSource /*source*/,
                                                           bool prefetchDataOnConflict,
                                                           ConflictCallback onConflict, OpenCallback onOpened)
{
    Queue([this, name, prefetchDataOnConflict, onConflict = std::move(onConflict),
           onOpened = std::move(onOpened)] { DoOpen(name, prefetchDataOnConflict, onConflict, onOpened); });
}

// Brings a saved game down to one current version and then registers a handle for it. Failures
// report a status and register nothing.
void DesktopGamesService::DoOpen(const std::string& name, bool prefetch, const ConflictCallback& onConflict,
                                 const OpenCallback& onOpened)
{
    const auto fail = [&](SavedGameRequestStatus status) {
        if (onOpened) onOpened(status, SavedGame{name, {}, 0});
    };
    if (!IsAuthenticated()) return fail(SavedGameRequestStatus::AuthenticationError);
    if (!m_configuration.m_bEnableSavedGames || name.empty())
        return fail(SavedGameRequestStatus::BadInputError);
    // Must come before the listing, which creates the game's folder: a cloud that is away must not
    // pass for a game that was never saved.
    if (!CloudReachable()) {
        engine::Log::Error(kTag + "cannot open " + name + ": the cloud folder cannot be reached");
        return fail(SavedGameRequestStatus::InternalError);
    }
    std::optional<std::vector<std::string>> current = CurrentVersions(name);
    if (!current) return fail(SavedGameRequestStatus::InternalError);
    // Settles one pair per round. With A, B and C current, the callback gets A and B; if it picks
    // B, the next round offers B and C.
    while (current->size() >= 2) {
        const SavedGame original{name, (*current)[0], 0};
        const SavedGame unmerged{name, (*current)[1], 0};
        std::optional<Bytes> originalData;
        std::optional<Bytes> unmergedData;
        if (prefetch) {
            originalData = ReadVersion(name, original.m_strVersion);
            unmergedData = ReadVersion(name, unmerged.m_strVersion);
        }
        engine::Log::Info(kTag + "saved game " + name + ": versions " + original.m_strVersion + " and " +
                          unmerged.m_strVersion + " conflict");
        Resolver resolver;
        // Data that was not asked for and data that could not be read both arrive as a null
        // pointer.
        if (onConflict)
            onConflict(resolver, original, originalData ? &*originalData : nullptr, unmerged,
                       unmergedData ? &*unmergedData : nullptr);
        std::string dropped;
        // An empty choice equals neither version. The open then fails with both versions
        // untouched, and the next open offers the same conflict again.
        if (resolver.m_chosen == original.m_strVersion)
            dropped = unmerged.m_strVersion;
        else if (resolver.m_chosen == unmerged.m_strVersion)
            dropped = original.m_strVersion;
        else
            return fail(SavedGameRequestStatus::InternalError);
        // The loop depends on this marker: without it the next listing would return the same pair.
        if (!MarkSuperseded(name, dropped)) return fail(SavedGameRequestStatus::InternalError);
        // Listed again instead of edited in place, so versions that other computers added during
        // the callback are settled too.
        current = CurrentVersions(name);
        if (!current) return fail(SavedGameRequestStatus::InternalError);
    }
    const std::uint64_t handle = ++m_nNextHandle;
    // Empty for a game never saved; DoRead and DoCommit both rely on that.
    const std::string version = current->empty() ? std::string() : current->front();
    m_openGames[handle] = OpenGame{name, version};
    if (onOpened) onOpened(SavedGameRequestStatus::Success, SavedGame{name, version, handle});
}

void DesktopGamesService::ReadBinaryData(const SavedGame& game, ReadCallback onRead)
{
    Queue([this, game, onRead = std::move(onRead)] { DoRead(game, onRead); });
}

void DesktopGamesService::DoRead(const SavedGame& game, const ReadCallback& onRead)
{
    const auto open = m_openGames.find(game.m_nHandle);
    // The handle decides, not the name in the passed game. It stays valid after a read, so a read
    // and then a commit can share one open.
    if (!IsAuthenticated() || open == m_openGames.end()) {
        if (onRead)
            onRead(IsAuthenticated() ? SavedGameRequestStatus::BadInputError
                                     : SavedGameRequestStatus::AuthenticationError,
                   {});
        return;
    }
    const OpenGame opened = open->second;
    // A new game is a success with no bytes, so the game can tell it from a cloud that failed.
    if (opened.version.empty()) {
        if (onRead) onRead(SavedGameRequestStatus::Success, {});
        return;
    }
    // Reads the version the open found, even when another computer has replaced it since, so the
    // data matches the parent that a commit will name.
    const std::optional<Bytes> data = ReadVersion(opened.name, opened.version);
    if (!data) {
        if (onRead) onRead(SavedGameRequestStatus::InternalError, {});
        return;
    }
    if (onRead) onRead(SavedGameRequestStatus::Success, *data);
}

void DesktopGamesService::CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update,
                                       Bytes data, CommitCallback onWritten)
{
    Queue([this, game, update, data = std::move(data), onWritten = std::move(onWritten)] {
        DoCommit(game, update, data, onWritten);
    });
}

void DesktopGamesService::DoCommit(const SavedGame& game, const SavedGameMetadataUpdate& update,
                                   const Bytes& data, const CommitCallback& onWritten)
{
    const auto fail = [&](SavedGameRequestStatus status) {
        if (onWritten) onWritten(status, SavedGame{game.m_strName, {}, 0});
    };
    if (!IsAuthenticated()) return fail(SavedGameRequestStatus::AuthenticationError);
    const auto open = m_openGames.find(game.m_nHandle);
    if (open == m_openGames.end()) return fail(SavedGameRequestStatus::BadInputError);
    // Copied because the erase below destroys the entry.
    const OpenGame opened = open->second;
    // The handle is spent even when a later step fails, so trying again takes a new open.
    m_openGames.erase(open);
    if (!CloudReachable()) {
        engine::Log::Error(kTag + "cannot commit " + opened.name + ": the cloud folder cannot be reached");
        return fail(SavedGameRequestStatus::InternalError);
    }

    // Made from the version the open found, as a phone's service does: it replaces that version
    // while it is still current, and stands beside it (a conflict) when another commit came first.
    const std::string parent = opened.version;
    std::string committed;
    const std::string version = NewVersionName(opened.name, committed);

    nlohmann::json header = {
        {"parent", parent}, {"device", m_settings.m_strDeviceName}, {"committed", committed}};
    if (update.m_strDescription) header["description"] = *update.m_strDescription;
    if (update.m_fPlayedSeconds) header["playedSeconds"] = *update.m_fPlayedSeconds;
    // Written as one line, with newlines inside strings escaped, because ReadVersion takes the
    // first newline as the header's end. Invalid UTF-8, say in the description, is replaced; by
    // default dump would throw.
    std::string text = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    text.append(data.begin(), data.end());
    // If two computers opened c1, both write a version and both mark c1. Neither new version is
    // marked, so the next open finds two and reports a conflict.
    if (!WriteFileWhole(SavedGameFolder(opened.name) / (version + kSaveExtension), text, m_strTemporaryToken))
        return fail(SavedGameRequestStatus::InternalError);
    // The new version exists before its parent is marked: a crash between leaves both current,
    // which the next open settles as a conflict, never a saved game with no version.
    MarkSuperseded(opened.name, parent);
    PruneSuperseded(opened.name);
    // The returned game carries the new version but handle 0, as its handle was used up; another
    // read or commit needs a new open.
    if (onWritten) onWritten(SavedGameRequestStatus::Success, SavedGame{opened.name, version, 0});
}
