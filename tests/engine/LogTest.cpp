/*
 * Runs the log through its public calls and reads the result back from an in-memory capture, from
 * redirected stderr or from a file on disk. A capture records lines from its construction to its
 * destruction, so each test creates it before the calls it wants to see. The output level and the
 * file sinks belong to the log as a whole and outlast a single call, so tests that change the
 * level hold a guard, and the test that adds a sink removes it.
 */
#include "engine/Log.h"

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives empty text,
// so only a check that expects to find something proves that the file exists.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Restores the output level a test changes.
class LogLevelGuard {
public:
    // The level is taken at construction, so the guard has to be declared before the test calls
    // SetLevel.
    LogLevelGuard() : m_level(Log::GetLevel()) {}
    ~LogLevelGuard() { Log::SetLevel(m_level); }
    // A copy would write the level back a second time, at the end of its own scope.
    LogLevelGuard(const LogLevelGuard&) = delete;
    LogLevelGuard& operator=(const LogLevelGuard&) = delete;

private:
    LogLevel m_level;
};

TEST(Log, CaptureRecordsEachLineWithItsLevelAsWritten)
{
    LogCapture capture;
    Log::Info("[BI.SaveService] loaded");
    Log::Warning("Level {} has no hint"); // a lone string is not a format: braces stay
    Log::Error("Instance of GameRingFactory not found!");
    Log::Info("Package {} of {}: {:.1f}", 2, "Orion", 0.3f);
    // Off works as a threshold, not as the level of a line, so this fifth call leaves nothing and
    // the count below stays at 4.
    Log::Write(LogLevel::Off, "never written");

    const std::vector<LogLine> lines = capture.Lines();
    // This has to stop the test on a mismatch: the loop indexes expected by the number of captured
    // lines and would run past its four entries.
    ASSERT_EQ(lines.size(), 4u) << capture.Dump();
    const std::pair<LogLevel, std::string> expected[] = {
        {LogLevel::Info, "[BI.SaveService] loaded"},
        {LogLevel::Warning, "Level {} has no hint"},
        {LogLevel::Error, "Instance of GameRingFactory not found!"},
        {LogLevel::Info, "Package 2 of Orion: 0.3"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first) << "line " << i;
        EXPECT_EQ(lines[i].text, expected[i].second) << "line " << i;
    }
    EXPECT_TRUE(capture.Contains("GameRingFactory"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameRingFactory"));
    // With a level given, level and text must match on the same line. The text exists, but on an
    // Error line.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "GameRingFactory"));
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, CapturesNestAndSeeOnlyTheirOwnLifetime)
{
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_FALSE(inner.Contains("before"));
        EXPECT_TRUE(inner.Contains("during"));
    }
    Log::Info("after");
    // The inner capture does not take lines away from the outer one: before, during and after make
    // three.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

TEST(Log, CaptureSeesEveryLevelWhateverTheOutputLevel)
{
    LogLevelGuard restore;
    Log::SetLevel(LogLevel::Off);
    LogCapture capture;
    Log::Info("quiet on the console");
    // The capture gets its lines without raising the output level behind the caller's back.
    EXPECT_EQ(Log::GetLevel(), LogLevel::Off);
    EXPECT_TRUE(capture.Contains("quiet on the console"));
}

// The console shows level and message; a quiet capture (the default) keeps lines off it while alive.
TEST(Log, ConsoleShowsLevelAndTextUnlessAQuietCaptureIsAlive)
{
    testing::internal::CaptureStderr();
    Log::Error("Instance of GameRingFactory not found!");
    {
        // The braces end this capture before the next one starts. If it lived on, its quiet mode
        // would still cover the echoed warning.
        LogCapture quiet;
        Log::Error("kept off the console");
    }
    {
        LogCapture echo(LogCapture::Echo::On);
        Log::Warning("echoed while captured");
    }
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("[error] Instance of GameRingFactory not found!\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("kept off the console"), std::string::npos) << console;
    EXPECT_NE(console.find("[warning] echoed while captured\n"), std::string::npos) << console;
}

TEST(Log, OutputLevelFiltersTheConsole)
{
    LogLevelGuard restore;
    // The threshold is inclusive: Warning itself still passes. No capture is created here, because
    // a quiet one would hold back both lines whatever the level.
    Log::SetLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::Info("an info line");
    Log::Warning("a warning line");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("an info line"), std::string::npos) << console;
    EXPECT_NE(console.find("a warning line"), std::string::npos) << console;
}

TEST(Log, FileSinkAppendsLinesUntilRemoved)
{
    test::TempFolder folder("log");
    // The test does not create the logs folder itself, so adding the sink has to work without that
    // step.
    const std::filesystem::path path = folder / "logs/orbitra.log";
    LogCapture capture;
    ASSERT_TRUE(Log::AddFileSink(path)) << capture.Dump();
    Log::Warning("Ad failed to load: {}", "no fill");
    // The sink is removed before the file is read, so the text is complete. The capture is a quiet
    // one, yet the file gets the warning: quiet concerns the console alone.
    Log::RemoveFileSinks();
    Log::Info("after the file was closed");
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("[warning] Ad failed to load: no fill\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the file was closed"), std::string::npos) << text;
}

TEST(Log, FileSinkThatCannotOpenIsAnErrorLine)
{
    test::TempFolder folder("log");
    // A plain file now stands where the path below needs a folder, so opening the log under it
    // must fail. The temporary stream closes at the end of this statement.
    std::ofstream(folder / "plain-file") << "x";
    LogCapture capture;
    EXPECT_FALSE(Log::AddFileSink(folder / "plain-file/orbitra.log"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "plain-file/orbitra.log")) << capture.Dump();
}

// Lines from another thread arrive whole while the test thread reads the capture.
TEST(Log, LinesFromAnotherThreadAreRecordedWhole)
{
    LogCapture capture;
    constexpr int kLines = 2000;
    std::thread worker([] {
        for (int i = 0; i < kLines; ++i)
            Log::Info("worker line {}", i);
    });
    std::size_t seen = 0;
    // Count and Contains run while the worker is still writing, which is the overlap under test.
    // The loop ends once all 2000 lines are counted.
    while (seen < kLines) {
        seen = capture.Count(LogLevel::Info);
        (void)capture.Contains("worker line 1999");
    }
    // Joined before the first assertion that can leave the test early, since destroying a thread
    // that is still joinable terminates the program.
    worker.join();
    const std::vector<LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(lines[static_cast<std::size_t>(i)].text, "worker line " + std::to_string(i));
}

} // namespace
} // namespace engine
