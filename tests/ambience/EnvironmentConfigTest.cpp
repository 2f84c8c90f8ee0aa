/*
 * Tests how the environment configuration is loaded, validated, written back as JSON and turned
 * into per-level choices and canvas positions. The plain tests read whatever data folder is in
 * force, or build a configuration in memory; those on the EnvironmentFiles fixture first redirect
 * the resource root to a temporary folder and put altered text there. Load hands back a usable
 * configuration even when the file is bad, so the tests tell success from fallback by the captured
 * log and by comparing with the built-in configuration. That comparison and the round trip share
 * one field-by-field helper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ambience/EnvironmentConfig.h"
#include "ambience/EnvironmentConfigJson.h"
#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

using engine::OrderedJson;

namespace {

// The checks are non-fatal, so one run reports each vector that differs, labelled with the layout
// and planet passed in what.
void ExpectSamePreset(const TransformationPreset& a, const TransformationPreset& b, const std::string& what)
{
    EXPECT_EQ(a.m_position, b.m_position) << what;
    EXPECT_EQ(a.m_eulerRot, b.m_eulerRot) << what;
    EXPECT_EQ(a.m_scale, b.m_scale) << what;
}

// Compares field by field, so a field added to the configuration must be added here too, or the
// round trip would not notice its loss. The sizes are asserted before each loop because b is
// indexed with a's positions. A failed ASSERT leaves this helper only; the calling test carries
// on.
void ExpectSameConfig(const EnvironmentConfig& a, const EnvironmentConfig& b)
{
    ASSERT_EQ(a.m_backgrounds.size(), b.m_backgrounds.size());
    for (std::size_t i = 0; i < a.m_backgrounds.size(); ++i) {
        const BackgroundConfig& x = a.m_backgrounds[i];
        const BackgroundConfig& y = b.m_backgrounds[i];
        EXPECT_EQ(x.m_background, y.m_background) << i;
        EXPECT_EQ(x.m_saturn, y.m_saturn) << i;
        EXPECT_EQ(x.m_moon, y.m_moon) << i;
        EXPECT_EQ(x.m_jupiter, y.m_jupiter) << i;
        EXPECT_EQ(x.m_bigPlanet, y.m_bigPlanet) << i;
        EXPECT_EQ(x.m_meteorite, y.m_meteorite) << i;
        EXPECT_EQ(x.m_ufo, y.m_ufo) << i;
        EXPECT_EQ(x.m_starColor, y.m_starColor) << i;
    }
    ASSERT_EQ(a.m_bkgObjectsPresets.size(), b.m_bkgObjectsPresets.size());
    for (std::size_t i = 0; i < a.m_bkgObjectsPresets.size(); ++i) {
        const std::string layout = "layout " + std::to_string(i);
        ExpectSamePreset(a.m_bkgObjectsPresets[i].m_saturn, b.m_bkgObjectsPresets[i].m_saturn,
                         layout + " saturn");
        ExpectSamePreset(a.m_bkgObjectsPresets[i].m_moon, b.m_bkgObjectsPresets[i].m_moon, layout + " moon");
        ExpectSamePreset(a.m_bkgObjectsPresets[i].m_jupiter, b.m_bkgObjectsPresets[i].m_jupiter,
                         layout + " jupiter");
        ExpectSamePreset(a.m_bkgObjectsPresets[i].m_bigPlanet, b.m_bkgObjectsPresets[i].m_bigPlanet,
                         layout + " big planet");
    }
    // These lists are compared whole, so a difference in length or order fails as well.
    EXPECT_EQ(a.m_shootingStarPreset, b.m_shootingStarPreset);
    EXPECT_EQ(a.m_ufoPreset, b.m_ufoPreset);
    EXPECT_EQ(a.m_meteoritePreset, b.m_meteoritePreset);
    EXPECT_EQ(a.m_bkgOrder, b.m_bkgOrder);
}

// Points the data folder at a temporary one for the test.
class EnvironmentFiles : public ::testing::Test {
protected:
    // The config subfolder has to exist before Write is called, since an ofstream creates a file
    // but no directories.
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "config");
        engine::Resources::SetRoot(m_folder.Path());
    }
    // The root is shared by the whole process, so it must be put back or later tests would read
    // from the temporary folder.
    void TearDown() override { engine::Resources::SetRoot(m_previous); }
    // Replaces any earlier text. The temporary stream is closed at the end of the statement, so a
    // Load that follows sees the complete file.
    void Write(const std::string& text)
    {
        std::ofstream(m_folder / EnvironmentConfigJson::c_strPath) << text;
    }
    // Reads through m_previous because SetUp has already moved the root away from the shipped
    // data. Gives an empty string when the file cannot be opened.
    std::string Shipped() const
    {
        std::ifstream file(m_previous / EnvironmentConfigJson::c_strPath);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Initialised while the fixture is constructed, before SetUp changes the root, so it holds the
    // folder that was in force until then.
    std::filesystem::path m_previous = engine::Resources::Root();
    engine::test::TempFolder m_folder{"environment"};
};

} // namespace

// The capture has to exist before Load runs. Any captured line fails the test, not just an error.
TEST(EnvironmentConfig, TheShippedFileLoadsCleanly)
{
    engine::LogCapture capture;
    const EnvironmentConfig config = EnvironmentConfigJson::Load();
    EXPECT_TRUE(capture.Lines().empty()) << capture.Dump();
    EXPECT_EQ(EnvironmentConfigJson::Check(config), "");
    // The shipped file, not the fallback: five backgrounds of the space set and four layouts.
    ASSERT_EQ(config.m_backgrounds.size(), 5u);
    // The built-in configuration names "background/space" here, so this value also tells the two
    // apart.
    EXPECT_EQ(config.m_backgrounds[0].m_background, "space/bkg/nebula_blue");
    EXPECT_EQ(config.m_bkgObjectsPresets.size(), 4u);
    EXPECT_FALSE(config.m_bkgOrder.empty());
}

// Every planet of every shipped layout stands near the canvas edges, where it does not cover the
// board in the middle: its centre outside the middle band, within reach of the canvas.
TEST(EnvironmentConfig, ShippedPlanetsStandNearTheEdges)
{
    // With this canvas, one scene unit is 100 canvas units around the centre (540, 960), as the
    // mapping test below pins down.
    const engine::Vec2 canvas{1080.0f, 1920.0f};
    const EnvironmentConfig config = EnvironmentConfigJson::Load();
    // Checks whatever Load returns; the test above is what ties that to the shipped file and its
    // four layouts.
    for (std::size_t i = 0; i < config.m_bkgObjectsPresets.size(); ++i) {
        const BackgroundObjectsPresets& layout = config.m_bkgObjectsPresets[i];
        for (const TransformationPreset* planet :
             {&layout.m_saturn, &layout.m_moon, &layout.m_jupiter, &layout.m_bigPlanet}) {
            const engine::Vec2 at = EnvironmentConfig::ToCanvas(planet->m_position, canvas);
            // The excluded band runs from 480 to 1440, so a planet needs a scene y below -4.8 or
            // above 4.8.
            EXPECT_TRUE(at.y < 0.25f * canvas.y || at.y > 0.75f * canvas.y)
                << "layout " << i << " y " << at.y;
            // A centre may lie up to 200 outside either side, which is a scene x between -7.4 and
            // 7.4.
            EXPECT_GT(at.x, -200.0f) << "layout " << i;
            EXPECT_LT(at.x, canvas.x + 200.0f) << "layout " << i;
            EXPECT_GT(planet->m_scale.x, 0.0f) << "layout " << i;
        }
    }
}

// Load falls back to this configuration when the file is rejected, so it has to satisfy the same
// Check as a file does.
TEST(EnvironmentConfig, TheBuiltInFallbackPassesTheChecks)
{
    const EnvironmentConfig builtIn = EnvironmentConfig::BuiltIn();
    EXPECT_EQ(EnvironmentConfigJson::Check(builtIn), "");
    ASSERT_EQ(builtIn.m_backgrounds.size(), 1u);
    EXPECT_EQ(builtIn.m_backgrounds[0].m_background, "background/space");
    // An empty asset is not a usable one.
    EXPECT_NE(EnvironmentConfigJson::Check(EnvironmentConfig()), "");
}

// Neighbouring fields get different values, so that two of them swapped in Write or Read would
// show up in the comparison.
TEST(EnvironmentConfig, EveryFieldSurvivesARoundTrip)
{
    EnvironmentConfig config = EnvironmentConfig::BuiltIn();
    config.m_backgrounds.push_back({"b", "s", "m", "j", "g", "r", "u", {0.1f, 0.2f, 0.3f, 0.4f}});
    BackgroundObjectsPresets layout;
    layout.m_saturn = {{1.5f, -2.25f, 3.0f}, {10.0f, 20.0f, -30.0f}, {0.5f, 0.75f, 2.0f}};
    layout.m_moon = {{-1.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 1.0f}};
    layout.m_jupiter = {{2.0f, 3.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    layout.m_bigPlanet = {{-7.0f, -8.0f, -9.0f}, {0.0f, 180.0f, 0.0f}, {1.25f, 1.5f, 1.75f}};
    config.m_bkgObjectsPresets.push_back(layout);
    config.m_shootingStarPreset.push_back({0.5f, 0.25f, -1.0f});
    config.m_ufoPreset.push_back({9.0f, 8.0f, 7.0f});
    // Index 1 is valid because a second background was added above; the repeated 1 shows that
    // duplicates are kept in order.
    config.m_bkgOrder = {1, 0, 1};

    // Starts from an empty configuration, so the expected values can only come from the text.
    EnvironmentConfig read;
    std::string error;
    ASSERT_TRUE(EnvironmentConfigJson::Read(EnvironmentConfigJson::Write(config), "env.json", read, error))
        << error;
    ExpectSameConfig(read, config);
}

// While the level is an index into m_bkgOrder, the listed background is taken; past its end, the
// one after the previous background, wrapping at the number of backgrounds.
TEST(EnvironmentConfig, LevelsTakeTheListedBackgroundsThenTheNextInTurn)
{
    EnvironmentConfig config = EnvironmentConfig::BuiltIn();
    // Copies are enough here: the methods under test return indices, so just the list sizes
    // matter.
    config.m_backgrounds.resize(5, config.m_backgrounds[0]);
    config.m_bkgObjectsPresets.resize(3, config.m_bkgObjectsPresets[0]);
    config.m_bkgOrder = {3, 4, 4};

    // -1 stands for nothing shown yet, which makes the first layout 0.
    int background = -1;
    int layout = -1;
    std::vector<int> backgrounds;
    std::vector<int> layouts;
    for (int level = 0; level < 8; ++level) {
        // Levels 0 to 2 take 3, 4, 4 from the list. Level 3 follows 4, and 4 + 1 wraps round five
        // backgrounds to 0; then 1, 2, 3, 4.
        background = config.BackgroundForLevel(level, background);
        layout = config.NextLayout(layout);
        backgrounds.push_back(background);
        layouts.push_back(layout);
    }
    EXPECT_EQ(backgrounds, (std::vector<int>{3, 4, 4, 0, 1, 2, 3, 4}));
    EXPECT_EQ(layouts, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    // A level past the list after a jump (a start further in) still follows the one shown before.
    EXPECT_EQ(config.BackgroundForLevel(40, 2), 3);
    // A negative level is not looked up in the list either: it follows the previous background,
    // here from 4 round to 0.
    EXPECT_EQ(config.BackgroundForLevel(-1, 4), 0);
}

TEST(EnvironmentConfig, ScenePositionsMapOntoTheCanvasFromItsCentre)
{
    const engine::Vec2 canvas{1080.0f, 1920.0f};
    struct Case {
        engine::Vec3 position;
        engine::Vec2 expected;
    };
    // The first entry alone spells out Case, which fixes the element type for the other braces.
    // For x = -6, 540 - 600 gives -60, so points off the canvas are not clamped; y = 1 gives 960 +
    // 100 = 1060. The depth of 3 in the second entry has no effect.
    for (const auto& [position, expected] : {Case{{0.0f, 0.0f, 0.0f}, {540.0f, 960.0f}},
                                             {{-5.4f, -9.6f, 3.0f}, {0.0f, 0.0f}},
                                             {{5.4f, 9.6f, 0.0f}, {1080.0f, 1920.0f}},
                                             {{-6.0f, 1.0f, 0.0f}, {-60.0f, 1060.0f}}}) {
        const engine::Vec2 at = EnvironmentConfig::ToCanvas(position, canvas);
        // The tolerance is needed because values such as 5.4 and 9.6 have no exact float form.
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << position.x << ", " << position.y;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << position.x << ", " << position.y;
    }
}

// One fault anywhere discards the whole file: the result must equal the built-in configuration,
// never a mixture of both.
TEST_F(EnvironmentFiles, ABrokenFileIsNamedAndTheBuiltInBackdropUsed)
{
    const std::string shippedText = Shipped();
    // Stops here if the shipped file was not found, since parsing an empty text would throw.
    ASSERT_FALSE(shippedText.empty());
    const OrderedJson shipped = OrderedJson::parse(shippedText);
    struct Case {
        std::function<void(OrderedJson&)> breakIt;
        std::string message;
    };
    // The indices rely on the shipped file having five backgrounds, four layouts and two ufo
    // points: pushing 5 onto the order is one past the last background, and erasing one ufo point
    // leaves 1. A key that is absent is reported like an empty value, so erasing m_backgrounds
    // gives the same message as an empty array.
    const std::vector<Case> cases = {
        {[](OrderedJson& j) { j = "not an object"; }, "expected object, got string"},
        {[](OrderedJson& j) { j.erase("m_backgrounds"); }, "m_backgrounds: no background"},
        {[](OrderedJson& j) { j["m_backgrounds"] = OrderedJson::array(); }, "m_backgrounds: no background"},
        {[](OrderedJson& j) { j["m_backgrounds"] = OrderedJson::object(); },
         "m_backgrounds: expected array, got object"},
        {[](OrderedJson& j) { j["m_backgrounds"][2].erase("m_moon"); },
         "m_backgrounds[2].m_moon: empty picture name"},
        {[](OrderedJson& j) { j["m_backgrounds"][0]["m_background"] = ""; },
         "m_backgrounds[0].m_background: empty picture name"},
        {[](OrderedJson& j) { j["m_backgrounds"][4]["m_ufo"] = 7; },
         "m_backgrounds[4].m_ufo: expected string, got integer"},
        {[](OrderedJson& j) { j["m_backgrounds"][1]["m_starColor"]["g"] = 200; },
         "m_backgrounds[1].m_starColor.g: 200.0 is outside 0..1"},
        {[](OrderedJson& j) { j["m_bkgObjectsPresets"] = OrderedJson::array(); },
         "m_bkgObjectsPresets: no planet layout"},
        {[](OrderedJson& j) { j["m_bkgObjectsPresets"][3]["m_jupiter"]["m_eulerRot"]["z"] = "twelve"; },
         "m_bkgObjectsPresets[3].m_jupiter.m_eulerRot.z: expected number, got string"},
        {[](OrderedJson& j) {
             // A vector is stored as an object with named components, so a plain list of numbers
             // is refused by its type.
             j["m_bkgObjectsPresets"][0]["m_moon"]["m_position"] = OrderedJson::array({1, 2});
         },
         "m_bkgObjectsPresets[0].m_moon.m_position: expected object, got array"},
        {[](OrderedJson& j) { j.erase("m_shootingStarPreset"); }, "m_shootingStarPreset: no start position"},
        {[](OrderedJson& j) { j["m_ufoPreset"].erase(1); }, "m_ufoPreset: 1 points; two are needed"},
        {[](OrderedJson& j) { j["m_meteoritePreset"] = OrderedJson::array(); },
         "m_meteoritePreset: 0 points; two are needed"},
        {[](OrderedJson& j) { j["m_bkgOrder"].push_back(5); }, "is not a background index (0..4)"},
        {[](OrderedJson& j) { j["m_bkgOrder"][1] = -1; }, "m_bkgOrder[1]: -1 is not a background index"},
        {[](OrderedJson& j) { j["m_bkgOrder"][0] = 1.5; },
         "m_bkgOrder[0]: expected integer, got floating-point number"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so breakages do not add up.
        OrderedJson json = shipped;
        c.breakIt(json);
        Write(json.dump());
        // A new capture per case keeps a message logged for an earlier case from satisfying this
        // one.
        engine::LogCapture capture;
        const EnvironmentConfig config = EnvironmentConfigJson::Load();
        ExpectSameConfig(config, EnvironmentConfig::BuiltIn());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[Config] config/environment_config.json: "))
            << capture.Dump();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message)) << c.message << "\n"
                                                                          << capture.Dump();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "using the built-in space backdrop"))
            << capture.Dump();
    }

    // Text that is not JSON at all, and no file.
    Write("{\"m_backgrounds\": [");
    {
        // The inner scope ends this capture before the one for the absent file begins.
        engine::LogCapture capture;
        ExpectSameConfig(EnvironmentConfigJson::Load(), EnvironmentConfig::BuiltIn());
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error, "config/environment_config.json: malformed JSON"))
            << capture.Dump();
    }
    std::filesystem::remove(m_folder / EnvironmentConfigJson::c_strPath);
    engine::LogCapture capture;
    ExpectSameConfig(EnvironmentConfigJson::Load(), EnvironmentConfig::BuiltIn());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "config/environment_config.json: missing or unreadable"))
        << capture.Dump();
}

// The unchanged shipped text read from another folder loads too: the test above breaks only what
// each case names.
TEST_F(EnvironmentFiles, TheShippedTextLoadsFromAnyDataFolder)
{
    // Writes the text byte for byte as read, whereas the cases above go through parse and dump.
    Write(Shipped());
    engine::LogCapture capture;
    const EnvironmentConfig config = EnvironmentConfigJson::Load();
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
    // Five backgrounds rule out the fallback, which has one.
    EXPECT_EQ(config.m_backgrounds.size(), 5u);
}
