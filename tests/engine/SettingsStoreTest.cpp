/*
 * Saves typed key and value pairs to a JSON file and loads them back, under good and bad
 * conditions. Most tests write with one store and read with a new one on the same path, since
 * constructing a store loads the file. Log lines are captured around that construction, so each
 * capture has to exist before the store it watches. Damaged files, failed saves and leftover
 * temporary files come next. The last test kills a saving child process again and again, and
 * checks that what is on disk is always one complete save.
 */
#include "engine/SettingsStore.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Binary mode keeps every byte as stored, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text is in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before tests compare them
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsStoreTest : public testing::Test {
protected:
    // The folder has to be declared before path, which is built from it. path is only a name until
    // a test saves or writes there.
    test::TempFolder folder{"settings"};
    std::filesystem::path path = folder / "settings.json";
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAReloadFromDisk)
{
    struct IntCase {
        std::string key;
        int value;
    };
    // Both ends of the int range are included, where a range check that is off by one would refuse
    // a valid value.
    const IntCase ints[] = {{"zero", 0},
                            {"m_nLastLevel", 12},
                            {"min", std::numeric_limits<int>::min()},
                            {"max", std::numeric_limits<int>::max()}};
    struct FloatCase {
        std::string key;
        float value;
    };
    // A whole number such as 3.0 must not come back as an int, and NaN and the infinities have no
    // JSON number to be written as.
    const FloatCase floats[] = {{"m_fMusicVolume", 0.8f},
                                {"whole", 3.0f},
                                {"tenth", 0.1f},
                                {"negative zero", -0.0f},
                                {"tiny", std::numeric_limits<float>::denorm_min()},
                                {"huge", std::numeric_limits<float>::max()},
                                {"nan", std::numeric_limits<float>::quiet_NaN()},
                                {"inf", std::numeric_limits<float>::infinity()},
                                {"-inf", -std::numeric_limits<float>::infinity()}};
    // The members are std::string, and values with a NUL inside carry the s suffix; a plain char
    // pointer would stop at the first NUL. "looks marked" has the same prefix as the damaged
    // entries in a later test, so a genuine string that begins this way must be told apart and
    // come back as itself.
    struct StringCase {
        std::string key;
        std::string value;
    };
    // Keys and values are bytes: valid UTF-8 is written as is, anything else must come back unchanged.
    const StringCase strings[] = {
        {"empty", ""},
        {"m_playerName", "Ana"},
        {"unicode", "Constelação – 星座 🚀"},
        {"escapes", "\"quoted\" back\\slash\nnew line\ttab\x01"},
        {"embedded nul", "a\0b"s},
        {"lone byte", "\xff"},
        {"truncated sequence", "ok \xe2\x82"},
        {"surrogate half", "\xed\xa0\x80"},
        {"overlong slash", "\xc0\xaf"},
        {"above U+10FFFF", "\xf4\x90\x80\x80"},
        {"looks marked", "\0hex:41"s},
        {"starts with nul", "\0plain"s},
        {"ключ", "значение"},
        {"\xff\xfe key", "binary key"},
        {""s, "empty key"},
    };
    {
        // This store goes out of scope before the next one is made, so what is read below can only
        // come from the file.
        SettingsStore store(path);
        for (const auto& c : ints)
            store.SetInt(c.key, c.value);
        for (const auto& c : floats)
            store.SetFloat(c.key, c.value);
        for (const auto& c : strings)
            store.SetString(c.key, c.value);
        LogCapture capture;
        ASSERT_TRUE(store.Save()) << capture.Dump();
    }
    LogCapture capture;
    SettingsStore store(path);
    // Not even a warning is allowed when a store loads its own output.
    EXPECT_EQ(capture.Lines().size(), 0u) << capture.Dump();
    for (const auto& c : ints) {
        // The default -7 is none of the saved values, so a fallback to it cannot pass for a good
        // read.
        EXPECT_EQ(store.GetInt(c.key, -7), c.value) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -7.0f), -7.0f) << c.key << " is still an int";
    }
    for (const auto& c : floats) {
        const float read = store.GetFloat(c.key, -7.0f);
        // NaN differs even from itself and needs its own check. The others are compared by their
        // bits, because -0.0f == 0.0f is true and would hide a lost sign.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(read)) << c.key;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(c.value)) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -7), -7) << c.key << " is still a float";
    }
    for (const auto& c : strings) {
        EXPECT_EQ(store.GetString(c.key, "default"), c.value) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -7), -7) << c.key << " is still a string";
    }
}

TEST_F(SettingsStoreTest, TheFileIsJsonAPersonCanRead)
{
    SettingsStore store(path);
    store.SetInt("m_nLastLevel", 12);
    store.SetFloat("m_fMusicVolume", 0.8f);
    store.SetFloat("m_fZoom", 2.0f);
    store.SetString("m_playerName", "Ana Constelação");
    ASSERT_TRUE(store.Save());
    // Keys come out sorted, not in the order they were set. 0.8f is written as 0.8 and not with
    // the extra digits of its double value, and 2.0 keeps its point, which marks it as a float on
    // the next load.
    EXPECT_EQ(ReadText(path), "{\n"
                              "  \"m_fMusicVolume\": 0.8,\n"
                              "  \"m_fZoom\": 2.0,\n"
                              "  \"m_nLastLevel\": 12,\n"
                              "  \"m_playerName\": \"Ana Constelação\"\n"
                              "}\n");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"})
        << "no temporary file is left";

    // And a file a person wrote loads with the same types.
    WriteText(path, R"({"m_nLastLevel": 3, "m_fMusicVolume": 1e-1, "m_fZoom": 2.0, "m_playerName": "Bo"})");
    // The form of the number decides the type: 3 is an int, while 1e-1 and 2.0 are floats.
    SettingsStore edited(path);
    EXPECT_EQ(edited.GetInt("m_nLastLevel"), 3);
    EXPECT_EQ(edited.GetFloat("m_fMusicVolume"), 0.1f);
    EXPECT_EQ(edited.GetFloat("m_fZoom"), 2.0f);
    EXPECT_EQ(edited.GetString("m_playerName"), "Bo");
}

TEST_F(SettingsStoreTest, ValuesAreTypedPerKey)
{
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("m_nCoins"));
    EXPECT_EQ(store.GetInt("m_nCoins"), 0);
    EXPECT_EQ(store.GetInt("m_nCoins", 5), 5);
    EXPECT_EQ(store.GetString("m_nCoins"), "");

    store.SetInt("m_nCoins", 30);
    EXPECT_TRUE(store.HasKey("m_nCoins"));
    EXPECT_EQ(store.GetInt("m_nCoins", 5), 30);
    // Reading with another type gives the default, as for a missing key. No conversion from 30 to
    // "30" or 30.0 takes place.
    EXPECT_EQ(store.GetString("m_nCoins", "none"), "none");
    EXPECT_EQ(store.GetFloat("m_nCoins", 1.5f), 1.5f);

    store.SetString("m_nCoins", "thirty"); // a set replaces the type too
    EXPECT_EQ(store.GetInt("m_nCoins", 5), 5);
    EXPECT_EQ(store.GetString("m_nCoins"), "thirty");
}

TEST_F(SettingsStoreTest, DeletesReachTheFileOnlyWhenSaved)
{
    SettingsStore store(path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    // Deleting a key that is not there changes nothing and does not stop the save below.
    store.DeleteKey("not there");
    EXPECT_FALSE(store.HasKey("a"));
    // A second store on the same path shows what is on disk, apart from the unsaved state of the
    // first.
    EXPECT_TRUE(SettingsStore(path).HasKey("a")) << "not saved yet";
    ASSERT_TRUE(store.Save());
    SettingsStore reloaded(path);
    EXPECT_FALSE(reloaded.HasKey("a"));
    EXPECT_EQ(reloaded.GetInt("b"), 2);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    // Loading replaces the contents in memory, so the unsaved DeleteAll is undone and "c" is back.
    store.Load(); // drops unsaved changes
    EXPECT_EQ(store.GetString("c"), "3");
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    SettingsStore emptied(path);
    EXPECT_FALSE(emptied.HasKey("b"));
    EXPECT_FALSE(emptied.HasKey("c"));
}

TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStoreAndNoError)
{
    LogCapture capture;
    SettingsStore store(path);
    // The constructor has loaded once already; asking again reports success too.
    EXPECT_TRUE(store.Load());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(capture.Lines().empty()) << capture.Dump();
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideLoggedAndTheStoreStartsEmpty)
{
    // Some texts are broken JSON, and others are valid JSON whose top level is not an object.
    // Either way the whole file is refused. The s suffix on the text with \x00 keeps the bytes
    // after the NUL.
    const std::string texts[] = {
        "",
        "{",
        R"({"m_nLastLevel": 12, "m_fMusicVol)", // cut off mid-write
        "not json at all",
        R"([1, 2])",
        R"("a string")",
        "42",
        "null",
        "\xff\xfe{\x00}"s,
        "{\"m_playerName\": \"bad \xff\"}",
        "{} {}",
    };
    int aside = 0;
    for (const std::string& text : texts) {
        WriteText(path, text);
        LogCapture capture;
        SettingsStore store(path);
        // Files from earlier rounds are still in the folder, so the number goes up by one each
        // time and no older copy is overwritten.
        const std::filesystem::path movedTo =
            folder / ("settings.json.unreadable-" + std::to_string(++aside));

        EXPECT_FALSE(store.HasKey("m_nLastLevel")) << text;
        EXPECT_EQ(capture.ErrorCount(), 1u) << text << "\n" << capture.Dump();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, path.string())) << capture.Dump();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, movedTo.string())) << capture.Dump();
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        EXPECT_EQ(ReadText(movedTo), text) << "kept byte for byte";

        // The store goes on working and writes a good file.
        store.SetInt("m_nLastLevel", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(path).GetInt("m_nLastLevel"), 1);
        // Removing the good file leaves only the moved-aside ones, which the count after the loop
        // depends on.
        std::filesystem::remove(path);
    }
    EXPECT_EQ(FileNames(folder.Path()).size(), std::size(texts)) << "every moved-aside file is still there";
}

TEST_F(SettingsStoreTest, BadEntriesAreSkippedWithAnErrorAndTheRestLoads)
{
    WriteText(path, R"({
        "m_nLastLevel": 12,
        "flag": true,
        "list": [1, 2],
        "nothing": null,
        "too big": 3000000000,
        "too small": -3000000000,
        "beyond float": 1e300,
        "odd object": {"x": 1},
        "odd float": {"float": "big"},
        "damaged hex": "\u0000hex:4",
        "\u0000hex:zz": 1,
        "m_playerName": "Ana"
    })");
    LogCapture capture;
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("m_nLastLevel"), 12);
    EXPECT_EQ(store.GetString("m_playerName"), "Ana");
    for (const char* key : {"flag", "list", "nothing", "too big", "too small", "beyond float", "odd object",
                            "odd float", "damaged hex"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "skipped \""s + key + "\"")) << key << "\n"
                                                                                   << capture.Dump();
    }
    // Nine of the errors belong to the keys checked above. The tenth is for the entry whose key
    // begins with a NUL, which is covered by this count alone.
    EXPECT_EQ(capture.ErrorCount(), 10u) << capture.Dump();
    EXPECT_TRUE(capture.Contains(path.string()));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"})
        << "nothing was moved aside";
}

TEST_F(SettingsStoreTest, SavingIntoAMissingFolderFailsWithAnError)
{
    const std::filesystem::path nowhere = folder / "no-such-folder/settings.json";
    LogCapture capture;
    // A missing folder counts as a missing file when loading, so the single error counted below
    // comes from Save, which does not create the folder.
    SettingsStore store(nowhere);
    store.SetInt("m_nLastLevel", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, nowhere.string())) << capture.Dump();
    EXPECT_EQ(store.GetInt("m_nLastLevel"), 3) << "the values stay in memory";
}

TEST_F(SettingsStoreTest, AFailedSaveLeavesNoTemporaryFile)
{
    // A folder where the file should be: the rename over it fails after the temporary file is written.
    std::filesystem::create_directory(path);
    LogCapture capture;
    SettingsStore store(path);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not read settings file " + path.string()))
        << capture.Dump();
    store.SetInt("m_nLastLevel", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save settings to " + path.string()))
        << capture.Dump();
    // The folder at the path is neither moved aside nor replaced, unlike an unreadable file.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SettingsStoreTest, ALeftoverTemporaryFileIsIgnoredAndRemoved)
{
    {
        SettingsStore store(path);
        store.SetInt("m_nLastLevel", 7);
        ASSERT_TRUE(store.Save());
    }
    // The leftover text is cut off and holds 8, so a store that read it would show either an error
    // or the wrong level.
    WriteText(folder / "settings.json.tmp", R"({"m_nLastLevel": 8, "m_fMusic)");
    LogCapture capture;
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("m_nLastLevel"), 7);
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
    // No save happens after the leftover is written, so loading alone must have removed it.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});
}

// Busy-waits (no sleep: the wait must be short and fine-grained) until a moment picked at random in
// the next `window`, so that the kill lands at a different point of a save each time.
void WaitForARandomMoment(std::mt19937& random, std::chrono::nanoseconds window)
{
    // At least 1, because the remainder below would otherwise divide by zero. The generator gives
    // 32-bit values, so a wait stays below about 4.3 s even for a longer window.
    const auto span = static_cast<std::uint64_t>(std::max<std::int64_t>(window.count(), 1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(random() % span);
    while (std::chrono::steady_clock::now() < deadline) {
    }
}

std::string Payload(int counter)
{
    // Big enough that a torn file would show, small enough that 200 rounds stay quick.
    return std::string(16 * 1024, static_cast<char>('a' + counter % 26)) + std::to_string(counter);
}

// A child process saves in a loop and is killed (SIGKILL) at 200 arbitrary moments. Every time, the
// store loads without error, holds every save the child reported finished, and is never a mix of two
// saves. Where the kill lands varies from run to run (start-up, between saves, building the text,
// writing, flushing, renaming); the outcome must not.
TEST_F(SettingsStoreTest, KilledWhileSavingAlwaysLeavesAStoreThatLoads)
{
    // How long one save takes here, so kills can be spread over a whole save. Only used to aim.
    std::chrono::nanoseconds saveTime{0};
    {
        // This also puts counter 0 with its matching payload on disk, so the checks hold even if
        // the first child dies before it has saved anything.
        SettingsStore store(path);
        store.SetString("payload", Payload(0));
        for (int i = 0; i < 3; ++i) {
            store.SetInt("counter", 0);
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(store.Save());
            // The longest of the three is kept, so that the kill window is not shorter than a slow
            // save.
            saveTime = std::max(saveTime, std::chrono::steady_clock::now() - start);
        }
    }
    // The fixed seed repeats the drawn numbers from run to run, though not the points where the
    // kills land.
    std::mt19937 random(20240611);
    int committed = 0;
    // Not asserted (they depend on timing), only reported: how many kills fell after a save had
    // landed, and how many in the middle of writing one.
    int killsAfterProgress = 0;
    int killsMidSave = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only saves, and reports each finished save with one byte. It never returns
            // into the test framework.
            ::close(pipeEnds[0]);
            SettingsStore store(path);
            // The child goes on from what the last kill left. If the counter were missing, its
            // saves would carry numbers near -1000000, and the parent's check against committed
            // would fail.
            int counter = store.GetInt("counter", -1000000);
            for (;;) {
                ++counter;
                store.SetInt("counter", counter);
                store.SetString("payload", Payload(counter));
                // _exit ends the child without running the exit handlers and stream flushes
                // inherited from the test process. The codes 3 and 4 tell a failed save from a
                // failed report in the message below.
                if (!store.Save()) ::_exit(3);
                const char done = 1;
                // Sent only after Save has succeeded, so each byte the parent reads stands for a
                // save that must be found on disk.
                if (::write(pipeEnds[1], &done, 1) != 1) ::_exit(4);
            }
        }
        ::close(pipeEnds[1]);
        // Waiting for 0, 1 or 2 reports lets some kills hit the child's start-up and others its
        // later saves.
        const int waitForSaves = static_cast<int>(random() % 3);
        int finishedSaves = 0;
        char done = 0;
        // The parent has closed its own write end, so read returns 0 if the child dies early, and
        // the loop ends instead of blocking.
        while (finishedSaves < waitForSaves && ::read(pipeEnds[0], &done, 1) == 1)
            ++finishedSaves;
        // The window is one and a half saves long: for a save of 2 ms the kill comes 0 to 3 ms
        // from now.
        WaitForARandomMoment(random, saveTime * 3 / 2);
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it can no longer touch the files, so the parent may open the
        // store. The read end is closed only after this; closed before the kill, it could let the
        // child die of SIGPIPE in a write.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        // A child that ended by itself would make the round meaningless, so only death by SIGKILL
        // is accepted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself, exit status "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        LogCapture capture;
        SettingsStore store(path);
        // Only errors are ruled out here, since a load after a kill may still mention an
        // interrupted save.
        ASSERT_EQ(capture.ErrorCount(), 0u) << "after kill " << kill << ":\n" << capture.Dump();
        const int counter = store.GetInt("counter", -1);
        // Each save adds one, starting from committed. With committed 10 and two reports read, at
        // least 12 must be on disk; 13 is fine too, if a save landed before its report was read.
        ASSERT_GE(counter, committed + finishedSaves) << "a save the child finished was lost, kill " << kill;
        // Counter and payload are set together before each save, so a mismatch means that parts of
        // two saves were mixed.
        ASSERT_EQ(store.GetString("payload"), Payload(counter)) << "a torn store, kill " << kill;
        if (counter > committed) ++killsAfterProgress;
        if (capture.Contains("interrupted save")) ++killsMidSave;
        // The next child continues from this counter, so it becomes the new lower bound.
        committed = counter;
    }
    // The load in the last round has already cleared away any temporary file from the last kill.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});
    // gtest writes these numbers to its report file, where they show whether the kills were well
    // aimed.
    RecordProperty("KillsAfterProgress", killsAfterProgress);
    RecordProperty("KillsMidSave", killsMidSave);
}

} // namespace
} // namespace engine
