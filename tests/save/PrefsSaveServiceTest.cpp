/*
 * Checks that text given to PrefsSaveService lands in the settings file under its key, and that
 * the storageless services drop what they are given. The fixture builds folder, store and service
 * in declaration order, since each needs the one before it. Persistence is proved by opening a
 * second SettingsStore on the same settings.json, which shows what reached the disk rather than
 * what the first store holds in memory.
 */
#include "save/PrefsSaveService.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/SettingsStore.h"
#include "engine/TempFolder.h"
#include "save/IOSCloudSaveService.h"
#include "save/NullSaveService.h"

namespace {

class PrefsSaveServiceTest : public testing::Test {
protected:
    engine::LogCapture capture;
    engine::test::TempFolder folder{"prefs-save"};
    engine::SettingsStore store{folder / "settings.json"};
    PrefsSaveService service{store, "record"};
};

TEST_F(PrefsSaveServiceTest, NothingStoredReadsAsEmpty)
{
    EXPECT_EQ(service.GetSave(), "");
}

TEST_F(PrefsSaveServiceTest, AWriteReachesTheDiskAtOnce)
{
    // Bytes C3 A7 form one two-byte UTF-8 character, so the text must survive the file beyond
    // plain ASCII.
    service.SetSave("2.0\xC3\xA7text");
    engine::SettingsStore reloaded(folder / "settings.json");
    EXPECT_EQ(PrefsSaveService(reloaded, "record").GetSave(), "2.0\xC3\xA7text");
}

TEST_F(PrefsSaveServiceTest, UnreadableCopiesAreKeptAsideOnceEach)
{
    service.KeepUnreadableCopy("damaged one");
    service.KeepUnreadableCopy("damaged one");
    // The repeated "damaged one" uses up no number, so this second distinct text gets suffix 2 and
    // suffix 3 stays absent.
    service.KeepUnreadableCopy("damaged two");
    engine::SettingsStore reloaded(folder / "settings.json");
    EXPECT_EQ(reloaded.GetString("record.unreadable-1"), "damaged one");
    EXPECT_EQ(reloaded.GetString("record.unreadable-2"), "damaged two");
    EXPECT_FALSE(reloaded.HasKey("record.unreadable-3"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "it is kept under \"record.unreadable-1\""));
}

TEST(StoragelessServices, StoreNothing)
{
    engine::LogCapture capture;
    NullSaveService null;
    null.SetSave("x");
    EXPECT_EQ(null.GetSave(), "");
    EXPECT_FALSE(null.GetLegacyOnSaveSync());
    null.SetLegacyOnSaveSync([](const std::string&) {});
    // Counted before the iOS service is built, so the two errors come from the null service's
    // calls alone.
    EXPECT_EQ(capture.ErrorCount(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not implemented"));

    IOSCloudSaveService ios("ignored key");
    ios.SetSave("x");
    EXPECT_EQ(ios.GetSave(), "");
}

} // namespace
