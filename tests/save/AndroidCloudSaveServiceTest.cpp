/*
 * Runs the cloud save service inside simulated devices that share one fake games service, then
 * compares what the device store, the cloud copy and the save's own record hold. A win goes into
 * the save, scheduled writes pass the record to the service, and the service opens, reads and
 * commits the saved game through callbacks that wait until they are dispatched. The order of steps
 * therefore matters: script the fake, create the device, sign in, run frames, then check. Much of
 * it rests on one rule, that nothing goes up to the cloud before the cloud has been read.
 * Conflicts, damaged text, failed calls and full disks are played against that rule.
 */
#include "save/AndroidCloudSaveService.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"
#include "save/SaveDevice.h"
#include "support/fake/FakeGamesService.h"

namespace {

using save_test::BytesOf;
using save_test::RecordOfBytes;
using save_test::RecordWithWins;
using save_test::SaveDevice;
using save_test::WonLevels;
using Wins = std::vector<std::pair<int, int>>;
using Status = IGamesService::SavedGameRequestStatus;
using Op = FakeGamesService::eOperation;

// The checks look for this prefix together with the message, so rewording a log line in the
// service breaks them.
const std::string kTag = "[BI.SaveService.AndroidCloudSaveService] ";

// The fixture holds what the simulated devices have in common: the log, a folder and the cloud.
// The log capture is declared first, so it is built before the fake service and destroyed after
// it. Tests that loop over cases put a new fake into games and must do so before they call
// MakeDevice.
class CloudSaveTest : public testing::Test {
protected:
    // Each call gives the device a settings file of its own, device1.json, device2.json and so on,
    // so two devices can meet only through the shared games service. Pass eLater when the store
    // has to be filled before the save starts.
    std::unique_ptr<SaveDevice> MakeDevice(SaveDevice::eStart start = SaveDevice::eStart::eNow)
    {
        return std::make_unique<SaveDevice>(
            games, folder / ("device" + std::to_string(++m_nDevices) + ".json"), start);
    }
    // Looks the saved game up under the default config's name, so it sees a device's writes only
    // while that device uses the default name too.
    CloudSaveData CloudCopy() const
    {
        return RecordOfBytes(games->GetSavedGame(SaveConfig{}.m_strSavedGameName));
    }
    // Goes straight into the fake without a service, which is how a commit from some other device
    // looks to the one being tested.
    void PutInCloud(const CloudSaveData& record)
    {
        games->SetSavedGame(SaveConfig{}.m_strSavedGameName, BytesOf(record));
    }

    engine::LogCapture capture;
    engine::test::TempFolder folder{"cloudsave"};
    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();

private:
    int m_nDevices = 0;
};

TEST_F(CloudSaveTest, SetSaveBeforeTheFirstReadWritesOnlyTheDeviceCopy)
{
    auto device = MakeDevice();
    // This text is no decodable record. The service stores it as it stands and leaves reading it
    // to others.
    device->cloud->SetSave("2.0text");
    EXPECT_EQ(device->store.GetString(device->config.m_strCloudSaveKey), "2.0text");
    EXPECT_TRUE(capture.Contains(kTag + "SaveGame(), Cloud data not loaded yet!"));
    // And through the pipeline: changes and the scheduled writes reach only the device.
    device->Win(0, 0);
    device->Settle();
    EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{0, 0}}));
    // Open is counted as well as Commit: a write that comes too early must stop before it even
    // opens the saved game.
    EXPECT_EQ(games->CountCalls("Open"), 0);
    EXPECT_EQ(games->CountCalls("Commit"), 0);
}

TEST_F(CloudSaveTest, SignInReadsTheCloudAndLaterWritesReachIt)
{
    PutInCloud(RecordWithWins({{0, 0}, {0, 1}}));
    auto device = MakeDevice();
    device->social->Authenticate();
    device->Frame(4); // sign-in, open, read
    EXPECT_TRUE(device->cloud->IsCloudDataLoaded());
    // The value is one above the highest level won: levels 0 and 1 give 2.
    EXPECT_EQ(device->save->GetPackageMaxLevel(0), 2);
    EXPECT_EQ(device->newerSaves, 1);
    EXPECT_TRUE(capture.Contains(kTag + "Saved data retrived."));
    EXPECT_TRUE(capture.Contains(kTag + "OnSavedGameOpened(), status: Success"));

    device->Win(1, 0);
    device->Settle();
    // The commit carries the cloud's two wins along with the new one. Writing only this device's
    // win would have dropped them.
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_TRUE(capture.Contains(kTag + "OnSavedGameWritten(), status: Success"));
}

TEST_F(CloudSaveTest, AReadOfZeroBytesStillCountsAsLoaded)
{
    // The player is signed in before the device exists, so the service opens the saved game
    // without an Authenticate call, and one frame fewer is needed than in the test above.
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    device->Frame(3);
    // A new player's cloud has no bytes. If that did not count as loaded, the rule of no write
    // before a read would keep this player's wins off the cloud.
    EXPECT_TRUE(device->cloud->IsCloudDataLoaded());
    EXPECT_EQ(device->newerSaves, 0);
    EXPECT_TRUE(capture.Contains(kTag + "Saved data is empty."));
    device->Win(0, 0);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}}));
}

TEST_F(CloudSaveTest, AReadThatCompletesBeforeTheSaveListensIsNotLost)
{
    PutInCloud(RecordWithWins({{2, 0}, {2, 1}, {2, 2}}));
    games->SetAuthenticated(true);
    // Starting later splits the start in two, so the read can finish between the creation of the
    // services and that of the save.
    auto device = MakeDevice(SaveDevice::eStart::eLater);
    device->CreateServices(); // opens at once: the player is signed in
    games->DispatchAll();     // open and read complete before anyone listens
    EXPECT_FALSE(device->cloud->IsCloudDataLoaded()) << "not loaded while the text waits";
    // The waiting text is handed over here. Only then does the cloud count as loaded, which keeps
    // an early write from replacing progress the save has not yet seen.
    device->StartSave();
    EXPECT_EQ(device->save->GetPackageMaxLevel(2), 3);
    EXPECT_TRUE(device->cloud->IsCloudDataLoaded());
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{2, 0}, {2, 1}, {2, 2}}));
}

TEST_F(CloudSaveTest, OverlappingOpensKeepTheirOwnPurpose)
{
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    device->Win(0, 0);
    device->Settle();
    ASSERT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}}));

    // Another device commits newer progress; this one opens to read and, before that open has
    // completed, opens to write.
    CloudSaveData other = RecordWithWins({{0, 0}, {1, 0}, {1, 1}});
    PutInCloud(other);
    // The first sync has already read the cloud, so the check below counts from this number and
    // not from zero.
    const int readsBefore = games->CountCalls("Read");
    device->cloud->OpenSavedGame();
    // This hands in the old text, which knows only the win at {0, 0}. Committed without reading
    // first, it would erase the wins the other device has just stored.
    device->cloud->SetSave(device->store.GetString(device->config.m_strCloudSaveKey));
    games->DispatchAll();
    EXPECT_EQ(games->CountCalls("Read"), readsBefore + 2)
        << "the read stayed a read, and the write read the version it commits over";
    EXPECT_EQ(device->save->GetPackageMaxLevel(1), 2);
    // Two reads bring the same progress, but only the first has anything new, so it is reported
    // once.
    EXPECT_EQ(device->newerSaves, 1);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {1, 0}, {1, 1}}));
}

// The resolver's choices; the read that follows gets the chosen text, or the merge of both.
TEST_F(CloudSaveTest, TheConflictResolverNeverLetsAnUnreadableVersionWinAndMergesReadableOnes)
{
    // The second argument sets the last package, which is what decides between two readable
    // versions in the cases below.
    const IGamesService::Bytes a = BytesOf(RecordWithWins({{0, 0}, {0, 1}}, 1));
    const IGamesService::Bytes garbage = BytesOf(std::string("2.0 not a save"));
    // An empty optional stands for bytes that are missing, which is a different case from bytes
    // that are present but of length zero. Both must lose to a readable version.
    struct Case {
        const char* what;
        std::optional<IGamesService::Bytes> original;
        std::optional<IGamesService::Bytes> unmerged;
        const char* choice;
        Wins cloudAfter;
    };
    // Among the readable pairs, last packages 1 and 1 keep the unmerged version, 1 and 0 the
    // original, and 1 and 2 the unmerged. The choice settles which version is kept, but the wins
    // of both must come through, so {0, 0}, {0, 1} and {2, 0} all survive when the original is
    // kept.
    const std::vector<Case> cases = {
        {"original bytes missing", std::nullopt, a, "Choose unmerged", {{0, 0}, {0, 1}}},
        {"unmerged bytes missing", a, std::nullopt, "Choose original", {{0, 0}, {0, 1}}},
        {"original unreadable", garbage, a, "Choose unmerged", {{0, 0}, {0, 1}}},
        {"unmerged unreadable", a, garbage, "Choose original", {{0, 0}, {0, 1}}},
        {"unmerged empty", a, IGamesService::Bytes{}, "Choose original", {{0, 0}, {0, 1}}},
        {"same last package: unmerged kept, both merged",
         a,
         BytesOf(RecordWithWins({{1, 0}}, 1)),
         "Choose unmerged",
         {{0, 0}, {0, 1}, {1, 0}}},
        {"original further: original kept, both merged",
         a,
         BytesOf(RecordWithWins({{2, 0}}, 0)),
         "Choose original",
         {{0, 0}, {0, 1}, {2, 0}}},
        {"unmerged further: unmerged kept, both merged",
         a,
         BytesOf(RecordWithWins({{2, 0}, {2, 1}}, 2)),
         "Choose unmerged",
         {{0, 0}, {0, 1}, {2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        // A fresh fake for each case starts the call counts and the stored versions from nothing.
        games = std::make_shared<FakeGamesService>();
        games->SetConflict(SaveConfig{}.m_strSavedGameName, c.original, c.unmerged);
        games->SetAuthenticated(true);
        auto device = MakeDevice();
        device->Frame(3);
        EXPECT_EQ(games->CountCalls(c.choice), 1) << c.what;
        EXPECT_TRUE(device->cloud->IsCloudDataLoaded()) << c.what;
        EXPECT_EQ(WonLevels(device->save->GetCloudSaveData()), c.cloudAfter) << c.what;
        device->Settle();
        // One version left means the conflict is settled in the cloud too, and not just in this
        // device's memory.
        EXPECT_EQ(games->GetVersionCount(SaveConfig{}.m_strSavedGameName), 1u) << c.what;
        EXPECT_EQ(WonLevels(CloudCopy()), c.cloudAfter) << c.what;
    }
}

TEST_F(CloudSaveTest, BothVersionsUnreadableKeepsTheDevicesRecordAndRepairsTheCloud)
{
    games->SetConflict(SaveConfig{}.m_strSavedGameName, BytesOf(std::string("2.0junk")),
                       BytesOf(std::string("x")));
    auto device = MakeDevice();
    // This win is made before the sign-in and is the only readable progress anywhere, so the
    // repaired cloud can have it from nowhere else.
    device->Win(1, 0);
    device->social->Authenticate();
    device->Frame(4);
    EXPECT_EQ(games->CountCalls("Choose unmerged"), 1);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{1, 0}}));
}

TEST_F(CloudSaveTest, AConflictMetByAWriteCommitsTheDeviceRecordAndBothVersions)
{
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    device->Win(0, 0);
    // This first commit also completes the first read, so the conflict set up next is met by a
    // write and not by the sign-in.
    device->Settle();
    // Two other devices committed from the same version while this one played on.
    games->SetConflict(SaveConfig{}.m_strSavedGameName, BytesOf(RecordWithWins({{0, 0}, {1, 0}})),
                       BytesOf(RecordWithWins({{0, 0}, {2, 0}})));
    device->Win(0, 1);
    device->Settle();
    EXPECT_EQ(games->CountCalls("Conflict"), 1);
    // {0, 0} is in all three records, {0, 1} comes from this device, and {1, 0} and {2, 0} from
    // one version each. A commit that left out any of the three would lose a win.
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(device->newerSaves, 1) << "the other devices' progress reached this one";
    EXPECT_EQ(WonLevels(device->save->GetCloudSaveData()), (Wins{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
}

TEST_F(CloudSaveTest, AConflictMetByAWriteKeepsTheReadableVersionsProgressWhenTheOtherIsDamaged)
{
    // Both orders are run, since a rule that simply preferred one side would pass one of them by
    // luck.
    for (bool damagedIsOriginal : {true, false}) {
        games = std::make_shared<FakeGamesService>();
        games->SetAuthenticated(true);
        auto device = MakeDevice();
        // The first read has to be over before the conflict is set, or the sign-in would meet it
        // instead of the write.
        device->Settle();
        const IGamesService::Bytes readable = BytesOf(RecordWithWins({{1, 0}, {1, 1}}));
        // The text begins like a real record and breaks off, so its opening characters alone must
        // not pass it as readable.
        const IGamesService::Bytes damaged = BytesOf(std::string("2.0{\"m_levelData\":"));
        if (damagedIsOriginal)
            games->SetConflict(SaveConfig{}.m_strSavedGameName, damaged, readable);
        else
            games->SetConflict(SaveConfig{}.m_strSavedGameName, readable, damaged);
        device->Win(0, 0);
        device->Settle();
        EXPECT_EQ(games->CountCalls(damagedIsOriginal ? "Choose unmerged" : "Choose original"), 1);
        EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {1, 0}, {1, 1}}))
            << "damaged original: " << damagedIsOriginal;
    }
}

TEST_F(CloudSaveTest, AMergeOfTwoVersionsKeepsTheCurrentVersionsOwnFields)
{
    CloudSaveData original = RecordWithWins({{0, 0}});
    // The two versions share no id, so the expected {4, 7, 9} shows both that nothing is dropped
    // and whose ids come first.
    original.m_notificationsClicked = {4, 7};
    original.m_strUASource = "organic";
    CloudSaveData unmerged = RecordWithWins({{1, 0}});
    unmerged.m_notificationsClicked = {9};
    games->SetConflict(SaveConfig{}.m_strSavedGameName, BytesOf(original), BytesOf(unmerged));
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    device->Frame(3);
    const CloudSaveData cloud = CloudCopy();
    EXPECT_EQ(cloud.m_notificationsClicked, (std::vector<int>{4, 7, 9}))
        << "a union, the current version's ids first";
    EXPECT_EQ(cloud.m_strUASource, "organic") << "an empty incoming source keeps the current one";
    EXPECT_EQ(WonLevels(cloud), (Wins{{0, 0}, {1, 0}}));
}

TEST_F(CloudSaveTest, ADamagedDeviceCopyIsKeptAsideAndWaitsForTheCloudRead)
{
    PutInCloud(RecordWithWins({{0, 0}, {0, 1}, {0, 2}}));
    auto device = MakeDevice(SaveDevice::eStart::eLater);
    const std::string key = device->config.m_strCloudSaveKey;
    // The damaged text has to be in the store before Start, because that is when the save reads
    // it.
    device->store.SetString(key, "2.0{damaged");
    device->social->Authenticate(); // under way, not completed
    device->Start();
    device->runtime.Step(80); // the start's cloud write is due, but the games service has not answered
    EXPECT_EQ(device->store.GetString(key), "2.0{damaged")
        << "not overwritten before the cloud has been read";
    // The damaged text is also copied to a second key, so it is still there after the main key is
    // overwritten later.
    EXPECT_EQ(device->store.GetString(key + ".unreadable-1"), "2.0{damaged");
    // The write that fell due is held, not dropped. It goes out once the cloud has answered.
    EXPECT_TRUE(device->cloud->HasHeldWrite());

    device->Frame(4); // sign-in, open, read
    device->Settle();
    EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {0, 1}, {0, 2}}))
        << "the good cloud copy kept its progress";
    EXPECT_FALSE(device->cloud->HasHeldWrite());
}

// Holding the write back makes sense only while an answer may still come. Each case ends that wait
// in another way, and the held record must then reach the device.
TEST_F(CloudSaveTest, ADamagedDeviceCopyIsWrittenOnceTheCloudIsKnownUnreachable)
{
    struct Case {
        const char* what;
        std::function<void(FakeGamesService&)> script; // before the sign-in starts
        std::function<void(SaveDevice&)> makeUnreachable;
    };
    const std::vector<Case> cases = {
        {"sign-in fails", [](FakeGamesService& g) { g.SetSignInResult(false); },
         [](SaveDevice& d) { d.Frame(2); }},
        {"the read fails", [](FakeGamesService& g) { g.FailNext(Op::eRead, Status::TimeoutError); },
         [](SaveDevice& d) { d.Frame(4); }},
        {"the open fails", [](FakeGamesService& g) { g.FailNext(Op::eOpen, Status::InternalError); },
         [](SaveDevice& d) { d.Frame(4); }},
        {"the app is paused", [](FakeGamesService&) {},
         [](SaveDevice& d) { d.save->OnApplicationPause(true); }},
        {"the app quits", [](FakeGamesService&) {}, [](SaveDevice& d) { d.save->OnApplicationQuit(); }},
    };
    for (const Case& c : cases) {
        games = std::make_shared<FakeGamesService>();
        c.script(*games);
        auto device = MakeDevice(SaveDevice::eStart::eLater);
        const std::string key = device->config.m_strCloudSaveKey;
        device->store.SetString(key, "2.0{damaged");
        device->social->Authenticate();
        device->Start();
        // The win exists only in memory while the write is held, so it would be lost if the hold
        // were not released.
        device->Win(1, 2);
        device->runtime.Step(80);
        // Checks that the write really was held. Without this, a device that wrote straight away
        // would pass the checks that follow.
        ASSERT_EQ(device->store.GetString(key), "2.0{damaged") << c.what;
        c.makeUnreachable(*device);
        EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{1, 2}})) << c.what;
        EXPECT_EQ(device->store.GetString(key + ".unreadable-1"), "2.0{damaged") << c.what;
        EXPECT_FALSE(device->cloud->HasHeldWrite()) << c.what;
    }
}

TEST_F(CloudSaveTest, WithoutASignInUnderWayADamagedCopyIsNotHeldBack)
{
    auto device = MakeDevice(SaveDevice::eStart::eLater);
    device->store.SetString(device->config.m_strCloudSaveKey, "junk");
    // No sign-in was started, so there is no cloud answer to wait for, and the damaged copy may be
    // replaced at the normal time.
    device->Start();
    device->Win(0, 0);
    device->Settle();
    EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{0, 0}}));
}

TEST_F(CloudSaveTest, AFailedCloudWriteIsRetriedWithoutAnotherChange)
{
    struct Case {
        const char* what;
        Op failing;
    };
    for (const Case& c : {Case{"commit fails", Op::eCommit}, Case{"open fails", Op::eOpen}}) {
        games = std::make_shared<FakeGamesService>();
        games->SetAuthenticated(true);
        auto device = MakeDevice();
        // Lets the first read and any write from the start finish, so the failure armed next hits
        // the write of the win.
        device->Settle();
        games->FailNext(c.failing, Status::TimeoutError);
        device->Win(2, 0);
        device->Settle(); // the write fails
        // An empty cloud shows that the failure took effect. Otherwise the check after the retry
        // would prove nothing.
        EXPECT_TRUE(WonLevels(CloudCopy()).empty()) << c.what;
        // No win is made in these frames, so only the service's or the save's own retry can carry
        // the record up.
        device->Frame(160); // retried after two seconds
        EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{2, 0}})) << c.what;
    }
}

TEST_F(CloudSaveTest, AFailedReadLeavesTheCloudUnloadedUntilTheNextSignIn)
{
    PutInCloud(RecordWithWins({{1, 0}}));
    auto device = MakeDevice();
    // Armed before the sign-in, so it is the first read that fails while the sign-in and the open
    // succeed.
    games->FailNext(Op::eRead, Status::InternalError);
    device->social->Authenticate();
    device->Frame(4);
    EXPECT_FALSE(device->cloud->IsCloudDataLoaded());
    EXPECT_TRUE(capture.Contains(kTag + "OnSavedGameDataRead(), status: InternalError"));
    device->Win(0, 0);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{1, 0}})) << "no write before a read";

    // Signing in again starts a new open and read. The win held on the device since then is merged
    // with the cloud's and goes up.
    device->social->SignOut();
    device->social->Authenticate();
    device->Frame(4);
    EXPECT_TRUE(device->cloud->IsCloudDataLoaded());
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 0}, {1, 0}}));
}

TEST_F(CloudSaveTest, SignedOutWritesWarnAndStayOnTheDevice)
{
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    // The cloud is read before the sign-out, so the warning below comes from being signed out and
    // not from a cloud that is still unread.
    device->Settle();
    device->social->SignOut();
    device->Win(0, 0);
    device->Settle();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, kTag + "Cannot open saved game. Authenticated: False"));
    EXPECT_TRUE(WonLevels(CloudCopy()).empty());
    EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{0, 0}}));
}

TEST_F(CloudSaveTest, WithoutSocialServicesItIsADeviceOnlyStore)
{
    engine::SettingsStore store(folder / "alone.json");
    // A null social service is reported once as an error, but saving and loading on the device
    // must still work.
    AndroidCloudSaveService cloud(store, "name", "key", nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 kTag + "SocialService is null. Cloud save will not work properly."));
    cloud.SetSave("2.0x");
    EXPECT_EQ(cloud.GetSave(), "2.0x");
    EXPECT_FALSE(cloud.IsAuthenticated());
    // There is no result to check here: the call only has to return without a social service
    // behind it.
    cloud.OpenSavedGame();
}

TEST_F(CloudSaveTest, TextAndBytesConvertAsUtf8)
{
    // The text mixes characters of one, two and four bytes, so a conversion that went character by
    // character would damage it.
    const std::string text = "2.0ação \xF0\x9F\x9A\x80";
    EXPECT_EQ(AndroidCloudSaveService::ByteArrayToString(AndroidCloudSaveService::StringToByteArray(text)),
              text);
    // Empty input is allowed both ways. It gives an empty result and a warning, not an error.
    EXPECT_TRUE(AndroidCloudSaveService::StringToByteArray("").empty());
    EXPECT_EQ(AndroidCloudSaveService::ByteArrayToString({}), "");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, kTag + "Cannot convert null/empty string to byteArray."));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, kTag + "Cannot convert null/empty byteArray to string."));
}

TEST_F(CloudSaveTest, ADestroyedServiceIgnoresLateCallbacks)
{
    PutInCloud(RecordWithWins({{1, 0}}));
    games->SetAuthenticated(true);
    {
        // The store, the social services and the cloud service all end with this block, while the
        // callback of the open is still waiting in the fake.
        engine::SettingsStore store(folder / "late.json");
        auto social = std::make_shared<SocialServices>(games.get());
        auto cloud =
            std::make_shared<AndroidCloudSaveService>(store, SaveConfig{}.m_strSavedGameName, "key", social);
        // The one waiting callback is the open that the service started by itself on being created
        // with a signed-in player.
        EXPECT_EQ(games->PendingCallbacks(), 1u);
    }
    games->DispatchAll();
    // A read would follow a successful open. None was asked for, so the late callback did not
    // carry on for a service that is gone.
    EXPECT_EQ(games->CountCalls("Read"), 0);
}

} // namespace

namespace {

// A phone's games service: a commit replaces the version it opened. Every write must therefore
// carry what the cloud holds, or it erases the other device's wins.
TEST_F(CloudSaveTest, TwoDevicesWinningInTurnEndWithEveryWinOfBothInTheCloudAndOnBoth)
{
    games->SetAuthenticated(true);
    auto a = MakeDevice();
    auto b = MakeDevice();
    // The devices advance frame by frame side by side, so neither finishes its reads and writes
    // before the other has had its turn.
    save_test::WinInTurns(*a, *b, [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            a->Frame();
            b->Frame();
        }
    });
    EXPECT_EQ(games->GetVersionCount(SaveConfig{}.m_strSavedGameName), 1u) << "each commit replaced the last";
    // The same set is checked in the cloud, in both device stores and in both records in memory,
    // as a merge could reach one of them and miss another.
    EXPECT_EQ(WonLevels(CloudCopy()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(a->DeviceCopy()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(b->DeviceCopy()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(a->save->GetCloudSaveData()), save_test::kTurnWinsOfBoth);
    EXPECT_EQ(WonLevels(b->save->GetCloudSaveData()), save_test::kTurnWinsOfBoth);
    EXPECT_GE(b->newerSaves, 1) << "b heard of a's wins through its own writes";
}

TEST_F(CloudSaveTest, TappedReminderIdsSurviveANewDevicesFirstCommit)
{
    CloudSaveData stored = RecordWithWins({{0, 0}});
    // These ids are known only to the cloud. The new device must take them in on its first read,
    // or its first commit would erase them.
    stored.m_notificationsClicked = {3, 5};
    PutInCloud(stored);
    games->SetAuthenticated(true);
    auto device = MakeDevice(); // a new device: nothing stored
    device->Settle();
    device->save->SetNotificationClicked(8);
    device->Settle();
    // At least two commits show that the ids outlived both the first write and the one made for id
    // 8.
    EXPECT_GE(games->CountCalls("Commit"), 2);
    EXPECT_EQ(CloudCopy().m_notificationsClicked, (std::vector<int>{3, 5, 8}));
    EXPECT_TRUE(device->save->GetNotificationClicked(3));
    EXPECT_EQ(device->DeviceCopy().m_notificationsClicked, (std::vector<int>{3, 5, 8}));
}

TEST_F(CloudSaveTest, ADamagedCloudVersionIsKeptAsideAndReplacedByTheMergedRecord)
{
    const std::string damaged = "2.0 this is no save";
    games->SetSavedGame(SaveConfig{}.m_strSavedGameName, BytesOf(damaged));
    auto device = MakeDevice();
    device->Win(1, 0);
    // The win is written to the device before any sign-in, so a good record is there to replace
    // the damaged one in the cloud.
    device->Settle();
    device->social->Authenticate(); // signs in, and the sign-in reads the saved game
    device->Settle();
    EXPECT_TRUE(device->cloud->IsCloudDataLoaded()) << "a damaged version does not block cloud sync";
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{1, 0}}));
    // The cloud's damaged text gets a key ending of its own, so it cannot overwrite a damaged
    // device copy kept under \".unreadable-1\".
    EXPECT_EQ(device->store.GetString(device->config.m_strCloudSaveKey + ".cloud-unreadable-1"), damaged);
    // One error and no more: the damage is reported when it is found, and not again on the writes
    // that follow.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is kept under"));
    // A second win shows that syncing goes on as usual after the repair.
    device->Win(1, 1);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{1, 0}, {1, 1}}));
}

TEST_F(CloudSaveTest, AWinJustBeforeQuitReachesTheCloud)
{
    games->SetAuthenticated(true);
    auto device = MakeDevice();
    device->Settle();
    device->Win(2, 0);
    device->Frame(); // the cloud delay has passed: the write starts, its callbacks wait
    // This win comes after the write has started, so that write does not contain it and a second
    // one is needed.
    device->Win(2, 1);
    // No frame runs between this call and the checks. The quit itself has to see the running write
    // through and then commit the later win.
    device->runtime.GetWorld().SendApplicationQuit();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{2, 0}, {2, 1}}));
    EXPECT_EQ(WonLevels(device->DeviceCopy()), (Wins{{2, 0}, {2, 1}}));
    EXPECT_FALSE(device->cloud->IsRemoteWriteInFlight());
}

TEST_F(CloudSaveTest, AWinMadeWhileTheDeviceDiskIsFullReachesItOnceSpaceReturns)
{
    // The settings file's folder stands for the disk: while it is gone, saving the store fails.
    const std::filesystem::path disk = folder / "disk";
    std::filesystem::create_directories(disk);
    games->SetAuthenticated(true);
    // Built by hand and not through MakeDevice, because the settings file must lie in the folder
    // that the test removes.
    auto device = std::make_unique<SaveDevice>(games, disk / "settings.json");
    device->Settle();
    std::filesystem::remove_all(disk);
    device->Win(0, 2);
    // The music setting belongs to the local record, which has its own key. Changing it too shows
    // that both records reach the disk in the end.
    device->save->SetMusicOn(false);
    device->Settle();
    EXPECT_EQ(WonLevels(CloudCopy()), (Wins{{0, 2}})) << "the cloud got it meanwhile";
    std::filesystem::create_directories(disk);
    // Nothing changes in these frames, so the store has to be saved again without a new win to
    // prompt it.
    device->Frame(64 * 10);
    // A second store reads the file afresh. Asking the device's own store would only show what it
    // holds in memory.
    engine::SettingsStore onDisk(disk / "settings.json");
    EXPECT_EQ(
        WonLevels(SaveRecordText::Decode<CloudSaveData>(onDisk.GetString(device->config.m_strCloudSaveKey))),
        (Wins{{0, 2}}));
    EXPECT_FALSE(
        SaveRecordText::Decode<LocalSaveData>(onDisk.GetString(device->config.m_strLocalSaveKey)).m_bMusicOn);
}

} // namespace

namespace {

// A small tmpfs really filled up. Mounting needs root (and a system that allows it); otherwise the
// test skips.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path path) : m_path(std::move(path))
    {
        std::filesystem::create_directories(m_path);
        // The folder must exist before it can serve as a mount point. The user check comes first,
        // so without root no mount is tried and the flag stays false.
        m_bMounted = ::geteuid() == 0 && ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk()
    {
        // Unmounts only what this object mounted; otherwise the path is an ordinary folder.
        if (m_bMounted) ::umount(m_path.c_str());
    }
    // A copy would unmount the same path a second time, so copying is ruled out.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool IsMounted() const { return m_bMounted; }
    // Writes a filler file until the disk is full.
    void Fill()
    {
        std::FILE* file = std::fopen((m_path / "filler").c_str(), "wb");
        const std::string block(4096, 'x');
        // The flush matters: without it a block could sit in the stream's buffer and look written
        // although the disk is full. A short write or a failed flush ends the loop, at the latest
        // after 64 blocks of 4096 bytes on a disk of 256k. If the file cannot be opened, the loop
        // does not run.
        while (file && std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
               std::fflush(file) == 0) {
        }
        if (file) std::fclose(file);
    }
    // Removing the filler gives the space back and leaves the settings file beside it as it was.
    void Free() { std::filesystem::remove(m_path / "filler"); }

private:
    std::filesystem::path m_path;
    bool m_bMounted = false;
};

TEST_F(CloudSaveTest, AWinMadeWhileATmpfsIsFullReachesItOnceSpaceReturns)
{
    // Being a local, the disk is unmounted before the fixture removes its temporary folder, which
    // contains the mount point.
    SmallDisk disk(folder / "small-disk");
    if (!disk.IsMounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    games->SetAuthenticated(true);
    auto device = std::make_unique<SaveDevice>(games, folder / "small-disk" / "settings.json");
    // Puts a first settings file on the disk while there is room, so there is an old file to find
    // after the disk has filled up.
    device->Settle();
    disk.Fill();
    device->Win(1, 2);
    device->Settle();
    EXPECT_TRUE(WonLevels(SaveRecordText::Decode<CloudSaveData>(
                              engine::SettingsStore(folder / "small-disk" / "settings.json")
                                  .GetString(device->config.m_strCloudSaveKey)))
                    .empty())
        << "the disk is full: the file on it is the old one";
    disk.Free();
    // With space back and no further change, the win can reach the file only if the device tries
    // the failed save again.
    device->Frame(64 * 10);
    const engine::SettingsStore onDisk(folder / "small-disk" / "settings.json");
    EXPECT_EQ(
        WonLevels(SaveRecordText::Decode<CloudSaveData>(onDisk.GetString(device->config.m_strCloudSaveKey))),
        (Wins{{1, 2}}));
    // The device is closed while the disk is still mounted, so its settings path stays valid until
    // it is gone.
    device.reset();
}

} // namespace
