// Two headless game instances whose saves share one desktop cloud folder, as two computers sharing
// a synced folder would: progress made on one reaches the other, and a real conflict ends with the
// progress of both in the cloud.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/platform/DesktopGamesService.h"
#include "engine/LogCapture.h"
#include "engine/TempFolder.h"
#include "save/SaveDevice.h"

namespace {

namespace fs = std::filesystem;
using save_test::SaveDevice;
using save_test::WonLevels;
using Wins = std::vector<std::pair<int, int>>;

class DesktopCloudSaveTest : public testing::Test {
protected:
    std::unique_ptr<SaveDevice> MakeInstance(const std::string& name)
    {
        DesktopGamesService::Settings settings;
        settings.m_cloudFolder = cloud;
        settings.m_strDeviceName = name;
        auto games = std::make_shared<DesktopGamesService>(settings);
        return std::make_unique<SaveDevice>(games, folder / (name + "-settings.json"));
    }
    // Both instances run their frames side by side.
    void FrameBoth(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            a->Frame();
            b->Frame();
        }
    }
    // The versions of the saved game that no later one supersedes.
    int CurrentVersions() const
    {
        const fs::path savedGame = cloud / "saved_games" / SaveConfig{}.m_strSavedGameName;
        int versions = 0;
        for (const auto& entry : fs::directory_iterator(savedGame)) {
            if (entry.path().extension() == ".save") ++versions;
            if (entry.path().extension() == ".superseded") --versions;
        }
        return versions;
    }
    // What a third instance reads from the cloud now.
    CloudSaveData ReadCloud()
    {
        auto observer = MakeInstance("observer" + std::to_string(++m_nObservers));
        observer->social->Authenticate();
        observer->Frame(4);
        EXPECT_TRUE(observer->cloud->IsCloudDataLoaded());
        return observer->save->GetCloudSaveData();
    }

    engine::LogCapture capture;
    engine::test::TempFolder folder{"two-instances"};
    fs::path cloud = folder / "cloud";
    std::unique_ptr<SaveDevice> a;
    std::unique_ptr<SaveDevice> b;

private:
    int m_nObservers = 0;

    void SetUp() override
    {
        fs::create_directories(cloud);
        a = MakeInstance("a");
        b = MakeInstance("b");
    }
};

TEST_F(DesktopCloudSaveTest, ProgressMadeOnOneInstanceReachesTheOtherThroughAReadAfterSignIn)
{
    a->social->Authenticate();
    a->Frame(4);
    ASSERT_TRUE(a->cloud->IsCloudDataLoaded());
    a->Win(0, 0);
    a->Win(0, 1);
    a->Win(1, 0);
    a->Settle();

    EXPECT_EQ(b->save->GetLevelsPlayed(), 0);
    b->social->Authenticate();
    b->Frame(4);
    EXPECT_EQ(WonLevels(b->save->GetCloudSaveData()), (Wins{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(b->save->GetPackageMaxLevel(0), 2);
    EXPECT_EQ(b->newerSaves, 1) << "the flow controller hears of the newer save";
    EXPECT_EQ(a->newerSaves, 0);
}

TEST_F(DesktopCloudSaveTest, ARealConflictEndsWithEveryWonLevelOfBothInTheCloud)
{
    // A common start: a has won one level, b has read it.
    a->social->Authenticate();
    a->Frame(4);
    a->Win(0, 0);
    a->Settle();
    b->social->Authenticate();
    FrameBoth(80);
    ASSERT_EQ(WonLevels(b->save->GetCloudSaveData()), (Wins{{0, 0}}));
    ASSERT_EQ(CurrentVersions(), 1);
    FrameBoth(80); // both last wrote more than a second ago: their next writes go out together

    // From there each wins other levels and commits.
    a->Win(0, 1);
    a->Win(0, 2);
    b->Win(1, 0);
    b->Win(2, 0);
    b->save->SetHintRewardReceived(2, 3);
    FrameBoth(80);
    EXPECT_EQ(CurrentVersions(), 2) << "the two commits were made from different versions: a real conflict";

    // The next read after sign-in settles it.
    a->social->SignOut();
    a->social->Authenticate();
    FrameBoth(4);
    EXPECT_EQ(CurrentVersions(), 1);
    const Wins all = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
    EXPECT_EQ(WonLevels(a->save->GetCloudSaveData()), all);
    EXPECT_TRUE(a->save->GetHintRewardReceived(2, 3));
    FrameBoth(80);
    EXPECT_EQ(WonLevels(ReadCloud()), all);

    b->social->SignOut();
    b->social->Authenticate();
    FrameBoth(80);
    EXPECT_EQ(WonLevels(b->save->GetCloudSaveData()), all);
    EXPECT_EQ(WonLevels(ReadCloud()), all);
    EXPECT_EQ(CurrentVersions(), 1);
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
}

TEST_F(DesktopCloudSaveTest, SignInFailsWhileTheCloudFolderIsMissingAndProgressStaysOnTheDevice)
{
    fs::remove_all(cloud);
    int errors = 0;
    a->social->m_onAuthenticateError.Add([&] { ++errors; });
    a->social->Authenticate();
    a->Frame(2);
    EXPECT_EQ(errors, 1);
    a->Win(0, 0);
    a->Settle();
    EXPECT_EQ(WonLevels(a->DeviceCopy()), (Wins{{0, 0}}));

    // Once the folder is back, a sign-in reads it and the progress goes up.
    fs::create_directories(cloud);
    a->social->Authenticate();
    a->Frame(4);
    a->Settle();
    EXPECT_EQ(WonLevels(ReadCloud()), (Wins{{0, 0}}));
}

TEST_F(DesktopCloudSaveTest, TwoInstancesWinningInTurnEndWithEveryWinOfBothInTheCloudAndOnBoth)
{
    a->social->Authenticate();
    b->social->Authenticate();
    FrameBoth(4);
    ASSERT_TRUE(a->cloud->IsCloudDataLoaded());
    ASSERT_TRUE(b->cloud->IsCloudDataLoaded());
    save_test::WinInTurns(*a, *b, [&](int frames) { FrameBoth(frames); });
    EXPECT_EQ(CurrentVersions(), 1) << "each commit replaced the version its open found";
    EXPECT_EQ(WonLevels(a->DeviceCopy()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(b->DeviceCopy()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(ReadCloud()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
}

TEST_F(DesktopCloudSaveTest, ADamagedVersionInTheFolderIsKeptAsideAndReplaced)
{
    a->social->Authenticate();
    a->Frame(4);
    a->Win(0, 0);
    a->Settle();
    // The current version's file is damaged (a sync tool, a disk fault).
    const fs::path savedGame = cloud / "saved_games" / SaveConfig{}.m_strSavedGameName;
    fs::path current;
    for (const auto& entry : fs::directory_iterator(savedGame))
        if (entry.path().extension() == ".save" &&
            !fs::exists(fs::path(entry.path()).replace_extension(".superseded")))
            current = entry.path();
    ASSERT_FALSE(current.empty());
    std::ofstream(current, std::ios::trunc | std::ios::binary) << "\x01\x02 damaged";

    b->Win(1, 0);
    b->Settle();
    b->social->Authenticate();
    b->Settle();
    EXPECT_TRUE(b->cloud->IsCloudDataLoaded()) << "the damaged version does not block cloud sync";
    EXPECT_EQ(b->store.GetString(b->config.m_strCloudSaveKey + ".cloud-unreadable-1"), "\x01\x02 damaged");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << capture.Dump();
    EXPECT_EQ(WonLevels(ReadCloud()), (Wins{{1, 0}}));
    // a's next write brings its own win back up beside b's.
    a->Win(0, 1);
    FrameBoth(80);
    EXPECT_EQ(WonLevels(ReadCloud()), (Wins{{0, 0}, {0, 1}, {1, 0}}));
}

TEST_F(DesktopCloudSaveTest, AWinJustBeforeQuitIsInTheCloudFolder)
{
    a->social->Authenticate();
    a->Frame(4);
    a->Settle();
    a->Win(2, 3);
    a->runtime.GetWorld().SendApplicationQuit();
    EXPECT_EQ(WonLevels(ReadCloud()), (Wins{{2, 3}}));
}

} // namespace
