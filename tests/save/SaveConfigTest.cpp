/*
 * Checks how a save configuration is read from JSON, falls back to built-in values and takes
 * effect in a running game. Text goes through Load or FromText into a SaveConfig, whose JSON form
 * is compared with that of a default-constructed one. Apply then hands the values to StringEncrypt
 * and SocialServicesConfig, which keep them per engine::Runtime, so the tests create a runtime
 * before applying. Each LogCapture is set up ahead of the loading whose error lines it counts.
 */
#include "save/SaveConfig.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "save/SocialServicesConfig.h"
#include "save/StringEncrypt.h"

namespace {

bool AllPrintableAscii(const std::string& text)
{
    // Reading as unsigned char puts bytes above 0x7F at 128 to 255, where the upper bound rejects
    // them. An empty text passes, so length needs its own check.
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

int DifferingCharacters(const std::string& a, const std::string& b)
{
    // Unequal lengths give -1, which can't be mistaken for a count; "abc" against "abd" gives 1.
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

TEST(SaveConfig, TheShippedFileLoadsCleanlyAndHoldsNamesOfTheirForm)
{
    engine::LogCapture capture;
    const SaveConfig config = SaveConfig::Load();
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
    EXPECT_EQ(config.m_strLocalSaveKey.size(), 30u);
    EXPECT_TRUE(AllPrintableAscii(config.m_strLocalSaveKey));
    EXPECT_TRUE(AllPrintableAscii(config.m_strCloudSaveKey));
    // A result of 1 also proves equal lengths, so the cloud key has 30 characters too.
    EXPECT_EQ(DifferingCharacters(config.m_strLocalSaveKey, config.m_strCloudSaveKey), 1);
    // The length is asserted first because the loop below would pass on an empty name without
    // checking anything.
    ASSERT_EQ(config.m_strSavedGameName.size(), 20u);
    for (char c : config.m_strSavedGameName)
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(config.m_strLeaderboardIdAndroid.size(), 18u);
    EXPECT_EQ(config.m_strLeaderboardIdIos.size(), 17u);
    EXPECT_FALSE(config.m_scramblerKeys.empty());
    // The built-in fallback is the shipped file, so a lost file still finds and reads stored saves.
    EXPECT_EQ(engine::ToJsonText(config), engine::ToJsonText(SaveConfig{}));
}

TEST(SaveConfig, BadFilesAndEntriesFallBackToTheBuiltInValuesWithAnErrorLine)
{
    const SaveConfig builtIn;
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    for (const Case& c :
         {Case{"not JSON", "{oops", "save_config.json"},
          Case{"wrong type", "{\"m_scramblerKeys\": \"7,3\"}", "m_scramblerKeys"},
          Case{"empty key table", "{\"m_scramblerKeys\": []}", "m_scramblerKeys"},
          Case{"key out of range", "{\"m_scramblerKeys\": [3, 0]}", "m_scramblerKeys"},
          Case{"empty name", "{\"m_strSavedGameName\": \"\"}", "m_strSavedGameName is empty"},
          Case{"same keys", "{\"m_strLocalSaveKey\": \"k\", \"m_strCloudSaveKey\": \"k\"}", "the same"}}) {
        // A fresh capture for each case keeps the expected count at one, whatever earlier cases
        // logged.
        engine::LogCapture capture;
        const SaveConfig config = SaveConfig::FromText(c.text, "save_config.json");
        EXPECT_EQ(capture.ErrorCount(), 1u) << c.what << "\n" << capture.Dump();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged)) << c.what << "\n" << capture.Dump();
        // The whole configuration is compared, so a bad entry must not be half taken: for [3, 0]
        // the valid 3 is dropped along with the 0, and for equal keys both return to their
        // built-in values.
        EXPECT_EQ(engine::ToJsonText(config), engine::ToJsonText(builtIn)) << c.what;
    }
    engine::LogCapture capture;
    EXPECT_EQ(engine::ToJsonText(SaveConfig::Load("config/no_such_file.json")), engine::ToJsonText(builtIn));
    EXPECT_GE(capture.ErrorCount(), 1u);
}

TEST(SaveConfig, GoodEntriesAreTakenAndApplied)
{
    const SaveConfig config =
        SaveConfig::FromText("{\"m_scramblerKeys\": [2, 9], \"m_strLeaderboardIdAndroid\": \"A\", "
                             "\"m_strLeaderboardIdIos\": \"I\"}",
                             "test");
    EXPECT_EQ(config.m_scramblerKeys, (std::vector<int>{2, 9}));
    EXPECT_EQ(config.m_strLocalSaveKey, SaveConfig{}.m_strLocalSaveKey)
        << "absent entries keep the built-in value";
    engine::Runtime runtime; // applied in this game's world, and gone with it
    config.Apply();
    EXPECT_EQ(StringEncrypt::GetKeyTable(), (std::vector<int>{2, 9}));
    // The two letters at the end are 'a' moved on by each table entry in turn: by 2 to 'c' and by
    // 9 to 'j'.
    EXPECT_EQ(StringEncrypt::Encrypt("aa"), "2.0cj");
    EXPECT_EQ(SocialServicesConfig::GetLeaderboardID(), "A");
    EXPECT_EQ(SocialServicesConfig::LEADERBOARD_ID_IOS.Get(), "I");
}

// Two games in one process, stepped in turn: the configuration one of them applies changes its own
// scrambling and leaderboard only; the other still reads and writes saves with the built-in table.
TEST(SaveConfig, ApplyingInOneWorldLeavesTheOtherAsItWas)
{
    const SaveConfig builtIn;
    const SaveConfig custom =
        SaveConfig::FromText("{\"m_scramblerKeys\": [2, 9], \"m_strLeaderboardIdIos\": \"I\"}", "test");
    engine::Runtime first;
    engine::Runtime second;
    // Stepping a runtime makes its world the one the static calls work on, so Apply reaches first
    // although second was created later.
    first.Step();
    custom.Apply();
    const std::string scrambledInFirst = StringEncrypt::Encrypt("aa");
    EXPECT_EQ(scrambledInFirst, "2.0cj");

    second.Step();
    EXPECT_EQ(StringEncrypt::GetKeyTable(), builtIn.m_scramblerKeys);
    EXPECT_EQ(SocialServicesConfig::LEADERBOARD_ID_IOS.Get(), builtIn.m_strLeaderboardIdIos);
    EXPECT_NE(StringEncrypt::Encrypt("aa"), scrambledInFirst);
    EXPECT_EQ(StringEncrypt::Decrypt(StringEncrypt::Encrypt("aa")), "aa");

    first.Step();
    // Text scrambled before the switch still decrypts, which shows that first kept its own table
    // while second ran.
    EXPECT_EQ(StringEncrypt::Decrypt(scrambledInFirst), "aa");
    EXPECT_EQ(SocialServicesConfig::LEADERBOARD_ID_IOS.Get(), "I");
}

} // namespace
