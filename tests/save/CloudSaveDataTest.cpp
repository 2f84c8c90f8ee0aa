/*
 * Exercises the save records on their own, with no services and no frames: how two copies are
 * merged, how a stored copy is loaded, what the JSON text looks like and which list sizes are
 * refused. Most tests make two records with Fresh(), change some fields on either side, merge one
 * into the other and then inspect the receiving record. Merge reconciles two copies field by field
 * and returns true for a higher max level reached, whereas Load takes the stored values over and
 * then widens the level lists to the package list. A package list has to be set before
 * InitializeData, which builds the level entries from it. The tests share nothing but the constant
 * package list.
 */
#include "save/CloudSaveData.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "save/LocalSaveData.h"

namespace {

// Three packages of 5, 3 and 4 levels.
const SavePackageList kPackages({5, 3, 4});

// Gives the record of a first start. The order matters: InitializeData derives one entry per
// package from the list set just before it.
CloudSaveData Fresh()
{
    CloudSaveData record;
    record.SetPackageList(kPackages);
    record.InitializeData();
    return record;
}

// The entry's index equals its position in the list, and every package starts unlocked with a max
// level of 0.
TEST(CloudSaveData, AFirstStartHasOneOpenEntryPerPackageWithItsLevels)
{
    const CloudSaveData record = Fresh();
    ASSERT_EQ(record.m_levelData.size(), 3u);
    const std::vector<std::size_t> levelCounts = {5, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.m_levelData[i].m_nIDx, static_cast<int>(i));
        EXPECT_TRUE(record.m_levelData[i].m_bUnlocked);
        EXPECT_EQ(record.m_levelData[i].m_nMaxLevelReached, 0);
        EXPECT_EQ(record.m_levelData[i].m_levels.size(), levelCounts[i]);
    }
    // Both flags start as true, which is the neutral value for their merge: true on one side never
    // overrides a false on the other.
    EXPECT_TRUE(record.m_bRateEnabled);
    EXPECT_TRUE(record.m_bHintFree);
}

// InitializeData fills only an empty list. It does not top up a short one: with three packages
// known and one entry present, one entry remains. Adding what a stored copy lacks is left to Load.
TEST(CloudSaveData, InitializeDataLeavesAFilledListAlone)
{
    CloudSaveData record;
    record.SetPackageList(kPackages);
    record.m_levelData.emplace_back(0, true, kPackages);
    record.InitializeData();
    EXPECT_EQ(record.m_levelData.size(), 1u);
}

// The constructor looks up the level count by package index, so an index past the list must give
// an empty entry instead of reading outside it. Index 7 of 3 packages is such a case.
TEST(CloudSaveData, ALevelDataForAPackageBeyondTheListHasNoLevels)
{
    EXPECT_TRUE(LevelData(7, true, kPackages).m_levels.empty());
    EXPECT_TRUE(LevelData(0, true, SavePackageList({0})).m_levels.empty());
    // A negative count needs its own check: converted to an unsigned size, -4 would become an
    // enormous number, and sizing the level list with it would fail.
    EXPECT_TRUE(LevelData(0, true, SavePackageList({-4})).m_levels.empty());
}

// Every scalar rule, one row per combination that tells the rules apart.
TEST(CloudSaveData, ScalarMergeRules)
{
    // One row of the table: `own` edits the record that receives the merge, `incoming` edits its
    // argument, and `holds` checks the receiver afterwards. An empty lambda leaves that side as
    // Fresh() made it.
    struct Case {
        const char* rule;
        std::function<void(CloudSaveData&)> own;
        std::function<void(CloudSaveData&)> incoming;
        std::function<bool(const CloudSaveData&)> holds;
    };
    // Most rules need two rows, with the sides swapped, to be told apart. For hints available, own
    // 2 and incoming 5 give 5 under both "maximum" and "replace"; own 5 and incoming 2 give 5 only
    // under "maximum". The last rate shown is the opposite case: 2024300 replaces the larger
    // 2025100, and just the incoming 0 is treated as "not set".
    const std::vector<Case> cases = {
        {"rate enabled: both true stays true", [](auto&) {}, [](auto&) {},
         [](auto& r) { return r.m_bRateEnabled; }},
        {"rate enabled: cleared on the incoming copy stays cleared", [](auto&) {},
         [](auto& r) { r.m_bRateEnabled = false; }, [](auto& r) { return !r.m_bRateEnabled; }},
        {"rate enabled: cleared here stays cleared", [](auto& r) { r.m_bRateEnabled = false; }, [](auto&) {},
         [](auto& r) { return !r.m_bRateEnabled; }},
        {"hint free: cleared on the incoming copy stays cleared", [](auto&) {},
         [](auto& r) { r.m_bHintFree = false; }, [](auto& r) { return !r.m_bHintFree; }},
        {"hint free: cleared here stays cleared", [](auto& r) { r.m_bHintFree = false; }, [](auto&) {},
         [](auto& r) { return !r.m_bHintFree; }},
        {"last rate shown: incoming replaces a larger own value",
         [](auto& r) { r.m_nLastRateShown = 2025100; }, [](auto& r) { r.m_nLastRateShown = 2024300; },
         [](auto& r) { return r.m_nLastRateShown == 2024300; }},
        {"last rate shown: an incoming 0 keeps the own value", [](auto& r) { r.m_nLastRateShown = 2025100; },
         [](auto& r) { r.m_nLastRateShown = 0; }, [](auto& r) { return r.m_nLastRateShown == 2025100; }},
        {"hint tutorial: OR from incoming", [](auto&) {}, [](auto& r) { r.m_bHintTutorialCompleted = true; },
         [](auto& r) { return r.m_bHintTutorialCompleted; }},
        {"hint tutorial: OR keeps own", [](auto& r) { r.m_bHintTutorialCompleted = true; }, [](auto&) {},
         [](auto& r) { return r.m_bHintTutorialCompleted; }},
        {"hints available: maximum (incoming larger)", [](auto& r) { r.m_nHintsAvailable = 2; },
         [](auto& r) { r.m_nHintsAvailable = 5; }, [](auto& r) { return r.m_nHintsAvailable == 5; }},
        {"hints available: maximum (own larger)", [](auto& r) { r.m_nHintsAvailable = 5; },
         [](auto& r) { r.m_nHintsAvailable = 2; }, [](auto& r) { return r.m_nHintsAvailable == 5; }},
        {"last package: maximum (incoming larger)", [](auto& r) { r.m_nLastPackagePlayed = 1; },
         [](auto& r) { r.m_nLastPackagePlayed = 2; }, [](auto& r) { return r.m_nLastPackagePlayed == 2; }},
        {"last package: maximum (own larger)", [](auto& r) { r.m_nLastPackagePlayed = 2; },
         [](auto& r) { r.m_nLastPackagePlayed = 1; }, [](auto& r) { return r.m_nLastPackagePlayed == 2; }},
        {"gameplay finished: OR", [](auto&) {}, [](auto& r) { r.m_bGameplayFinished = true; },
         [](auto& r) { return r.m_bGameplayFinished; }},
        {"gameplay finished: OR keeps own", [](auto& r) { r.m_bGameplayFinished = true; }, [](auto&) {},
         [](auto& r) { return r.m_bGameplayFinished; }},
        {"UA source: incoming replaces", [](auto& r) { r.m_strUASource = "organic"; },
         [](auto& r) { r.m_strUASource = "facebook"; },
         [](auto& r) { return r.m_strUASource == "facebook"; }},
        {"UA source: an empty incoming one keeps the own", [](auto& r) { r.m_strUASource = "organic"; },
         [](auto&) {}, [](auto& r) { return r.m_strUASource == "organic"; }},
        {"first ring arranged: OR", [](auto&) {}, [](auto& r) { r.m_bFirstRingArranged = true; },
         [](auto& r) { return r.m_bFirstRingArranged; }},
        {"first ring arranged: OR keeps own", [](auto& r) { r.m_bFirstRingArranged = true; }, [](auto&) {},
         [](auto& r) { return r.m_bFirstRingArranged; }},
        {"notifications clicked: a union, own order first",
         [](auto& r) {
             r.m_notificationsClicked = {3, 1};
         },
         [](auto& r) {
             // The 1 is in both lists, so it is skipped; 2 and 4 are appended in their incoming
             // order, giving 3, 1, 2, 4.
             r.m_notificationsClicked = {1, 2, 4};
         },
         [](auto& r) {
             return r.m_notificationsClicked == std::vector<int>{3, 1, 2, 4};
         }},
        {"notifications clicked: an empty own list (a new device) takes the incoming ones", [](auto&) {},
         [](auto& r) { r.m_notificationsClicked = {9}; },
         [](auto& r) { return r.m_notificationsClicked == std::vector<int>{9}; }},
    };
    for (const Case& c : cases) {
        // Both records are rebuilt for each row, so a merge cannot leak into the next one.
        CloudSaveData own = Fresh();
        CloudSaveData incoming = Fresh();
        c.own(own);
        c.incoming(incoming);
        // No row touches a max level, so the result must be false even where the merge did change
        // the receiver.
        const bool progress = own.Merge(incoming);
        EXPECT_TRUE(c.holds(own)) << c.rule;
        EXPECT_FALSE(progress) << c.rule << ": no level progress, so no newer save";
    }
}

// The returned flag needs a strictly higher incoming value: 0 against 1 is progress, 3 against 3
// is not. PlayerSave depends on this to stay quiet when the same text arrives twice.
TEST(CloudSaveData, OnlyAHigherMaxLevelReachedCountsAsProgress)
{
    struct Case {
        int own;
        int incoming;
        bool progress;
    };
    // Only the first element names Case; that fixes the element type of the braced list, and the
    // other rows convert to it.
    for (auto [own, incoming, progress] : {Case{0, 1, true}, {3, 3, false}, {4, 2, false}, {0, 0, false}}) {
        CloudSaveData a = Fresh();
        CloudSaveData b = Fresh();
        // Package 1 has just 3 levels, yet the row with 4 expects 4 back: merging takes the plain
        // maximum and does not clamp to the package size.
        a.m_levelData[1].m_nMaxLevelReached = own;
        b.m_levelData[1].m_nMaxLevelReached = incoming;
        EXPECT_EQ(a.Merge(b), progress) << own << " vs " << incoming;
        EXPECT_EQ(a.m_levelData[1].m_nMaxLevelReached, std::max(own, incoming));
    }
    // A higher last package alone, as an older copy of this device's own record may carry, is taken
    // but is no progress.
    CloudSaveData a = Fresh();
    CloudSaveData b = Fresh();
    b.m_nLastPackagePlayed = 2;
    EXPECT_FALSE(a.Merge(b));
    EXPECT_EQ(a.m_nLastPackagePlayed, 2);
}

// Levels are matched by position. Levels 0 and 1 carry data only on the own side and levels 2 and
// 3 only on the incoming side, so a merge that replaced whole lists would lose one pair or the
// other.
TEST(CloudSaveData, LevelEntriesMergeElementByElement)
{
    CloudSaveData own = Fresh();
    CloudSaveData incoming = Fresh();
    own.m_levelData[0].m_levels[0].m_fCompletionTime = 1.0f;
    own.m_levelData[0].m_levels[1].m_bHintCollected = true;
    incoming.m_levelData[0].m_levels[2].m_fCompletionTime = 1.0f;
    incoming.m_levelData[0].m_levels[3].m_bHintCollected = true;
    incoming.m_levelData[0].m_bUnlocked = false; // OR: stays open
    incoming.m_levelData[2].m_nIDx = 7;          // the index is taken from the incoming copy
    own.Merge(incoming);
    // The reference is taken after the merge, because a merge may grow m_levelData and a growing
    // vector can move its elements.
    const std::vector<Levels>& levels = own.m_levelData[0].m_levels;
    EXPECT_EQ(levels[0].m_fCompletionTime, 1.0f);
    EXPECT_TRUE(levels[1].m_bHintCollected);
    EXPECT_EQ(levels[2].m_fCompletionTime, 1.0f);
    EXPECT_TRUE(levels[3].m_bHintCollected);
    // Neither side touched level 4, so it shows that the merge does not set flags on neighbouring
    // levels.
    EXPECT_FALSE(levels[4].m_bHintCollected);
    EXPECT_TRUE(own.m_levelData[0].m_bUnlocked);
    EXPECT_EQ(own.m_levelData[2].m_nIDx, 7);
}

// The receiver has 3 packages and the incoming record ends up with 5. Lists grow to the longer
// side, and what the receiver gains must carry the incoming content, not just empty slots of the
// right number.
TEST(CloudSaveData, MergeGrowsTheOwnListsToTheIncomingOnes)
{
    CloudSaveData own = Fresh();
    CloudSaveData incoming = Fresh();
    // A build with two more packages, and with more levels in package 1.
    incoming.m_levelData[1].m_levels.resize(6);
    // Index 5 is the sixth level, one past the five or fewer that any package in kPackages has.
    incoming.m_levelData[1].m_levels[5].m_fCompletionTime = 1.0f;
    for (int id : {3, 4}) {
        // These entries are filled by hand because kPackages has no packages 3 and 4, so building
        // them from that list would give no levels.
        LevelData extra;
        extra.m_nIDx = id;
        extra.m_bUnlocked = true;
        extra.m_nMaxLevelReached = 2;
        extra.m_levels.resize(3);
        extra.m_levels[1].m_fCompletionTime = 1.0f;
        incoming.m_levelData.push_back(extra);
    }
    // The packages both sides know are all at 0, so the progress comes from the added entries,
    // whose max level is 2.
    EXPECT_TRUE(own.Merge(incoming));
    // An ASSERT rather than an EXPECT, so a list that did not grow stops the test before the
    // indexing below runs past its end.
    ASSERT_EQ(own.m_levelData.size(), 5u);
    EXPECT_EQ(own.m_levelData[1].m_levels.size(), 6u);
    EXPECT_EQ(own.m_levelData[1].m_levels[5].m_fCompletionTime, 1.0f);
    for (std::size_t i : {3u, 4u}) {
        EXPECT_EQ(own.m_levelData[i].m_nIDx, static_cast<int>(i));
        EXPECT_EQ(own.m_levelData[i].m_nMaxLevelReached, 2);
        ASSERT_EQ(own.m_levelData[i].m_levels.size(), 3u) << "filled from the incoming entry";
        EXPECT_EQ(own.m_levelData[i].m_levels[1].m_fCompletionTime, 1.0f);
    }
}

// Own values are chosen to differ from the defaults, so a default that won a merge would show. It
// is the case of a device with real progress meeting an empty copy.
TEST(CloudSaveData, MergingAFreshRecordTakesNothingAway)
{
    CloudSaveData own = Fresh();
    own.m_bRateEnabled = false;
    own.m_bHintFree = false;
    own.m_nLastRateShown = 2025044;
    own.m_strUASource = "tiktok";
    own.m_nHintsAvailable = 3;
    own.m_levelData[0].m_nMaxLevelReached = 4;
    own.m_notificationsClicked = {2};
    // The JSON text serves as a snapshot of the written fields, which spares a comparison per
    // field and also covers the order of the lists.
    const std::string before = engine::ToJsonText(own);
    // The argument is a bare record without even a package list. Its true flags, zeros, empty
    // source and empty lists must each lose to the own value, and its missing level entries must
    // not shorten the own list.
    EXPECT_FALSE(own.Merge(CloudSaveData{}));
    EXPECT_EQ(engine::ToJsonText(own), before);
}

// Unlike Merge, Load does not weigh old against new: the stored text is this device's own past
// state. Only the level lists are adjusted afterwards, and only upwards.
TEST(CloudSaveData, LoadTakesTheStoredValuesAsTheyAreAndFitsThePackageList)
{
    CloudSaveData stored;
    stored.m_bRateEnabled = false;
    stored.m_bHintFree = false;
    stored.m_notificationsClicked = {5, 8};
    stored.m_nLastRateShown = 2025001;
    stored.m_levelData.emplace_back(0, true, SavePackageList({2})); // an older build: one package of 2
    stored.m_levelData[0].m_nMaxLevelReached = 2;
    stored.m_levelData[0].m_levels[1].m_fCompletionTime = 1.0f;

    // The record already knows the three packages before Load runs; that list is what the stored
    // levels are fitted to.
    CloudSaveData record = Fresh();
    record.Load(stored);
    EXPECT_FALSE(record.m_bRateEnabled);
    EXPECT_FALSE(record.m_bHintFree);
    EXPECT_EQ(record.m_notificationsClicked, (std::vector<int>{5, 8}));
    EXPECT_EQ(record.m_nLastRateShown, 2025001);
    ASSERT_EQ(record.m_levelData.size(), 3u) << "gains the packages of this build";
    EXPECT_EQ(record.m_levelData[0].m_levels.size(), 5u) << "gains the levels of this build";
    // Package 0 grew from 2 levels to 5, and the completion stored at level 1 kept its position.
    EXPECT_EQ(record.m_levelData[0].m_levels[1].m_fCompletionTime, 1.0f);
    EXPECT_EQ(record.m_levelData[0].m_nMaxLevelReached, 2);
    EXPECT_EQ(record.m_levelData[2].m_levels.size(), 4u);
    EXPECT_EQ(record.GetPackageList().GetPackageCount(), 3) << "the package list is not taken from storage";

    // A save from a build with more packages keeps them all.
    CloudSaveData bigger = Fresh();
    // Package 3 of this four-package list has 6 levels, so the entry reaches one package past what
    // kPackages describes.
    bigger.m_levelData.emplace_back(3, true, SavePackageList({1, 1, 1, 6}));
    CloudSaveData loaded = Fresh();
    loaded.Load(bigger);
    ASSERT_EQ(loaded.m_levelData.size(), 4u);
    EXPECT_EQ(loaded.m_levelData[3].m_levels.size(), 6u);
}

// A repeated click neither adds a second entry nor moves the first: 4, 2, 4 leaves 4, 2.
TEST(CloudSaveData, NotificationsAreListedOnce)
{
    CloudSaveData record;
    record.SetNotificationClicked(4);
    record.SetNotificationClicked(2);
    record.SetNotificationClicked(4);
    EXPECT_EQ(record.m_notificationsClicked, (std::vector<int>{4, 2}));
    EXPECT_TRUE(record.GetNotificationClicked(2));
    EXPECT_FALSE(record.GetNotificationClicked(3));
}

// This text is the storage format. Reading matches members by name and leaves absent ones at their
// default, so a renamed field would lose its stored value without an error; this comparison makes
// such a change visible.
TEST(CloudSaveData, JsonFormNamesEveryFieldInOrder)
{
    CloudSaveData record;
    // One package with one level keeps the expected text short while still showing both nested
    // lists.
    record.SetPackageList(SavePackageList({1}));
    record.InitializeData();
    EXPECT_EQ(
        engine::ToJsonText(record),
        "{\"m_bRateEnabled\":true,\"m_nLastRateShown\":0,\"m_bHintTutorialCompleted\":false,\"m_bHintFree\":"
        "true,"
        "\"m_nHintsAvailable\":0,\"m_nLastPackagePlayed\":0,\"m_bGameplayFinished\":false,\"m_levelData\":[{"
        "\"m_nMaxLevelReached\":0,\"m_bUnlocked\":true,\"m_nIDx\":0,\"m_levels\":[{\"m_bHintCollected\":"
        "false,"
        "\"m_fCompletionTime\":0.0}]}],\"m_strUASource\":\"\",\"m_bFirstRingArranged\":false,"
        "\"m_notificationsClicked\":[]}");
    EXPECT_EQ(engine::ToJsonText(LocalSaveData{}),
              "{\"m_bSFXOn\":true,\"m_bMusicOn\":true,\"m_bSoundsOn\":true,\"m_bGPSAutoAuthenticate\":true,"
              "\"m_bIsGDPRShown\":false,\"m_bIsGDPRAccepted\":false,\"m_crossPromoClicked\":[]}");
}

TEST(CloudSaveData, ReadingKeepsDefaultsForMissingMembersAndIgnoresUnknownOnes)
{
    CloudSaveData record;
    // The unknown member stands for a field written by a newer build; it is skipped and does not
    // make the whole text unreadable.
    ASSERT_TRUE(engine::FromJsonText("{\"m_nHintsAvailable\":4,\"m_futureField\":[1,2]}", record));
    EXPECT_EQ(record.m_nHintsAvailable, 4);
    EXPECT_TRUE(record.m_bRateEnabled);
    // Reading alone does not create level entries. They appear once InitializeData or Load has run
    // with a package list.
    EXPECT_TRUE(record.m_levelData.empty());
}

// Each list is set to exactly one over its limit, and the returned text must say which list it is.
// An empty text means that nothing is too long.
TEST(CloudSaveData, OversizedListsAreNamed)
{
    CloudSaveData record;
    EXPECT_EQ(record.FindOversizedList(), "");
    record.m_notificationsClicked.resize(CloudSaveData::c_nMaxNotifications + 1);
    EXPECT_NE(record.FindOversizedList().find("m_notificationsClicked"), std::string::npos);
    // Emptied again so that the next finding can only come from the level lists.
    record.m_notificationsClicked.clear();
    record.m_levelData.resize(2);
    // The second entry is used, not the first, so the index in the text is shown to be the real
    // position.
    record.m_levelData[1].m_levels.resize(LevelData::c_nMaxLevels + 1);
    EXPECT_NE(record.FindOversizedList().find("m_levelData[1].m_levels"), std::string::npos);
    // Entry 1 still holds too many levels at this point, yet the text has to name the outer list.
    record.m_levelData.resize(CloudSaveData::c_nMaxPackages + 1);
    EXPECT_NE(record.FindOversizedList().find("m_levelData holds"), std::string::npos);
}

// Own and incoming disagree on the switches and on consent. The switches follow the incoming
// false, while consent given on this device stays.
TEST(LocalSaveData, MergeRules)
{
    LocalSaveData own;
    own.m_bIsGDPRShown = true;
    own.m_bIsGDPRAccepted = true;
    own.m_crossPromoClicked = {"com.studio.b", "com.studio.a"};
    LocalSaveData incoming;
    incoming.m_bSFXOn = false;
    incoming.m_bMusicOn = false;
    incoming.m_bSoundsOn = false;
    incoming.m_bGPSAutoAuthenticate = false;
    incoming.m_bIsGDPRShown = false;
    incoming.m_bIsGDPRAccepted = false;
    // The known "com.studio.a" sits between two new names: it is skipped, and the new ones are
    // appended in order after the own two.
    incoming.m_crossPromoClicked = {"com.studio.c", "com.studio.a", "com.studio.d"};
    // The merge changes switches and the list but still returns false, since settings are no level
    // progress.
    EXPECT_FALSE(own.Merge(incoming));
    EXPECT_FALSE(own.m_bSFXOn);
    EXPECT_FALSE(own.m_bMusicOn);
    EXPECT_FALSE(own.m_bSoundsOn);
    EXPECT_FALSE(own.m_bGPSAutoAuthenticate);
    EXPECT_TRUE(own.m_bIsGDPRShown) << "consent answers are not merged";
    EXPECT_TRUE(own.m_bIsGDPRAccepted) << "consent answers are not merged";
    EXPECT_EQ(own.m_crossPromoClicked,
              (std::vector<std::string>{"com.studio.b", "com.studio.a", "com.studio.c", "com.studio.d"}));
}

// Here the consent answers are taken, in contrast to Merge. Without that, a restart would forget
// that the player had been asked.
TEST(LocalSaveData, LoadTakesTheStoredValuesAsTheyAre)
{
    LocalSaveData stored;
    stored.m_bIsGDPRShown = true;
    stored.m_bIsGDPRAccepted = true;
    stored.m_bMusicOn = false;
    stored.m_crossPromoClicked = {"com.studio.a"};
    LocalSaveData record;
    record.Load(stored);
    EXPECT_TRUE(record.m_bIsGDPRShown);
    EXPECT_TRUE(record.m_bIsGDPRAccepted);
    EXPECT_FALSE(record.m_bMusicOn);
    EXPECT_EQ(record.m_crossPromoClicked, std::vector<std::string>{"com.studio.a"});
}

// Merge accepts any kind of save record, so a mismatch shows up only at run time. It must return
// false and log one error per call, hence two in total.
TEST(SaveRecords, MergingTheWrongRecordTypeIsLoggedAndIgnored)
{
    engine::LogCapture capture;
    CloudSaveData cloud = Fresh();
    LocalSaveData local;
    EXPECT_FALSE(cloud.Merge(local));
    EXPECT_FALSE(local.Merge(cloud));
    EXPECT_EQ(capture.ErrorCount(), 2u);
}

} // namespace
