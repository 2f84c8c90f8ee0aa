/*
 * Runs PlayerSave in an engine runtime with fixed 1/64 s frames and with recording services in
 * place of real storage. A setter changes a record and marks it as due; the update of a later
 * frame encodes it and hands the text to the service, on the next frame for the local record and
 * only after more than one second since the last write for the cloud record. In the other
 * direction, text delivered by the service is decoded, merged, possibly announced through
 * OnNewerSave, and scheduled to be written back. Initialize must come first, as it connects the
 * services and loads what they hold. Many expectations are frame counts: a wait of "more than n
 * seconds" ends on frame 64 * n + 1.
 */
#include "save/PlayerSave.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "save/RecordingSaveService.h"
#include "save/SaveRecordText.h"

namespace {

using save_test::RecordingSaveService;

// 1/64 s frames: real time adds up exactly, so "more than one second" falls on a known frame.
constexpr float kStep = 1.0f / 64.0f;
// Many tests probe the edges of these sizes: valid packages are 0 to 2, and valid levels are 0 to
// 4, 0 to 2 and 0 to 3.
const SavePackageList kPackages({5, 3, 4});

// Turns recorded text back into a record, so tests compare fields instead of the scrambled text
// itself.
CloudSaveData CloudOf(const std::string& text)
{
    return SaveRecordText::Decode<CloudSaveData>(text);
}
LocalSaveData LocalOf(const std::string& text)
{
    return SaveRecordText::Decode<LocalSaveData>(text);
}

// Equals what a PlayerSave with this package list holds when nothing is stored, which makes it
// both a base for stored texts and the expected result after a failed load.
CloudSaveData FreshCloud()
{
    CloudSaveData record;
    record.SetPackageList(kPackages);
    record.InitializeData();
    return record;
}

// Each test gets its own world, log capture and pair of services. Members are built in declaration
// order and destroyed in reverse, so `save` must stay last: its initializer already uses
// `runtime`.
class PlayerSaveTest : public testing::Test {
protected:
    // The world owns the component; callers get a reference that is good only until its object is
    // destroyed. The package list is set here, before Initialize, because loading fits the stored
    // levels to it.
    PlayerSave& NewSave()
    {
        PlayerSave& created = runtime.GetWorld().CreateObject("PlayerSave").AddComponent<PlayerSave>();
        created.SetPackageList(kPackages);
        return created;
    }
    // Uses whatever `cloud` and `local` point to at this moment. A test that wants stored text
    // must swap in its own service before calling this.
    void Initialize(PlayerSave& target) { target.Initialize(cloud, local); }
    // Steps past the write that every start schedules, so a test starts from a quiet pipeline.
    void SettleStart()
    {
        // The start's cloud write falls on frame 65, so 70 frames include it and leave 5 frames
        // since the last write. A cloud change made right afterwards is therefore written 60
        // frames later, not 65.
        runtime.Step(70);
        cloud->writes.clear();
        local->writes.clear();
    }
    // Frames until the next cloud write (the frame of the write counts), at most `limit`.
    int FramesUntilCloudWrite(int limit = 1000)
    {
        // Compares against the count at entry, so earlier writes need not be cleared. Writes made
        // on pause or quit are recorded in a separate list and are not seen here.
        const std::size_t before = cloud->writes.size();
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.Step();
            if (cloud->writes.size() > before) return frame;
        }
        // Signals that no write came within the limit; tests use it to prove that nothing is due.
        return -1;
    }

    engine::LogCapture capture; // outlives the world, whose teardown logs too
    engine::Runtime runtime{kStep};
    std::shared_ptr<RecordingSaveService> cloud = std::make_shared<RecordingSaveService>();
    std::shared_ptr<RecordingSaveService> local = std::make_shared<RecordingSaveService>();
    // Created but not initialized, so a test can still choose stored text or add listeners before
    // the load.
    PlayerSave& save = NewSave();
};

// --- Scheduling ----------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, TwoLocalChangesInOneFrameGiveOneWriteOnTheNextFrame)
{
    // The settled start matters here: without it the start's own cloud write would already be due,
    // and the last check could not tell it from one caused by the local changes.
    Initialize(save);
    SettleStart();
    save.SetMusicOn(false);
    save.SetSFXOn(false);
    EXPECT_TRUE(local->writes.empty()) << "nothing is written before the next frame";
    runtime.Step();
    ASSERT_EQ(local->writes.size(), 1u);
    // Both changes have to be in the single text, which shows that the record is encoded when it
    // is written and not when it is changed.
    const LocalSaveData written = LocalOf(local->writes[0]);
    EXPECT_FALSE(written.m_bMusicOn);
    EXPECT_FALSE(written.m_bSFXOn);
    runtime.Step(5);
    EXPECT_EQ(local->writes.size(), 1u);
    EXPECT_TRUE(cloud->writes.empty()) << "a local change is no cloud change";
}

TEST_F(PlayerSaveTest, TheFirstCloudWriteWaitsUntilMoreThanOneSecondHasPassed)
{
    Initialize(save);
    // Nothing has been written yet, but the one-second wait still applies, counted from the start
    // of the clock.
    save.SetHintTutorialCompleted();
    runtime.Step(64); // real time is now exactly 1.0 s: not yet more than the delay
    EXPECT_TRUE(cloud->writes.empty());
    runtime.Step();
    ASSERT_EQ(cloud->writes.size(), 1u);
    EXPECT_TRUE(CloudOf(cloud->writes[0]).m_bHintTutorialCompleted);
}

// A change does not restart the wait. The second change comes 19 frames after the first, yet the
// write stays tied to the previous write: 32 + 19 + 14 = 65 frames after it.
TEST_F(PlayerSaveTest, CloudChangesWithinASecondOfTheLastWriteAreWrittenTogether)
{
    Initialize(save);
    ASSERT_EQ(FramesUntilCloudWrite(), 65); // the start's write, at 65/64 s
    runtime.Step(32);                       // 0.5 s after that write
    save.SetHintTutorialCompleted();
    runtime.Step(19); // 0.3 s later
    save.IncrementHintsAvailable();
    // 51 frames have passed since the write; it may come only when 1.0 s (64 frames) is exceeded.
    EXPECT_EQ(FramesUntilCloudWrite(), 14);
    ASSERT_EQ(cloud->writes.size(), 2u);
    const CloudSaveData written = CloudOf(cloud->writes[1]);
    EXPECT_TRUE(written.m_bHintTutorialCompleted);
    EXPECT_EQ(written.m_nHintsAvailable, 1);
    // The second change was carried by the same write, so it must not have left a further one due.
    EXPECT_EQ(FramesUntilCloudWrite(200), -1) << "nothing more is due";
}

TEST_F(PlayerSaveTest, OnChangeIsRaisedAfterEveryWrite)
{
    int changes = 0;
    // Added before Initialize so that the start's write is counted as well.
    save.OnChange.Add([&] { ++changes; });
    Initialize(save);
    SettleStart();
    // A start without stored text writes only the cloud record, hence one notice.
    EXPECT_EQ(changes, 1);
    save.SetSoundsOn(false);
    // One local and one cloud change: they are written on different frames and raise one notice
    // each, so the count goes from 1 to 3.
    save.SetGameplayFinished(true);
    runtime.Step(70);
    EXPECT_EQ(changes, 3);
}

TEST_F(PlayerSaveTest, TheUpdateIsSwitchedOffWhileNothingIsDue)
{
    Initialize(save);
    SettleStart();
    EXPECT_FALSE(save.IsUpdateEnabled());
    save.SetSoundsOn(false);
    // A setter has to switch the update back on itself; a disabled component would otherwise never
    // reach the frame that writes.
    EXPECT_TRUE(save.IsUpdateEnabled());
    runtime.Step(2);
    EXPECT_FALSE(save.IsUpdateEnabled());
}

// Three frames and one warning: the message must not repeat on every frame.
TEST_F(PlayerSaveTest, BeforeInitializeTheFrameOnlyWarnsOnce)
{
    runtime.Step(3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("[BI.SaveService] PlayerSave not initialized."));
    EXPECT_TRUE(cloud->writes.empty());
}

// --- Loading and newer saves ---------------------------------------------------------------------

TEST_F(PlayerSaveTest, ACloudReadWithNewProgressRaisesOnNewerSaveOnceAndTheLocalLoadNever)
{
    // Package 1 is raised step by step through this test; each delivery is judged against what the
    // save holds at that moment, not against the text it started from.
    CloudSaveData progressed = FreshCloud();
    progressed.m_levelData[1].m_nMaxLevelReached = 2;
    const std::string text = SaveRecordText::Encode(progressed);

    // The same text as this device's stored copy: loaded, no newer save.
    cloud = std::make_shared<RecordingSaveService>(text);
    int newer = 0;
    save.OnNewerSave.Add([&] { ++newer; });
    // The stored 2 is higher than a fresh record's 0, yet no notice is raised, because loading
    // this device's own copy is not news for the player.
    Initialize(save);
    EXPECT_EQ(save.GetPackageMaxLevel(1), 2);
    EXPECT_EQ(newer, 0);

    // From the cloud, with progress beyond what the device has.
    progressed.m_levelData[1].m_nMaxLevelReached = 3;
    // 3 against the held 2 is progress, so this delivery raises the event once.
    cloud->Deliver(SaveRecordText::Encode(progressed));
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(save.GetPackageMaxLevel(1), 3);

    // The same text again holds nothing new.
    cloud->Deliver(SaveRecordText::Encode(progressed));
    EXPECT_EQ(newer, 1);
    // Text that says it came from this device is merged but never raises it.
    progressed.m_levelData[2].m_nMaxLevelReached = 1;
    // The second argument names where the text came from. The package 2 value is real progress and
    // is merged, but that origin suppresses the notice.
    cloud->Deliver(SaveRecordText::Encode(progressed), "local");
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(save.GetPackageMaxLevel(2), 1);
}

TEST_F(PlayerSaveTest, AnOlderCopyWithOnlyAHigherLastPackageRaisesNoNewerSave)
{
    Initialize(save);
    int newer = 0;
    save.OnNewerSave.Add([&] { ++newer; });
    // The last package played moves with normal play and with replays, so an older copy can hold a
    // higher one without holding more progress.
    CloudSaveData older = FreshCloud();
    older.m_nLastPackagePlayed = 2;
    cloud->Deliver(SaveRecordText::Encode(older));
    EXPECT_EQ(newer, 0);
    EXPECT_EQ(save.GetLastPackagePlayed(), 2) << "the value is still taken by its maximum rule";
}

// A merged result can contain more than either copy did, so reading from the cloud also marks the
// record as due again.
TEST_F(PlayerSaveTest, ACloudReadIsWrittenBack)
{
    Initialize(save);
    SettleStart();
    CloudSaveData other = FreshCloud();
    other.m_levelData[0].m_nMaxLevelReached = 4;
    cloud->Deliver(SaveRecordText::Encode(other));
    EXPECT_TRUE(save.IsCloudSaveScheduled());
    // Greater than 0 excludes the -1 of a write that never came; the exact frame is not the point
    // here.
    EXPECT_GT(FramesUntilCloudWrite(), 0);
    ASSERT_EQ(cloud->writes.size(), 1u);
    EXPECT_EQ(CloudOf(cloud->writes[0]).m_levelData[0].m_nMaxLevelReached, 4);
}

TEST_F(PlayerSaveTest, ARestartKeepsEverythingThePlayerSet)
{
    // Every value set below differs from its default, so a field that was lost on the way to
    // storage or back would be noticed.
    Initialize(save);
    save.SetIsGDPRShown(true);
    save.SetIsGDPRAccepted(true);
    save.SetMusicOn(false);
    save.SetGPSAutoAuthenticate(false);
    save.SetCrossPromoClicked("com.studio.other");
    save.SetNotificationClicked(3);
    save.SetNotificationClicked(1);
    save.SetRateEnabled(false);
    save.SetHintFreeCompleted();
    save.SetLastRateShown(2025120);
    save.SetUASource("facebook");
    save.SetPackageMaxLevel(0, 3);
    save.SetLevelPlayed(0, 2);
    save.SetHintRewardReceived(2, 1);
    save.SetLastPackagePlayed(2);
    save.SetFirstRingArranged(true);
    // The local record is written on frame 1 and the cloud record on frame 65, so both are stored
    // before the restart.
    runtime.Step(70);

    // A second PlayerSave on the same two services stands for the next start of the game: it knows
    // only what the first one stored.
    PlayerSave& restarted = NewSave();
    Initialize(restarted);
    // The consent answers come back because a start loads the local record; a merge would have
    // ignored them.
    EXPECT_TRUE(restarted.GetIsGDPRShown());
    EXPECT_TRUE(restarted.GetIsGDPRAccepted());
    EXPECT_FALSE(restarted.GetMusicOn());
    EXPECT_FALSE(restarted.GetGPSAutoAuthenticate());
    EXPECT_TRUE(restarted.GetCrossPromoClicked("com.studio.other"));
    EXPECT_EQ(restarted.GetNotificationClickedCount(), 2);
    EXPECT_TRUE(restarted.GetNotificationClicked(3));
    EXPECT_FALSE(restarted.GetRateEnabled());
    EXPECT_FALSE(restarted.IsHintFree());
    EXPECT_EQ(restarted.GetLastRateShown(), 2025120);
    EXPECT_EQ(restarted.GetUASource(), "facebook");
    EXPECT_EQ(restarted.GetPackageMaxLevel(0), 3);
    EXPECT_TRUE(restarted.WasLevelPlayed(0, 2));
    EXPECT_TRUE(restarted.GetHintRewardReceived(2, 1));
    EXPECT_EQ(restarted.GetLastPackagePlayed(), 2);
    EXPECT_TRUE(restarted.GetFirstRingArranged());

    // ... and the restart writes them back as they were, not erased.
    runtime.Step(70);
    // Read after the restarted save has had time for its own start write, so this is what the next
    // start would find.
    const CloudSaveData written = CloudOf(cloud->Stored());
    EXPECT_EQ(written.m_notificationsClicked, (std::vector<int>{3, 1}));
    EXPECT_FALSE(written.m_bRateEnabled);
    EXPECT_FALSE(written.m_bHintFree);

    // A cloud copy from before the player cleared the flags does not bring them back.
    restarted.OnNewerSave.Add([] {});
    // The fresh copy has both flags as true, no source, a 0 for the last rate shown and no
    // notifications. The merge must let none of these win over the restored values.
    cloud->Deliver(SaveRecordText::Encode(FreshCloud()));
    EXPECT_FALSE(restarted.GetRateEnabled());
    EXPECT_FALSE(restarted.IsHintFree());
    EXPECT_EQ(restarted.GetUASource(), "facebook");
    EXPECT_EQ(restarted.GetLastRateShown(), 2025120);
    EXPECT_EQ(restarted.GetNotificationClickedCount(), 2);
}

// The stored copy knows one package and this build has three. Loading adds the other two, already
// unlocked.
TEST_F(PlayerSaveTest, AStoredRecordFromABuildWithFewerPackagesGainsTheNewOnes)
{
    CloudSaveData older;
    older.SetPackageList(SavePackageList({5}));
    older.InitializeData();
    older.m_levelData[0].m_nMaxLevelReached = 5;
    cloud = std::make_shared<RecordingSaveService>(SaveRecordText::Encode(older));
    Initialize(save);
    EXPECT_EQ(save.GetPackageMaxLevel(0), 5);
    EXPECT_TRUE(save.IsPackageUnlocked(2));
    // Level 3 is the last of package 2's four, so the added entry must have its full set of levels
    // and not just exist.
    save.SetLevelPlayed(2, 3);
    EXPECT_TRUE(save.WasLevelPlayed(2, 3));
}

// Every kind of bad stored text loads as no record, with its log lines, and is kept aside.
TEST_F(PlayerSaveTest, BadStoredTextOfEveryKindLoadsDefaultsAndIsKeptAside)
{
    // The oversized texts are built from the limits themselves, so they stay just over them when a
    // limit changes. They are otherwise well-formed, so only the size check can refuse them.
    std::string manyNotifications = "{\"m_notificationsClicked\":[";
    for (int i = 0; i < CloudSaveData::c_nMaxNotifications + 10; ++i)
        manyNotifications += (i ? "," : "") + std::to_string(i);
    manyNotifications += "]}";
    std::string manyPackages = "{\"m_levelData\":[";
    for (int i = 0; i < CloudSaveData::c_nMaxPackages + 1; ++i)
        manyPackages += i ? ",{}" : "{}";
    manyPackages += "]}";
    std::string manyLevels = "{\"m_levelData\":[{\"m_levels\":[";
    for (int i = 0; i < LevelData::c_nMaxLevels + 1; ++i)
        manyLevels += i ? ",{}" : "{}";
    manyLevels += "]}]}";

    std::string manyApps = "{\"m_crossPromoClicked\":[";
    for (int i = 0; i < LocalSaveData::c_nMaxCrossPromo + 1; ++i)
        manyApps += i ? ",\"a\"" : "\"a\"";
    manyApps += "]}";

    // Used as bit flags: kBoth is 1 + 2, and testing a single bit tells whether that record is
    // affected.
    enum Bad { kCloud = 1, kLocal = 2, kBoth = 3 };
    struct Case {
        const char* what;
        std::string stored;
        // The same text goes to both services. A fault inside a cloud field is just an unknown
        // member to the local record, which ignores it and loads defaults without an error; the
        // reverse holds for local fields.
        int bad;            // which records cannot read it (the other one finds nothing of its own)
        const char* logged; // a text one error line holds
    };
    // Rows follow the stages at which reading can fail: length, decoding and JSON syntax, the
    // top-level type, member types and ranges, and last the list sizes. The number 99999999999 is
    // valid JSON but does not fit a 32-bit int, so it must be reported rather than wrapped.
    const std::vector<Case> cases = {
        {"one character", "2", kBoth, "too short"},
        {"two characters", "2.", kBoth, "too short"},
        {"not JSON", StringEncrypt::Encrypt("hello, world"), kBoth,
         "Invalid decrypted player save: hello, world"},
        {"truncated JSON", StringEncrypt::Encrypt("{\"m_bRateEnabled\":fal"), kBoth,
         "Invalid encrypted player save: "},
        {"a JSON array", StringEncrypt::Encrypt("[1,2,3]"), kBoth, "expected object"},
        {"a JSON number", StringEncrypt::Encrypt("42"), kBoth, "expected object"},
        {"huge text", "2.0" + std::string(SaveRecordText::c_nMaxTextLength, ' '), kBoth, "too long"},
        {"unscrambled JSON", "{\"m_bRateEnabled\":false}", kBoth, "Invalid decrypted player save: "},
        {"broken UTF-8", std::string("2.0\xC3\x28\xFF\xFE"), kBoth, "Invalid encrypted player save: "},
        {"wrong member type", StringEncrypt::Encrypt("{\"m_nHintsAvailable\":\"many\"}"), kCloud,
         "m_nHintsAvailable"},
        {"wrong nested type", StringEncrypt::Encrypt("{\"m_levelData\":[{\"m_levels\":7}]}"), kCloud,
         "m_levelData[0].m_levels"},
        {"number out of range", StringEncrypt::Encrypt("{\"m_nLastPackagePlayed\":99999999999}"), kCloud,
         "out of range"},
        {"huge list of notifications", StringEncrypt::Encrypt(manyNotifications), kCloud,
         "m_notificationsClicked holds"},
        {"huge list of packages", StringEncrypt::Encrypt(manyPackages), kCloud, "m_levelData holds"},
        {"huge list of levels", StringEncrypt::Encrypt(manyLevels), kCloud, "m_levelData[0].m_levels holds"},
        {"wrong local member type", StringEncrypt::Encrypt("{\"m_bSFXOn\":0}"), kLocal,
         "m_bSFXOn: expected boolean"},
        {"huge list of apps", StringEncrypt::Encrypt(manyApps), kLocal, "m_crossPromoClicked holds"},
    };
    for (const Case& c : cases) {
        // A capture per row, so an error logged by an earlier row cannot satisfy a later one.
        engine::LogCapture caseCapture;
        auto storedCloud = std::make_shared<RecordingSaveService>(c.stored);
        auto storedLocal = std::make_shared<RecordingSaveService>(c.stored);
        PlayerSave& loaded = NewSave();
        loaded.Initialize(storedCloud, storedLocal);
        // Comparing whole texts shows that nothing from the bad record was taken, not even members
        // that were readable before the fault.
        EXPECT_EQ(engine::ToJsonText(loaded.GetCloudSaveData()), engine::ToJsonText(FreshCloud())) << c.what;
        EXPECT_EQ(engine::ToJsonText(loaded.GetLocalSaveData()), engine::ToJsonText(LocalSaveData{}))
            << c.what;
        // For kBoth this gives 2, for kCloud or kLocal 1. The check below is "at least", because
        // one bad text may log more than one line.
        const std::size_t badRecords = (c.bad & kCloud ? 1u : 0u) + (c.bad & kLocal ? 1u : 0u);
        EXPECT_GE(caseCapture.ErrorCount(), badRecords) << c.what;
        EXPECT_TRUE(caseCapture.Contains(engine::LogLevel::Error, c.logged)) << c.what << "\n"
                                                                             << caseCapture.Dump();
        // Just the record that could not be read is kept aside. The other one was readable and
        // needs no copy.
        EXPECT_EQ(storedCloud->keptAside.size(), c.bad & kCloud ? 1u : 0u) << c.what;
        EXPECT_EQ(storedLocal->keptAside.size(), c.bad & kLocal ? 1u : 0u) << c.what;
        // The kept text must be the stored one, byte for byte, since defaults will later be
        // written over the original. The size is checked again so that a failed expectation above
        // does not lead to reading an empty list.
        if ((c.bad & kCloud) && !storedCloud->keptAside.empty()) {
            EXPECT_EQ(storedCloud->keptAside[0], c.stored) << c.what;
        }
        // Removes this row's save so that it does not live on beside those of the following rows.
        runtime.GetWorld().Destroy(loaded.GetGameObject());
    }

    // No stored text at all is a first start: nothing logged, nothing kept aside.
    engine::LogCapture emptyCapture;
    // An empty service is told apart from a damaged one: the resulting defaults are the same, but
    // a normal first start must not look like a failure in the log.
    auto emptyCloud = std::make_shared<RecordingSaveService>();
    PlayerSave& fresh = NewSave();
    fresh.Initialize(emptyCloud, local);
    EXPECT_EQ(emptyCapture.ErrorCount(), 0u);
    EXPECT_TRUE(emptyCloud->keptAside.empty());
    EXPECT_EQ(engine::ToJsonText(fresh.GetCloudSaveData()), engine::ToJsonText(FreshCloud()));
}

TEST_F(PlayerSaveTest, UnreadableTextFromTheCloudChangesNothing)
{
    Initialize(save);
    // Sets values that a reset to defaults would erase, so "changes nothing" can be told from
    // "falls back to defaults".
    save.SetPackageMaxLevel(0, 2);
    save.SetUASource("organic");
    int newer = 0;
    save.OnNewerSave.Add([&] { ++newer; });
    // One text too short to decode, one that decodes to an array instead of an object, and one
    // that is not in the stored form at all. At load time such text yields defaults; when it
    // arrives later, the running record has to survive it.
    for (const std::string& bad :
         {std::string("2."), StringEncrypt::Encrypt("[]"), std::string("garbage text")}) {
        cloud->Deliver(bad);
        EXPECT_EQ(save.GetPackageMaxLevel(0), 2);
        EXPECT_EQ(save.GetUASource(), "organic");
    }
    EXPECT_EQ(newer, 0);
}

// --- Operations ----------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, OperationsScheduleOnlyWhatTheyChange)
{
    // All rows act on this one save in order and build on each other: "not raised" is a repeat of
    // the row before it, and "known" relies on the earlier click.
    Initialize(save);
    struct Case {
        const char* what;
        std::function<void(PlayerSave&)> act;
        bool cloudWrite;
        bool localWrite;
    };
    // The two flags state what becomes due, which is not always the same as what changed. Setting
    // a level played or a click marks the record even when nothing new was stored, while a max
    // level, a hint reward or a last package that is refused does not. Package 0 ends at level 4
    // and package 1 at level 2, so (0, 5) and (1, 3) are each just outside.
    const std::vector<Case> cases = {
        {"max level raised", [](PlayerSave& s) { s.SetPackageMaxLevel(1, 2); }, true, false},
        {"max level not raised", [](PlayerSave& s) { s.SetPackageMaxLevel(1, 2); }, false, false},
        {"max level lower", [](PlayerSave& s) { s.SetPackageMaxLevel(1, 1); }, false, false},
        {"max level, package out of range", [](PlayerSave& s) { s.SetPackageMaxLevel(3, 9); }, false, false},
        {"level played out of range still writes", [](PlayerSave& s) { s.SetLevelPlayed(0, 5); }, true,
         false},
        {"level played, package out of range still writes", [](PlayerSave& s) { s.SetLevelPlayed(9, 0); },
         true, false},
        {"hint reward in range", [](PlayerSave& s) { s.SetHintRewardReceived(0, 4); }, true, false},
        {"hint reward out of range", [](PlayerSave& s) { s.SetHintRewardReceived(1, 3); }, false, false},
        {"last package = package count is ignored", [](PlayerSave& s) { s.SetLastPackagePlayed(3); }, false,
         false},
        {"last package negative is ignored", [](PlayerSave& s) { s.SetLastPackagePlayed(-1); }, false, false},
        {"last package in range", [](PlayerSave& s) { s.SetLastPackagePlayed(1); }, true, false},
        {"cross promo, new", [](PlayerSave& s) { s.SetCrossPromoClicked("com.a"); }, false, true},
        {"cross promo, known, still writes", [](PlayerSave& s) { s.SetCrossPromoClicked("com.a"); }, false,
         true},
        {"notification, known, still writes",
         [](PlayerSave& s) {
             s.SetNotificationClicked(1);
             s.SetNotificationClicked(1);
         },
         true, false},
        {"hint tutorial", [](PlayerSave& s) { s.SetHintTutorialCompleted(); }, true, false},
        {"consent shown", [](PlayerSave& s) { s.SetIsGDPRShown(true); }, false, true},
    };
    for (const Case& c : cases) {
        // Lets the previous row's writes go out: at most 1 frame for a local one and 65 for a
        // cloud one. The two ASSERTs confirm it, since a leftover would hide what the next action
        // schedules.
        runtime.Step(70);
        ASSERT_FALSE(save.IsCloudSaveScheduled());
        ASSERT_FALSE(save.IsLocalSaveScheduled());
        c.act(save);
        EXPECT_EQ(save.IsCloudSaveScheduled(), c.cloudWrite) << c.what;
        EXPECT_EQ(save.IsLocalSaveScheduled(), c.localWrite) << c.what;
    }
    // The refused 3 and -1 left no trace, and the double click counted once.
    EXPECT_EQ(save.GetLastPackagePlayed(), 1);
    EXPECT_EQ(save.GetNotificationClickedCount(), 1);
    EXPECT_TRUE(save.GetHintRewardReceived(0, 4));
    EXPECT_FALSE(save.GetHintRewardReceived(1, 3));
}

TEST_F(PlayerSaveTest, ProgressQueries)
{
    Initialize(save);
    save.SetPackageMaxLevel(0, 3);
    save.SetPackageMaxLevel(2, 4);
    // The sum of the max levels reached over the packages: 3 + 0 + 4.
    EXPECT_EQ(save.GetLevelsPlayed(), 7);
    EXPECT_EQ(save.GetPlayedLevels(), save.GetLevelsPlayed());
    // Package indices outside the list answer 0 instead of failing, on both ends of the range.
    EXPECT_EQ(save.GetPackageMaxLevel(3), 0);
    EXPECT_EQ(save.GetPackageMaxLevel(-1), 0);
    EXPECT_TRUE(save.IsPackageUnlocked(2));
    EXPECT_FALSE(save.IsPackageUnlocked(3));

    // From here on the "current package" and "last package" methods act on package 2, because they
    // take their index from this value.
    save.SetLastPackagePlayed(2);
    EXPECT_EQ(save.GetMaxLevelPlayedLastPackage(), 4);
    // The setter accepts 5 for a package of 4 levels; the limit is applied by the reader.
    save.SetMaxLevelPlayedLastPackage(5);
    EXPECT_EQ(save.GetPackageMaxLevel(2), 4) << "clamped to the package's 4 levels where read";
    save.SetLevelPlayedCurrentPackage(1);
    EXPECT_TRUE(save.WasLevelPlayedCurrentPackage(1));
    EXPECT_TRUE(save.WasLevelPlayed(2, 1));
    save.SetHintRewardReceivedCurrentPkg(3);
    EXPECT_TRUE(save.GetHintRewardReceivedCurrentPkg(3));
    // The reward went to package 2 alone; the same level of package 0 is untouched.
    EXPECT_FALSE(save.GetHintRewardReceived(0, 3));
}

TEST_F(PlayerSaveTest, OnlyACompletionOfExactlyOneCountsAsWon)
{
    CloudSaveData stored = FreshCloud();
    // The third and fourth values are the floats directly below and above 1, so a comparison with
    // a tolerance would wrongly accept them. 2 shows that "at least 1" is not the rule either.
    const std::vector<float> values = {1.0f, 0.0f, 0.99999994f, 1.0000001f, 2.0f, -1.0f};
    // Package 0 has five levels, and the bound on i keeps the writes inside that list.
    for (std::size_t i = 0; i < values.size() && i < 5; ++i)
        stored.m_levelData[0].m_levels[i].m_fCompletionTime = values[i];
    cloud = std::make_shared<RecordingSaveService>(SaveRecordText::Encode(stored));
    Initialize(save);
    EXPECT_TRUE(save.WasLevelPlayed(0, 0));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(save.WasLevelPlayed(0, i)) << values[static_cast<std::size_t>(i)];
    // Index 5 is one past the last level; the query answers false there.
    EXPECT_FALSE(save.WasLevelPlayed(0, 5));
}

TEST_F(PlayerSaveTest, StoredIndicesBeyondTheActivePackageListAreClampedWhereRead)
{
    CloudSaveData stored = FreshCloud();
    stored.m_nLastPackagePlayed = 9;
    stored.m_levelData[0].m_nMaxLevelReached = 50; // package 0 has 5 levels
    stored.m_levelData[1].m_nMaxLevelReached = -3;
    // kPackages has no package 3, so this entry gets no levels, and its max level has no package
    // size to be clamped to.
    stored.m_levelData.emplace_back(3, true, kPackages); // a package this build does not have
    stored.m_levelData[3].m_nMaxLevelReached = 6;
    cloud = std::make_shared<RecordingSaveService>(SaveRecordText::Encode(stored));
    Initialize(save);
    // Drops the lines logged during the start, so the warnings checked below must come from the
    // reads that follow.
    capture.Clear();

    // Asked twice to show that the clamped answer is stable: 9 becomes 2, the last valid index,
    // both times.
    EXPECT_EQ(save.GetLastPackagePlayed(), 2);
    EXPECT_EQ(save.GetLastPackagePlayed(), 2);
    EXPECT_EQ(save.GetPackageMaxLevel(0), 5);
    EXPECT_EQ(save.GetPackageMaxLevel(1), 0);
    EXPECT_EQ(save.GetPackageMaxLevel(3), 6) << "progress of an unknown package is kept as it is";
    // The sum uses the clamped values: 5 for package 0, 0 for package 1, 0 for package 2 and 6 for
    // the unknown package, 11 in all.
    EXPECT_EQ(save.GetLevelsPlayed(), 11);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "m_nLastPackagePlayed 9 is outside the 3 packages; using 2"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "m_nMaxLevelReached 50 of package 0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "m_nMaxLevelReached -3 of package 1"));

    // The stored values are not changed by reading them.
    runtime.Step(70);
    // Another build may know those packages, so writing the clamped 2 and 5 back would destroy its
    // progress. Clamping therefore happens in the getters alone.
    const CloudSaveData written = CloudOf(cloud->Stored());
    EXPECT_EQ(written.m_nLastPackagePlayed, 9);
    EXPECT_EQ(written.m_levelData[0].m_nMaxLevelReached, 50);
}

TEST_F(PlayerSaveTest, CountersSaturate)
{
    CloudSaveData stored = FreshCloud();
    stored.m_nHintsAvailable = INT_MAX;
    // Extends the three fresh entries to five. The two new ones lie beyond the package list, so
    // their values are not clamped on reading and can push the sum over the limit.
    stored.m_levelData.resize(5, LevelData(0, true, SavePackageList({0})));
    stored.m_levelData[3].m_nMaxLevelReached = INT_MAX;
    stored.m_levelData[4].m_nMaxLevelReached = INT_MAX;
    cloud = std::make_shared<RecordingSaveService>(SaveRecordText::Encode(stored));
    Initialize(save);
    // One more than INT_MAX would be a signed overflow, which is undefined in C++; the counter has
    // to stop at the top instead.
    save.IncrementHintsAvailable();
    EXPECT_EQ(save.GetHintsAvailable(), INT_MAX);
    // Two entries of INT_MAX already exceed an int, so the sum must stop there too.
    EXPECT_EQ(save.GetLevelsPlayed(), INT_MAX);

    CloudSaveData negative = FreshCloud();
    // A negative count reads as 0, and counting goes on from there: the increment gives 1, not -3.
    negative.m_nHintsAvailable = -4;
    auto otherCloud = std::make_shared<RecordingSaveService>(SaveRecordText::Encode(negative));
    PlayerSave& other = NewSave();
    other.Initialize(otherCloud, local);
    EXPECT_EQ(other.GetHintsAvailable(), 0);
    other.IncrementHintsAvailable();
    EXPECT_EQ(other.GetHintsAvailable(), 1);
}

// --- Failures, pause and quit ---------------------------------------------------------------------

TEST_F(PlayerSaveTest, AFailedCloudWriteIsRetriedWithoutANewChangeWaitingLongerEachTime)
{
    Initialize(save);
    // With this flag the service still records each text in `writes` and then reports the remote
    // part as failed, which is why the frame counts below can see the attempts.
    cloud->failRemoteWrites = true;
    ASSERT_EQ(FramesUntilCloudWrite(), 65);
    // No setter is called between these writes: the failure report alone makes the record due
    // again. The wait doubles from 1 s to 2, 4 and 8, which gives 129, 257 and 513 frames.
    EXPECT_EQ(FramesUntilCloudWrite(), 129) << "retried after more than 2 s";
    EXPECT_EQ(FramesUntilCloudWrite(), 257) << "then after more than 4 s";
    cloud->failRemoteWrites = false;
    EXPECT_EQ(FramesUntilCloudWrite(), 513) << "then after more than 8 s";
    // The search covers 2000 frames, about 31 s, which is longer than the next doubled wait of 16
    // s, so a further retry would be found.
    EXPECT_EQ(FramesUntilCloudWrite(2000), -1) << "nothing more is due after a write that did not fail";
    // The previous write merely did not fail; the success report is what resets the wait.
    cloud->ReportRemoteWrite(true);
    save.SetHintTutorialCompleted();
    // This write alone would not prove the reset, since even an 8 s wait would be over by now. The
    // following one does, as it comes after 65 frames and not 513.
    EXPECT_EQ(FramesUntilCloudWrite(), 1) << "the last write is long past";
    save.IncrementHintsAvailable();
    EXPECT_EQ(FramesUntilCloudWrite(), 65) << "a success brings the delay back to 1 s";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Cloud write failed; retrying in 2 s"));
}

TEST_F(PlayerSaveTest, PauseAndQuitWriteWhatIsDueAtOnce)
{
    // Through the engine's lifecycle notices, as the host sends them.
    engine::World& world = runtime.GetWorld();
    // No frame is stepped in this test, so every write seen comes from the notices and not from
    // the normal update.
    Initialize(save);
    save.SetMusicOn(false);
    save.SetHintTutorialCompleted();
    // Resuming sends the same notice with false; the changes stay due through it.
    world.SendApplicationPause(false);
    EXPECT_TRUE(cloud->exitWrites.empty()) << "resuming writes nothing";
    // The one-second wait is skipped, because the process may be ended while it is paused and no
    // later frame is certain to come.
    world.SendApplicationPause(true);
    ASSERT_EQ(local->writes.size(), 1u);
    // Cloud text goes through the service's separate exit path here, so it appears in `exitWrites`
    // and not in `writes`.
    ASSERT_EQ(cloud->exitWrites.size(), 1u);
    EXPECT_TRUE(CloudOf(cloud->exitWrites[0]).m_bHintTutorialCompleted);
    // The exit write settles what was due; without that the next frame would send the same record
    // again.
    EXPECT_FALSE(save.IsCloudSaveScheduled());

    save.IncrementHintsAvailable();
    world.SendApplicationQuit();
    ASSERT_EQ(cloud->exitWrites.size(), 2u);
    EXPECT_EQ(CloudOf(cloud->exitWrites[1]).m_nHintsAvailable, 1);
    // A second notice with nothing changed in between must not write again.
    world.SendApplicationQuit();
    EXPECT_EQ(cloud->exitWrites.size(), 2u) << "nothing more was due";
}

TEST_F(PlayerSaveTest, ADestroyedSaveNoLongerListens)
{
    Initialize(save);
    // After this `save` must not be used any more, so the checks look only at the service and the
    // log.
    runtime.GetWorld().Destroy(save.GetGameObject());
    runtime.Step();
    CloudSaveData other = FreshCloud();
    other.m_levelData[0].m_nMaxLevelReached = 1;
    // The service outlives the component because the fixture holds it. If the listener had stayed
    // registered, this delivery would call into a destroyed object.
    cloud->Deliver(SaveRecordText::Encode(other));
    EXPECT_FALSE(cloud->HasSaveSyncListener());
    EXPECT_TRUE(capture.Contains("OnDestroy"));
}

TEST_F(PlayerSaveTest, InitializeLogsAndRunsOnce)
{
    Initialize(save);
    EXPECT_TRUE(capture.Contains("[BI.SaveService] Initializing BasePlayerSave..."));
    EXPECT_TRUE(capture.Contains("OnInitilization"));
    // A second call is refused with an error, so a running save is not loaded over.
    Initialize(save);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Initialize called again"));
}

} // namespace

// Differs from a failed remote write: here the device itself cannot store the text. The service
// lists the attempt in `failedWrites`, nothing reaches `writes`, and the record has to stay due.
TEST_F(PlayerSaveTest, AWriteRefusedByAFullDiskStaysDueAndIsRetriedUntilItLands)
{
    // Hides the fixture's own `save`, which stays uninitialized in this test.
    PlayerSave& save = NewSave();
    Initialize(save);
    // The start's write succeeds first, so the disk holds a good older copy and all later attempts
    // belong to the two changes below.
    SettleStart();
    local->diskFull = true;
    cloud->diskFull = true;
    save.SetMusicOn(false);
    save.SetLevelPlayed(1, 2); // a win while the disk is full
    // 600 frames are about 9.4 s. Trying on every frame would give hundreds of refusals, and a
    // constant one-second wait nine or ten; a growing wait stays within the 3 to 5 expected below.
    runtime.Step(600);
    EXPECT_TRUE(local->writes.empty());
    EXPECT_TRUE(cloud->writes.empty());
    EXPECT_TRUE(save.IsLocalSaveScheduled()) << "still due";
    EXPECT_TRUE(save.IsCloudSaveScheduled()) << "still due";
    // Retried with a growing wait, not every frame.
    EXPECT_GE(local->failedWrites.size(), 3u);
    EXPECT_LE(local->failedWrites.size(), 5u);
    EXPECT_GE(cloud->failedWrites.size(), 3u);
    EXPECT_LE(cloud->failedWrites.size(), 5u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "could not be stored"));

    // Pause tries again at once.
    const std::size_t before = local->failedWrites.size();
    // Pause ignores the grown wait and makes exactly one more attempt. It fails too, so the record
    // is still due afterwards.
    runtime.GetWorld().SendApplicationPause(true);
    EXPECT_EQ(local->failedWrites.size(), before + 1);

    // Space returns: both records reach the disk.
    local->diskFull = false;
    cloud->diskFull = false;
    // 70 s of frames, enough to outlast the wait that has built up, since nothing tells the save
    // that space is available again.
    runtime.Step(64 * 70);
    EXPECT_FALSE(LocalOf(local->Stored()).m_bMusicOn);
    // The win made while the disk was full was held in memory the whole time and arrives without
    // being set again.
    EXPECT_EQ(CloudOf(cloud->Stored()).m_levelData[1].m_levels[2].m_fCompletionTime, 1.0f);
    EXPECT_FALSE(save.IsLocalSaveScheduled());
    EXPECT_FALSE(save.IsCloudSaveScheduled());
    // And the waits are back to normal.
    save.SetMusicOn(true);
    // A local change is normally written on the next frame. If the grown wait were still in force,
    // one step would not be enough for it to show.
    runtime.Step();
    EXPECT_TRUE(LocalOf(local->Stored()).m_bMusicOn);
}
