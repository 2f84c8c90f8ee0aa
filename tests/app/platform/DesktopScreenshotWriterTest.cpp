#include "app/platform/DesktopScreenshotWriter.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class DesktopScreenshotWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(data / "settings.json") << "{}";
        std::ofstream(outside / "target.png") << "x";
        fs::create_directory_symlink(outside.Path(), data / "escape");
        fs::create_symlink(outside / "target.png", data / "linked.png");
        fs::create_symlink(outside / "not-yet.png", data / "dangling.png");
        fs::create_directory(data / "folder.png");
    }

    engine::test::TempFolder data{"shot-data"};
    engine::test::TempFolder outside{"shot-outside"};
    DesktopScreenshotWriter writer{data.Path()};
};

} // namespace

TEST_F(DesktopScreenshotWriterTest, ARequestWaitsForTheFrameLoopAndIsTakenOnce)
{
    EXPECT_FALSE(writer.TakePending());
    writer.CaptureScreenshot(data / "shareScreenD.png");
    std::optional<fs::path> pending = writer.TakePending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(*pending, fs::weakly_canonical(data / "shareScreenD.png"));
    EXPECT_FALSE(writer.TakePending()) << "one request, one picture";
    EXPECT_FALSE(fs::exists(data / "shareScreenD.png")) << "the writer itself writes nothing";
}

TEST_F(DesktopScreenshotWriterTest, TheLaterRequestOfAFrameWins)
{
    writer.CaptureScreenshot(data / "first.png");
    writer.CaptureScreenshot("second.png");
    std::optional<fs::path> pending = writer.TakePending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(*pending, fs::weakly_canonical(data / "second.png"))
        << "a relative path is inside the data folder";
    EXPECT_FALSE(writer.TakePending());
}

TEST_F(DesktopScreenshotWriterTest, AllowsPngFilesAnywhereInsideTheDataFolder)
{
    for (const fs::path& path : {
             data / "shareScreenD.png",
             data / "shots" / "new-folder" / "a.PNG",
             data / "shots" / ".." / "b.png",
             fs::path("relative.png"),
         }) {
        std::string reason;
        EXPECT_TRUE(writer.Resolve(path, reason)) << path << ": " << reason;
    }
}

TEST_F(DesktopScreenshotWriterTest, RefusesPathsOutsideTheDataFolderAndFilesOtherThanPictures)
{
    engine::LogCapture capture;
    int nRefused = 0;
    for (const fs::path& path : {
             outside / "shot.png",
             data / ".." / "shot.png",
             fs::path("../shot.png"),
             fs::path("/etc/shot.png"),
             data / "escape" / "shot.png",
             data / "linked.png",
             data / "dangling.png",
             data / "folder.png",
             data / "settings.json",
             data / "shot",
             data / "shot.png.txt",
             data.Path(),
         }) {
        writer.CaptureScreenshot(path);
        EXPECT_FALSE(writer.TakePending()) << "allowed: " << path;
        ++nRefused;
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), static_cast<std::size_t>(nRefused)) << capture.Dump();
    EXPECT_EQ(std::ifstream(data / "settings.json").get(), '{');
    EXPECT_FALSE(fs::exists(outside / "not-yet.png"));
}

TEST_F(DesktopScreenshotWriterTest, ARequestThatTheFolderNoLongerAllowsIsDropped)
{
    writer.CaptureScreenshot(data / "later.png");
    // Between the request and the frame, something puts a link there.
    fs::create_symlink(outside / "target.png", data / "later.png");
    engine::LogCapture capture;
    EXPECT_FALSE(writer.TakePending());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Screenshot dropped")) << capture.Dump();
}
