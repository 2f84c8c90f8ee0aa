/*
 * Checks how the two configuration records travel between JSON text and memory: as shipped,
 * through a write and a read, with fields left out, and with broken input. The load calls take
 * their files from the engine's resource root, so the fixture points that root at a temporary
 * folder, where a test writes a file and then loads it. A load hands back a whole record even when
 * it fails, so the tests tell success from fallback by the captured log and not by the result
 * alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ConfigJson.h"
#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

using engine::OrderedJson;

namespace {

// Compares floats exactly, since a value written and read back has to be the same number, and uses
// EXPECT so that one run reports all the fields that differ. A field added to GameConfig needs a
// line here, or the tests below pass without looking at it.
void ExpectSameConfig(const GameConfig& a, const GameConfig& b)
{
    EXPECT_EQ(a.m_nHintFreeMaxLevel, b.m_nHintFreeMaxLevel);
    EXPECT_EQ(a.m_nRateWindowLevel, b.m_nRateWindowLevel);
    EXPECT_EQ(a.m_nCurrentPackageContainer, b.m_nCurrentPackageContainer);
    EXPECT_EQ(a.m_bEnableTooltip, b.m_bEnableTooltip);
    EXPECT_EQ(a.m_nNoOfRingSections, b.m_nNoOfRingSections);
    EXPECT_EQ(a.m_fSectionFill, b.m_fSectionFill);
    EXPECT_EQ(a.m_fConnectionHeight, b.m_fConnectionHeight);
    EXPECT_EQ(a.m_fSnapThresh, b.m_fSnapThresh);
    EXPECT_EQ(a.m_fLockThresh, b.m_fLockThresh);
    EXPECT_EQ(a.m_connectionMadeColor, b.m_connectionMadeColor);
    EXPECT_EQ(a.m_connectionColor, b.m_connectionColor);
}

void ExpectSameLookUp(const GameRingConfigContainer& a, const GameRingConfigContainer& b)
{
    EXPECT_EQ(a.m_fPurpleRingRotationSpeed, b.m_fPurpleRingRotationSpeed);
    EXPECT_EQ(a.m_fGreenRingInfluenceRatio, b.m_fGreenRingInfluenceRatio);
    EXPECT_EQ(a.m_fPurpleRingRotationTime, b.m_fPurpleRingRotationTime);
    EXPECT_EQ(a.m_starLitSprite, b.m_starLitSprite);
    EXPECT_EQ(a.m_starUnlitSprite, b.m_starUnlitSprite);
    EXPECT_EQ(a.m_fSlotRadii, b.m_fSlotRadii);
    for (std::size_t i = 0; i < a.m_ringConfigSprites.size(); ++i) {
        EXPECT_EQ(a.m_ringConfigSprites[i].m_lockedSkin, b.m_ringConfigSprites[i].m_lockedSkin) << i;
        EXPECT_EQ(a.m_ringConfigSprites[i].m_litSkin, b.m_ringConfigSprites[i].m_litSkin) << i;
    }
    EXPECT_EQ(a.m_ringColor, b.m_ringColor);
    EXPECT_EQ(a.m_functionalityIDs, b.m_functionalityIDs);
    EXPECT_EQ(a.m_hintSprites, b.m_hintSprites);
}

// Points the data folder at a temporary one for the test.
class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "config");
        engine::Resources::SetRoot(m_folder.Path());
    }
    void TearDown() override { engine::Resources::SetRoot(m_previous); }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the next load. Opening it again empties the file, which lets a loop of cases
    // reuse one name.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

    // Read while the fixture is being built, before SetUp changes the root; read any later it
    // would be the temporary folder, and TearDown would restore nothing.
    std::filesystem::path m_previous = engine::Resources::Root();
    engine::test::TempFolder m_folder{"config"};
};

} // namespace

TEST(ConfigJson, ShippedFilesAreTheBuiltInDefaults)
{
    // The defaults stand in for a broken file, so they must not drift from what ships.
    engine::LogCapture capture;
    ExpectSameConfig(ConfigJson::LoadGameConfig(), GameConfig());
    ExpectSameLookUp(ConfigJson::LoadRingConfig(), GameRingConfigContainer());
    // Equal records alone prove little, since a load that fails also returns the defaults. The
    // empty log shows that both files were really read, without an error or a warning.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Dump();

    const GameConfig shipped;
    EXPECT_EQ(shipped.m_nNoOfRingSections, 8);
    EXPECT_LT(shipped.m_fSnapThresh, 22.5f);
    EXPECT_EQ(shipped.m_nCurrentPackageContainer, 0);
    EXPECT_TRUE(shipped.m_bEnableTooltip);
}

TEST(ConfigJson, EveryFieldSurvivesARoundTrip)
{
    GameConfig config;
    config.m_nHintFreeMaxLevel = 3;
    config.m_nRateWindowLevel = 44;
    config.m_nCurrentPackageContainer = 2;
    config.m_bEnableTooltip = false;
    // Twelve sections are 30 degrees each, so the snap threshold of 7.25 below stays under the
    // half of 15 and the reader accepts the pair.
    config.m_nNoOfRingSections = 12;
    config.m_fSectionFill = 0.9f;
    config.m_fConnectionHeight = 6.5f;
    config.m_fSnapThresh = 7.25f;
    config.m_fLockThresh = 3.5f;
    config.m_connectionMadeColor = {0.1f, 0.2f, 0.3f, 0.4f};
    config.m_connectionColor = {0.5f, 0.6f, 0.7f, 0.8f};
    // Starts at the defaults, so a field that the writer or the reader drops shows up as its
    // default, for example 8 sections where 12 were written.
    GameConfig read;
    std::string error;
    engine::LogCapture capture;
    ASSERT_TRUE(ConfigJson::ReadGameConfig(ConfigJson::WriteGameConfig(config), "game.json", read, error))
        << error;
    ExpectSameConfig(read, config);
    // A fill the stored cuts were not made for loads, but says so.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "game.json: m_fSectionFill: 0.9"))
        << capture.Dump();

    GameRingConfigContainer look;
    look.m_fPurpleRingRotationSpeed = 12.0f;
    look.m_fGreenRingInfluenceRatio = 0.25f;
    look.m_fPurpleRingRotationTime = 2.0f;
    look.m_starLitSprite = "lit";
    look.m_starUnlitSprite = "unlit";
    // Entry 27 is the last of 28 and colour 6 the last of 7, so a list cut short or shifted by one
    // would not compare equal.
    look.m_ringConfigSprites[27] = {"a", "b"};
    look.m_ringColor[6] = {0.0f, 0.5f, 1.0f, 1.0f};
    look.m_functionalityIDs[2] = "KEY";
    look.m_hintSprites[5] = "hint";
    GameRingConfigContainer lookRead;
    ASSERT_TRUE(ConfigJson::ReadRingConfig(ConfigJson::WriteRingConfig(look), "ring.json", lookRead, error))
        << error;
    ExpectSameLookUp(lookRead, look);
}

TEST_F(ConfigFiles, APartialGameConfigurationKeepsTheRestAtTheirDefaults)
{
    // A whole number is accepted for a float field. With the section count left at 8, a threshold
    // of 8 is under the limit of 22.5.
    Write("config/game_config.json", R"({"m_fSnapThresh": 8, "m_nRateWindowLevel": 5})");
    engine::LogCapture capture;
    const GameConfig config = ConfigJson::LoadGameConfig();
    EXPECT_EQ(config.m_fSnapThresh, 8.0f);
    EXPECT_EQ(config.m_nRateWindowLevel, 5);
    EXPECT_EQ(config.m_fLockThresh, GameConfig().m_fLockThresh);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST_F(ConfigFiles, ABadGameConfigurationFallsBackToTheDefaults)
{
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message is a fragment to look for in the log. The snap limit depends on another field:
    // 12 would pass with the default 8 sections, but 16 sections of 22.5 degrees lower the limit
    // to 11.25. The limit itself is refused too, as 22.5 with 8 sections shows. 1e39 is a valid
    // JSON number but lies beyond the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"", "config/game_config.json: malformed JSON"},
        {"[]", "config/game_config.json: expected object, got array"},
        {R"({"m_nNoOfRingSections": 0})", "m_nNoOfRingSections: 0 is outside 1..360"},
        {R"({"m_nNoOfRingSections": 720})", "m_nNoOfRingSections: 720 is outside 1..360"},
        {R"({"m_nNoOfRingSections": 8.5})", "m_nNoOfRingSections: expected integer"},
        {R"({"m_fSnapThresh": 22.5})", "m_fSnapThresh: 22.5 is not below half a section (22.5 degrees)"},
        {R"({"m_nNoOfRingSections": 16, "m_fSnapThresh": 12})",
         "m_fSnapThresh: 12.0 is not below half a section (11.25"},
        {R"({"m_fLockThresh": -1})", "m_fLockThresh: -1.0"},
        {R"({"m_fSectionFill": 0})", "m_fSectionFill: 0.0 is outside (0, 1]"},
        {R"({"m_fSectionFill": 1.5})", "m_fSectionFill: 1.5"},
        {R"({"m_fConnectionHeight": -10})", "m_fConnectionHeight: -10.0"},
        {R"({"m_fConnectionHeight": 1e39})", "m_fConnectionHeight: number 1e+39 out of range for float"},
        {R"({"m_nCurrentPackageContainer": -1})", "m_nCurrentPackageContainer: -1 is negative"},
        {R"({"m_bEnableTooltip": "yes"})", "m_bEnableTooltip: expected boolean, got string"},
        {R"({"m_connectionColor": {"r": 51, "g": 0, "b": 0}})", "m_connectionColor.r: 51.0 is outside 0..1"},
        {R"({"m_connectionMadeColor": [1, 1, 1, 1]})", "m_connectionMadeColor: expected object, got array"},
    };
    for (const Case& c : cases) {
        Write("config/game_config.json", c.text);
        // A new capture for each case, so an error from an earlier file cannot satisfy the checks
        // of this one.
        engine::LogCapture capture;
        const GameConfig config = ConfigJson::LoadGameConfig();
        // The fallback replaces the whole record: in the case with 16 sections the count is fine
        // by itself, yet the result has 8 again.
        ExpectSameConfig(config, GameConfig());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message)) << c.text << "\n" << capture.Dump();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[Config] config/game_config.json: "))
            << capture.Dump();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "using the built-in game configuration"))
            << capture.Dump();
    }

    std::filesystem::remove(m_folder / "config/game_config.json");
    engine::LogCapture capture;
    ExpectSameConfig(ConfigJson::LoadGameConfig(), GameConfig());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "config/game_config.json: missing or unreadable"))
        << capture.Dump();
}

TEST_F(ConfigFiles, ABadRingLookUpFallsBackToTheDefaults)
{
    const OrderedJson shipped = OrderedJson::parse(ConfigJson::WriteRingConfig(GameRingConfigContainer()));
    struct Case {
        std::function<void(OrderedJson&)> breakIt;
        std::string message;
    };
    // The 28 sprite entries are 7 ring types times 4 sizes. An entry replaced by an empty object
    // is refused at its first member, because an absent name counts as an empty one. Slot radii
    // run from the outermost inwards: 250 is within the range up to 1000, but not smaller than the
    // radius before it.
    const std::vector<Case> cases = {
        {[](OrderedJson& j) { j["m_ringConfigSprites"].erase(27); },
         "m_ringConfigSprites: expected 28 entries, got 27"},
        {[](OrderedJson& j) { j["m_ringColor"].push_back(j["m_ringColor"][0]); },
         "m_ringColor: expected 7 entries, got 8"},
        {[](OrderedJson& j) { j["m_hintSprites"] = "hint"; }, "m_hintSprites: expected array, got string"},
        {[](OrderedJson& j) { j["m_functionalityIDs"][3] = 3; },
         "m_functionalityIDs[3]: expected string, got integer"},
        {[](OrderedJson& j) { j["m_ringConfigSprites"][9]["m_litSkin"] = ""; },
         "m_ringConfigSprites[9].m_litSkin: empty sprite name"},
        {[](OrderedJson& j) { j["m_ringConfigSprites"][2] = OrderedJson::object(); },
         "m_ringConfigSprites[2].m_lockedSkin: empty"},
        {[](OrderedJson& j) { j["m_ringColor"][4]["b"] = 255; }, "m_ringColor[4].b: 255.0 is outside 0..1"},
        {[](OrderedJson& j) { j["m_fGreenRingInfluenceRatio"] = 2; },
         "m_fGreenRingInfluenceRatio: 2.0 is outside 0..1"},
        {[](OrderedJson& j) { j["m_fSlotRadii"][2] = 0; }, "m_fSlotRadii[2]: 0.0 is outside (0, 1000]"},
        {[](OrderedJson& j) { j["m_fSlotRadii"][1] = 250; },
         "m_fSlotRadii[1]: 250.0 is not smaller than the slot outside it"},
    };
    for (const Case& c : cases) {
        // A copy, so each case carries one fault and not those of the cases before it.
        OrderedJson json = shipped;
        c.breakIt(json);
        Write("config/ring_config.json", json.dump());
        engine::LogCapture capture;
        ExpectSameLookUp(ConfigJson::LoadRingConfig(), GameRingConfigContainer());
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error, "[Config] config/ring_config.json: " + c.message))
            << capture.Dump();
    }
}
