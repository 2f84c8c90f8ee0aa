#include "app/platform/DesktopShareSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/platform/DesktopUrlOpener.h"
#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesktopShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(data / "shareScreenD.png") << "PNG"; }

    // The game's share of a won board: message with its link, the screenshot, the subject.
    void ShareScreenshot(const fs::path& picture)
    {
        sheet.Share("I solved level 12!\nhttps://example.com/orbitra", picture, "", "Orbitra", "image/png",
                    true, "");
    }

    engine::test::TempFolder data{"share-data"};
    engine::test::TempFolder outside{"share-outside"};
    std::vector<std::string> opened;
    DesktopUrlOpener opener{[this](const std::string& address) {
        opened.push_back(address);
        return true;
    }};
    DesktopShareSheet sheet{data.Path(), opener};
};

} // namespace

TEST_F(DesktopShareSheetTest, WritesTheMessageNextToThePictureAndOpensThePicture)
{
    engine::LogCapture capture;
    ShareScreenshot(data / "shareScreenD.png");

    fs::path message = data / "shareScreenD_message.txt";
    EXPECT_EQ(ReadAll(message), "Subject: Orbitra\n\nI solved level 12!\nhttps://example.com/orbitra\n");
    EXPECT_EQ(fs::weakly_canonical(sheet.GetLastMessagePath()), fs::weakly_canonical(message));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], DesktopUrlOpener::FileAddress(fs::canonical(data / "shareScreenD.png")));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "image/png")) << capture.Dump();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << capture.Dump();
}

TEST_F(DesktopShareSheetTest, TheMessageFileHoldsBodySubjectAndLink)
{
    EXPECT_EQ(DesktopShareSheet::MessageText("body", "https://example.com", "subject"),
              "Subject: subject\n\nbody\nhttps://example.com\n");
    EXPECT_EQ(DesktopShareSheet::MessageText("body", "", ""), "body\n");
}

TEST_F(DesktopShareSheetTest, RefusesAPictureThatIsNotTheGamesOwnFile)
{
    std::ofstream(outside / "secret.png") << "x";
    fs::create_symlink(outside / "secret.png", data / "link.png");
    fs::create_directory(data / "folder.png");
    engine::LogCapture capture;
    for (const fs::path& picture : {
             outside / "secret.png",
             data / "link.png",
             data / ".." / fs::path(outside.Path()).filename() / "secret.png",
             data / "folder.png",
             data / "missing.png",
             fs::path("/etc/hostname"),
         }) {
        ShareScreenshot(picture);
        EXPECT_TRUE(opened.empty()) << picture;
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 6u) << capture.Dump();
    EXPECT_FALSE(fs::exists(outside / "secret_message.txt"));
    EXPECT_FALSE(fs::exists(data / "link_message.txt"));
    EXPECT_TRUE(sheet.GetLastMessagePath().empty());
}

TEST_F(DesktopShareSheetTest, DoesNotWriteTheMessageThroughALink)
{
    std::ofstream(outside / "notes.txt") << "keep";
    fs::create_symlink(outside / "notes.txt", data / "shareScreenD_message.txt");
    engine::LogCapture capture;
    ShareScreenshot(data / "shareScreenD.png");
    EXPECT_EQ(ReadAll(outside / "notes.txt"), "keep");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not a plain file")) << capture.Dump();
    EXPECT_EQ(opened.size(), 1u) << "the picture itself is still fine to open";
}

TEST_F(DesktopShareSheetTest, AShareWithoutAPictureOnlyWritesTheMessage)
{
    sheet.Share("Come and play", "", "https://example.com", "Orbitra", "text/plain", false, "");
    EXPECT_EQ(ReadAll(data / "share_message.txt"),
              "Subject: Orbitra\n\nCome and play\nhttps://example.com\n");
    EXPECT_TRUE(opened.empty());
}

// A disk that fills up while the message is written (a file size limit in a child process stands
// for it): the share reports the failure, and the folder keeps the earlier message whole, with no
// partial or temporary file beside it.
TEST_F(DesktopShareSheetTest, AFullDiskLeavesTheEarlierMessageAndNoPartialFile)
{
    ShareScreenshot(data / "shareScreenD.png");
    const fs::path message = data / "shareScreenD_message.txt";
    const std::string earlier = ReadAll(message);
    ASSERT_FALSE(earlier.empty());

    const int status = testsupport::RunWithFileSizeLimit(64, [&] {
        engine::LogCapture capture;
        sheet.Share(std::string(1000, 'w'), data / "shareScreenD.png", "", "Orbitra", "image/png", true, "");
        return capture.Contains(engine::LogLevel::Error, "could not write the message") ? 0 : 11;
    });
    EXPECT_EQ(status, 0) << "11: the cut message was not reported";
    EXPECT_EQ(ReadAll(message), earlier);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shareScreenD.png", "shareScreenD_message.txt"}));
}
