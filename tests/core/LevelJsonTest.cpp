/*
 * Checks level packages from text to play. One package with unusual values in its fields is
 * written and read back, then broken in one place at a time to see that the reader refuses it,
 * names the place and leaves the output alone. Lists of packages are loaded from a temporary
 * resource root, where a bad package is left out but a bad list keeps its position. Last, the
 * shipped packages are loaded and their hints replayed on a small model of the rings, which has to
 * end with every ring solved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/LevelJson.h"
#include "core/VelquorUtils.h"
#include "engine/JsonRecord.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

using engine::OrderedJson;

namespace {

// A package with a value off its default in every stored field, and an empty entry.
LevelObjectContainer FullPackage()
{
    // The numbers 21 to 23 cover three entries, as many as are added below; the reader refuses a
    // package whose count does not agree.
    LevelObjectContainer package;
    package.m_nStartLevelNo = 21;
    package.m_nEndLevelNo = 23;
    package.m_nDificulty = 4;
    package.m_nRequirementToUnlock = 17;
    package.m_hpRing = "package/ring/3";
    package.m_color = {0.25f, 0.5f, 0.75f, 0.125f};
    package.m_bModified = true;

    LevelObject level;
    level.m_levelSaveVersion = 1;
    level.m_bHasHintsEnabled = true;
    level.m_bHasHintReward = true;
    level.m_introducesRing = RingTypes::eRingRotateFormationDifferent;
    level.m_nID = 5;
    SerializedTileGroup first(0, {-250.5f, 12.25f}, 0.0f);
    // Formation 0 has rings in slots 0 and 2 only. Slot 1 stays empty, and the case of a hint on
    // an empty slot further down relies on that.
    first.m_tileArray[0] = SerializedTile(6, true, 315.0f, true, {-9.000002f, 170.99998f, 0.1f});
    first.m_tileArray[2] = SerializedTile(4, true, 22.5f, false, {});
    // Type 9 is beyond the last ring type, 6, but the type matters only in a slot that holds a
    // ring; a 7 on a real ring is refused further down.
    first.m_tileArray[3] = SerializedTile(9, false, 45.0f, false, {3.0f}); // ignored: no ring
    SerializedTileGroup second(1, {250.0f, -300.0f}, 1.75f);
    second.m_tileArray[1] = SerializedTile(0, true, 0.0f, false, {81.0f});
    level.m_tiles = {first, second};
    ConnectionElement connection(0, 1, 0.0f);
    connection.m_rotationZ = 329.5f;
    level.m_connections = {connection};
    // Both moves name slots that hold a ring: slot 2 of formation 0, starting at that ring's 22.5,
    // and slot 1 of formation 1. The first has an alternative end half a turn from 337.5, which is
    // 157.5. The second holds UNINITIALIZED_FLOAT, which the reader has to accept although it
    // refuses 1e6 in the same field.
    level.m_hints = {SerializedMove(0, 2, 22.5f, 337.5f, 157.5f, false),
                     SerializedMove(1, 1, 0.0f, 90.0f, VelquorUtils::UNINITIALIZED_FLOAT, true)};
    package.m_levelObjects.emplace_back(level);
    package.m_levelObjects.emplace_back();
    LevelObject plain;
    plain.m_tiles.emplace_back(0, engine::Vec2{0.0f, 0.0f}, 1.0f);
    plain.m_tiles.emplace_back(1, engine::Vec2{0.0f, 400.0f}, 1.0f);
    plain.m_tiles[0].m_tileArray[0] = SerializedTile(3, true, 90.0f, false, {-9.000002f});
    plain.m_tiles[1].m_tileArray[0] = SerializedTile(3, true, 0.0f, false, {-189.0f});
    plain.m_connections = {ConnectionElement(0, 1, 90.0f)};
    package.m_levelObjects.emplace_back(plain);
    package.OnEnable();
    return package;
}

void ExpectSameTile(const SerializedTile& a, const SerializedTile& b, const std::string& where)
{
    EXPECT_EQ(a.m_fRotation, b.m_fRotation) << where;
    EXPECT_EQ(a.m_cuts, b.m_cuts) << where;
    EXPECT_EQ(a.m_bExists, b.m_bExists) << where;
    EXPECT_EQ(a.m_type, b.m_type) << where;
    EXPECT_EQ(a.m_bRotateClockWise, b.m_bRotateClockWise) << where;
}

// The ASSERT on each size guards the indexing that follows. It leaves just this helper, so the
// calling test goes on after a mismatch.
void ExpectSameLevel(const LevelObject& a, const LevelObject& b)
{
    EXPECT_EQ(a.m_levelSaveVersion, b.m_levelSaveVersion);
    EXPECT_EQ(a.m_bHasHintsEnabled, b.m_bHasHintsEnabled);
    EXPECT_EQ(a.m_bHasHintReward, b.m_bHasHintReward);
    EXPECT_EQ(a.m_introducesRing, b.m_introducesRing);
    EXPECT_EQ(a.m_nID, b.m_nID);
    ASSERT_EQ(a.m_tiles.size(), b.m_tiles.size());
    for (std::size_t g = 0; g < a.m_tiles.size(); ++g) {
        EXPECT_EQ(a.m_tiles[g].m_nID, b.m_tiles[g].m_nID);
        EXPECT_EQ(a.m_tiles[g].m_centerPosition, b.m_tiles[g].m_centerPosition);
        EXPECT_EQ(a.m_tiles[g].m_fStarScale, b.m_tiles[g].m_fStarScale);
        for (std::size_t s = 0; s < 4; ++s)
            ExpectSameTile(a.m_tiles[g].m_tileArray[s], b.m_tiles[g].m_tileArray[s],
                           "formation " + std::to_string(g) + " slot " + std::to_string(s));
    }
    ASSERT_EQ(a.m_connections.size(), b.m_connections.size());
    for (std::size_t c = 0; c < a.m_connections.size(); ++c) {
        EXPECT_EQ(a.m_connections[c].m_startID, b.m_connections[c].m_startID);
        EXPECT_EQ(a.m_connections[c].m_endID, b.m_connections[c].m_endID);
        EXPECT_EQ(a.m_connections[c].m_rotationZ, b.m_connections[c].m_rotationZ);
    }
    ASSERT_EQ(a.m_hints.size(), b.m_hints.size());
    for (std::size_t h = 0; h < a.m_hints.size(); ++h) {
        const SerializedMove& x = a.m_hints[h];
        const SerializedMove& y = b.m_hints[h];
        EXPECT_EQ(x.m_fStartRotation, y.m_fStartRotation);
        EXPECT_EQ(x.m_fEndRotation, y.m_fEndRotation);
        EXPECT_EQ(x.m_fAlternativeEndRotation, y.m_fAlternativeEndRotation);
        EXPECT_EQ(x.m_nFormationIdx, y.m_nFormationIdx);
        EXPECT_EQ(x.m_nRingIdx, y.m_nRingIdx);
        EXPECT_EQ(x.m_bCounterClockwise, y.m_bCounterClockwise);
    }
}

// Parses a new document on each call, so a case may damage its own without touching the next
// one's.
OrderedJson FullPackageJson()
{
    return OrderedJson::parse(LevelJson::WritePackage(FullPackage()));
}

} // namespace

TEST(LevelJson, EveryFieldSurvivesARoundTrip)
{
    const LevelObjectContainer original = FullPackage();
    const std::string text = LevelJson::WritePackage(original);

    LevelObjectContainer read;
    std::string error;
    engine::LogCapture capture;
    ASSERT_TRUE(LevelJson::ReadPackage(text, "full.json", read, error)) << error;
    EXPECT_EQ(read.m_nStartLevelNo, 21);
    EXPECT_EQ(read.m_nEndLevelNo, 23);
    EXPECT_EQ(read.m_nDificulty, 4);
    EXPECT_EQ(read.m_nRequirementToUnlock, 17);
    EXPECT_EQ(read.m_hpRing, "package/ring/3");
    EXPECT_EQ(read.m_color, original.m_color);
    EXPECT_TRUE(read.m_bModified);
    ASSERT_EQ(read.m_levelObjects.size(), 3u);
    ASSERT_TRUE(read.m_levelObjects[0] && read.m_levelObjects[2]);
    // An empty entry keeps its place. Dropping it would turn level 23 into level 22.
    EXPECT_FALSE(read.m_levelObjects[1].has_value());
    ExpectSameLevel(*read.m_levelObjects[0], *original.m_levelObjects[0]);
    ExpectSameLevel(*read.m_levelObjects[2], *original.m_levelObjects[2]);
    // The hint count is worked out on load, not read.
    EXPECT_EQ(read.GetNoOfHintsInContainer(), 1);
    // The empty entry is worth a warning that names it; the rest loads silently.
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "full.json: level 22 (m_levelObjects[1]): empty entry"))
        << capture.Dump();
    EXPECT_EQ(capture.ErrorCount(), 0u);

    // Written again, the text is the same; members come in the data model's order.
    EXPECT_EQ(LevelJson::WritePackage(read), text);
    const OrderedJson json = OrderedJson::parse(text);
    std::vector<std::string> keys;
    // OrderedJson keeps members in the order they were written, where a sorted map would hide a
    // change of order.
    for (const auto& [key, value] : json["m_levelObjects"][0]["m_hints"][0].items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"m_fStartRotation", "m_fEndRotation", "m_fAlternativeEndRotation",
                                        "m_nFormationIdx", "m_nRingIdx", "m_bCounterClockwise"}));
    EXPECT_FALSE(json.contains("m_nNoOfHints"));
    EXPECT_EQ(json["m_color"]["a"], 0.125);

    // A single level round-trips on its own too.
    LevelObject level;
    ASSERT_TRUE(
        LevelJson::ReadLevel(LevelJson::WriteLevel(*original.m_levelObjects[0]), "level.json", level, error))
        << error;
    ExpectSameLevel(level, *original.m_levelObjects[0]);
}

TEST(LevelJson, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    // Members may be left out, but the slot array may not be shorter than four, hence the three
    // empty objects. The 40 hints are ignored, as the count comes from the levels.
    const char* text = R"({"m_nStartLevelNo": 1, "m_nEndLevelNo": 1, "m_nNoOfHints": 40, "m_comment": "draft",
        "m_levelObjects": [{"m_tiles": [{"m_tileArray": [{"m_bExists": true, "m_type": 3}, {}, {}, {}]}]}]})";
    LevelObjectContainer package;
    std::string error;
    engine::LogCapture capture;
    ASSERT_TRUE(LevelJson::ReadPackage(text, "sparse.json", package, error)) << error;
    const LevelObject& level = *package.m_levelObjects.at(0);
    EXPECT_EQ(level.m_introducesRing, RingTypes::eRingTypeTotal);
    EXPECT_EQ(level.m_tiles[0].m_fStarScale, 1.0f);
    EXPECT_EQ(package.GetNoOfHintsInContainer(), 0);
    // Loads, but cannot be won: said so.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "sparse.json: level 1 (m_levelObjects[0]): m_connections"))
        << capture.Dump();
}

TEST(LevelJson, BrokenFilesAreRefusedNamingFileLevelAndField)
{
    struct Case {
        const char* what;
        std::function<void(OrderedJson&)> breakIt;
        std::vector<std::string> message; // each must be in the error
    };
    // Both lambdas name a reference as return type; with a deduced type they would return a copy,
    // and the edit would never reach the document.
    auto level0 = [](OrderedJson& j) -> OrderedJson& { return j["m_levelObjects"][0]; };
    auto level2 = [](OrderedJson& j) -> OrderedJson& { return j["m_levelObjects"][2]; };
    // Messages count levels from the package's start: entry 0 is 21, entry 2 is 21 + 2 = 23.
    const std::string first = "broken.json: level 21 (m_levelObjects[0]): ";
    const std::string third = "broken.json: level 23 (m_levelObjects[2]): ";
    // Each row makes one change to a package that otherwise loads, so the refusal comes from that
    // change. Several sit at the first value past a limit: with two formations the last index is 1
    // and 2 is refused, slots end at 3 and 4 is refused, types end at 6 and 7 is refused. For the
    // level count, 21 to 25 gives 25 - 21 + 1 = 5 against 3 entries.
    const std::vector<Case> cases = {
        {"three ring slots",
         [&](OrderedJson& j) { level2(j)["m_tiles"][1]["m_tileArray"].erase(3); },
         {third + "m_tiles[1].m_tileArray: expected 4 entries, got 3"}},
        {"five ring slots",
         [&](OrderedJson& j) { level0(j)["m_tiles"][0]["m_tileArray"].push_back(OrderedJson::object()); },
         {first + "m_tiles[0].m_tileArray: expected 4 entries, got 5"}},
        {"connection start past the formations",
         [&](OrderedJson& j) { level2(j)["m_connections"][0]["m_startID"] = 2; },
         {third + "m_connections[0].m_startID: 2 is not a formation index (the level has 2 formations)"}},
        {"negative connection end",
         [&](OrderedJson& j) { level2(j)["m_connections"][0]["m_endID"] = -1; },
         {third + "m_connections[0].m_endID: -1"}},
        {"connection to itself",
         [&](OrderedJson& j) { level2(j)["m_connections"][0]["m_endID"] = 0; },
         {third + "m_connections[0].m_endID", "itself"}},
        {"hint on a missing formation",
         [&](OrderedJson& j) { level0(j)["m_hints"][1]["m_nFormationIdx"] = 7; },
         {first + "m_hints[1].m_nFormationIdx: 7 is not a formation index"}},
        {"hint on slot 4",
         [&](OrderedJson& j) { level0(j)["m_hints"][0]["m_nRingIdx"] = 4; },
         {first + "m_hints[0].m_nRingIdx: 4 is not a ring slot (0..3)"}},
        {"hint on an empty slot",
         [&](OrderedJson& j) { level0(j)["m_hints"][0]["m_nRingIdx"] = 1; },
         {first + "m_hints[0].m_nRingIdx: slot 1 of formation 0 holds no ring"}},
        {"ring type 7 on a ring",
         [&](OrderedJson& j) { level0(j)["m_tiles"][1]["m_tileArray"][1]["m_type"] = 7; },
         {first + "m_tiles[1].m_tileArray[1].m_type: 7 is not a ring type (0..6)"}},
        {"ring type beyond a byte",
         [&](OrderedJson& j) { level0(j)["m_tiles"][0]["m_tileArray"][0]["m_type"] = 300; },
         {first + "m_tiles[0].m_tileArray[0].m_type", "out of range"}},
        {"introduced type 9",
         [&](OrderedJson& j) { level0(j)["m_introducesRing"] = 9; },
         {first + "m_introducesRing: 9"}},
        {"level numbers against the count",
         [](OrderedJson& j) { j["m_nEndLevelNo"] = 25; },
         {"broken.json: m_nEndLevelNo: levels 21 to 25 are 5 levels, but m_levelObjects holds 3"}},
        {"level numbers from 0",
         [](OrderedJson& j) {
             // Still three levels, so the count agrees and the refusal has to come from the start
             // number.
             j["m_nStartLevelNo"] = 0;
             j["m_nEndLevelNo"] = 2;
         },
         {"broken.json: m_nStartLevelNo: 0"}},
        {"level numbers at the ends of int",
         [](OrderedJson& j) {
             // The number of levels in this span does not fit an int. The error has to name the
             // start number, which can be judged without working out a count.
             j["m_nStartLevelNo"] = INT_MIN;
             j["m_nEndLevelNo"] = INT_MAX;
         },
         {"broken.json: m_nStartLevelNo"}},
        {"huge start number",
         [](OrderedJson& j) { j["m_nStartLevelNo"] = 1e20; },
         {"broken.json: m_nStartLevelNo: expected integer"}},
        {"a flag as text",
         [&](OrderedJson& j) { level2(j)["m_tiles"][0]["m_tileArray"][0]["m_bExists"] = "yes"; },
         {third + "m_tiles[0].m_tileArray[0].m_bExists: expected boolean, got string"}},
        {"a rotation past float",
         [&](OrderedJson& j) { level2(j)["m_tiles"][0]["m_tileArray"][0]["m_fRotation"] = 1e300; },
         {third + "m_tiles[0].m_tileArray[0].m_fRotation", "out of range for float"}},
        {"a rotation of several turns",
         [&](OrderedJson& j) { level2(j)["m_tiles"][0]["m_tileArray"][0]["m_fRotation"] = 720; },
         {third + "m_tiles[0].m_tileArray[0].m_fRotation: 720.0 is not within one turn"}},
        {"an alternative end off the circle",
         [&](OrderedJson& j) { level0(j)["m_hints"][0]["m_fAlternativeEndRotation"] = 1e6; },
         {first + "m_hints[0].m_fAlternativeEndRotation"}},
        {"too many cuts",
         [&](OrderedJson& j) {
             level0(j)["m_tiles"][0]["m_tileArray"][0]["m_cuts"] = std::vector<float>(21, 1.0f);
         },
         {first + "m_tiles[0].m_tileArray[0].m_cuts: 21 cuts"}},
        {"a centre off any board",
         [&](OrderedJson& j) { level0(j)["m_tiles"][1]["m_centerPosition"]["y"] = 3e7; },
         {first + "m_tiles[1].m_centerPosition.y"}},
        {"a negative star",
         [&](OrderedJson& j) { level0(j)["m_tiles"][1]["m_fStarScale"] = -1; },
         {first + "m_tiles[1].m_fStarScale: -1.0 is outside"}},
        {"a colour in bytes",
         [](OrderedJson& j) { j["m_color"]["g"] = 128; },
         {"broken.json: m_color.g: 128.0 is outside 0..1"}},
        {"a level that is a number",
         [](OrderedJson& j) { j["m_levelObjects"][2] = 5; },
         {third + "expected object, got integer"}},
        {"levels that are not a list",
         [](OrderedJson& j) { j["m_levelObjects"] = OrderedJson::object(); },
         {"broken.json: m_levelObjects: expected array, got object"}},
        {"no levels at all",
         [](OrderedJson& j) { j.erase("m_levelObjects"); },
         {"broken.json: m_levelObjects: missing"}},
        {"tiles as an object",
         [&](OrderedJson& j) { level0(j)["m_tiles"] = OrderedJson::object(); },
         {first + "m_tiles: expected array, got object"}},
    };
    for (const Case& c : cases) {
        OrderedJson json = FullPackageJson();
        c.breakIt(json);
        LevelObjectContainer out;
        out.m_nDificulty = -99; // must stay as it was
        std::string error;
        EXPECT_FALSE(LevelJson::ReadPackage(json.dump(), "broken.json", out, error)) << c.what;
        for (const std::string& part : c.message)
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.m_nDificulty, -99) << c.what;
        // Faults in the last entry come after entries that read well; none of those may reach the
        // caller either.
        EXPECT_TRUE(out.m_levelObjects.empty()) << c.what;
    }
}

TEST(LevelJson, TextThatIsNoPackageIsRefusedWithoutHarm)
{
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // A text can fail at two stages. If it does not parse as one whole JSON value it is malformed,
    // as with the extra text after a complete object; if it parses, the top value has to be an
    // object. The nested arrays are valid JSON, so the reader has to get through 100000 levels of
    // them and then report the type it found.
    const std::vector<Case> cases = {
        {"empty", "", "malformed JSON"},
        {"cut short", "{\"m_nStartLevelNo\": 1, \"m_levelObjects\": [", "malformed JSON"},
        {"trailing text", "{} x", "malformed JSON"},
        {"a list", "[1, 2]", "expected an object, got array"},
        {"a number", "12", "expected an object, got number"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'),
         "expected an object, got array"},
        {"deep nesting inside a level",
         "{\"m_nStartLevelNo\": 1, \"m_nEndLevelNo\": 1, \"m_levelObjects\": [{\"m_tiles\": " +
             std::string(50000, '[') + std::string(50000, ']') + "}]}",
         "m_tiles[0]: expected object, got array"},
        {"bad UTF-8 in a name", "{\"m_hpRing\": \"\xff\xfe\"}", "malformed JSON"},
    };
    for (const Case& c : cases) {
        LevelObjectContainer package;
        std::string error;
        EXPECT_FALSE(LevelJson::ReadPackage(c.text, "odd.json", package, error)) << c.what;
        EXPECT_EQ(error.rfind("odd.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::vector<std::string> paths;
    std::string error;
    EXPECT_FALSE(LevelJson::ReadPackageList("{\"m_packages\": [\"a.json\", 3]}", "list.json", paths, error));
    EXPECT_EQ(error, "list.json: m_packages[1]: expected string, got integer");
    // The list reader looks for m_packages and the index reader for m_packageLists; handing the
    // first one the other key counts as missing.
    EXPECT_FALSE(LevelJson::ReadPackageList("{\"m_packageLists\": []}", "list.json", paths, error));
    EXPECT_EQ(error, "list.json: m_packages: missing");
    EXPECT_FALSE(LevelJson::ReadPackageListIndex("{\"m_packageLists\": [\"\"]}", "index.json", paths, error));
    EXPECT_EQ(error, "index.json: m_packageLists[0]: empty path");
}

TEST(LevelJson, ListsLoadTheirGoodPackagesAndSayWhichAreNot)
{
    engine::test::TempFolder folder("levels");
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(folder.Path());
    std::filesystem::create_directories(folder / "packages/demo");

    LevelObjectContainer good = FullPackage();
    good.m_nStartLevelNo = 1;
    good.m_nEndLevelNo = 3;
    std::ofstream(folder / "packages/demo/good.json") << LevelJson::WritePackage(good);
    std::ofstream(folder / "packages/demo/bad.json") << "{\"m_nStartLevelNo\": \"one\"}";
    LevelObjectContainer later = good;
    later.m_nStartLevelNo = 10; // should be 4: loads, with a warning
    later.m_nEndLevelNo = 12;
    std::ofstream(folder / "packages/demo/later.json") << LevelJson::WritePackage(later);
    // Two of these five load. The other three are left out one by one, and the order of the rest
    // is kept.
    std::ofstream(folder / "packages/demo.json") << LevelJson::WritePackageList(
        {"packages/demo/good.json", "packages/demo/bad.json", "packages/demo/missing.json", "../outside.json",
         "packages/demo/later.json"});
    // The first list is named again as the third, behind one that does not exist, so a skipped
    // position would show.
    std::ofstream(folder / "packages/package_lists.json") << LevelJson::WritePackageListIndex(
        {"packages/demo.json", "packages/gone.json", "packages/demo.json"});

    engine::LogCapture capture;
    const std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].m_packages.size(), 2u);
    EXPECT_EQ(lists[0].m_packages[0].m_nStartLevelNo, 1);
    EXPECT_EQ(lists[0].m_packages[1].m_nStartLevelNo, 10);
    EXPECT_EQ(lists[0].m_packages[0].GetNoOfHintsInContainer(), 1);
    EXPECT_TRUE(lists[1].m_packages.empty()); // kept in place, so list 2 stays list 2
    EXPECT_EQ(lists[2].m_packages.size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "packages/demo/bad.json: m_nStartLevelNo: expected integer, got string"))
        << capture.Dump();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "packages/demo.json: left out packages/demo/missing.json"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "packages/demo.json: left out ../outside.json"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "packages/gone.json: package list missing or unreadable"));
    // The packages left out in between do not count: the start is compared with the end of the
    // last one that loaded, 3.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "packages/demo/later.json: m_nStartLevelNo: 10 does not follow"));

    PackageObjectContainer list;
    // False means that at least one package was left out, not that the list is empty; the ones
    // that loaded are still in it.
    EXPECT_FALSE(LevelJson::LoadPackageList("packages/demo.json", list));
    EXPECT_EQ(list.m_packages.size(), 2u);
    EXPECT_TRUE(LevelJson::LoadPackageLists("packages/nothing.json").empty());

    engine::Resources::SetRoot(previous);
}

namespace {

// Degrees apart on the circle, 0..180.
float CircleGap(float a, float b)
{
    // The remainder removes whole turns, and the shorter way round is then taken: 350 and 10
    // differ by 340, which gives 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Whether two lists of angles are the same up to order and whole turns.
bool SameAngles(std::vector<float> a, std::vector<float> b)
{
    if (a.size() != b.size()) return false;
    for (float x : a) {
        const auto it = std::find_if(b.begin(), b.end(), [x](float y) { return CircleGap(x, y) < 0.01f; });
        if (it == b.end()) return false;
        // Each match is used up, so 0, 0 does not equal 0, 90 even though the sizes agree.
        b.erase(it);
    }
    return true;
}

// Every angle of `wanted` is among `cuts` (a ring may carry more cuts than it has connections, such
// as the partner that makes it symmetric under a half turn).
bool CoversAngles(const std::vector<float>& cuts, const std::vector<float>& wanted)
{
    // Nothing is used up here: one cut may serve several connections, and an empty list of wanted
    // angles is covered.
    return std::all_of(wanted.begin(), wanted.end(), [&](float w) {
        return std::any_of(cuts.begin(), cuts.end(), [w](float c) { return CircleGap(c, w) < 0.01f; });
    });
}

struct PlayedRing {
    int formation;
    int type;
    // Adds up without being wrapped, so compare it through CircleGap.
    float rotation;
    std::vector<float> solvedCuts; // relative to the ring, degrees
};

// Turns the rings the way a drag of `moved` by `delta` degrees does, by the ring types' rules.
void Play(std::vector<PlayedRing>& rings, const PlayedRing& moved, float delta, float k)
{
    for (PlayedRing& ring : rings) {
        // Recognised by address, so moved must be an element of rings; a copy with the same values
        // would not count as the dragged ring.
        const bool self = &ring == &moved;
        const bool partner = !self && ring.formation == moved.formation;
        const bool sameType = ring.type == moved.type;
        float turn = 0.0f;
        // For a drag of 90 degrees with k at 0.5, type 1 turns its partners by -90 and type 4 by
        // 45, while both leave other formations alone. Types 0 and 5 reach rings of the same type
        // in any formation, with the drag or against it. Type 6 moves all rings but the other type
        // 6 ones.
        switch (moved.type) {
        case 0:
            turn = self || sameType ? delta : 0.0f;
            break;
        case 1:
            turn = self ? delta : (partner ? -delta : 0.0f);
            break;
        case 2:
            turn = delta;
            break;
        case 3:
            turn = self || partner ? delta : 0.0f;
            break;
        case 4:
            turn = self ? delta : (partner ? delta * k : 0.0f);
            break;
        case 5:
            turn = self ? delta : (sameType ? -delta : 0.0f);
            break;
        case 6:
            turn = self || ring.type != 6 ? delta : 0.0f;
            break;
        default:
            break;
        }
        // Only the rotation changes, so the type and formation read through moved stay the same
        // for the rest of the loop, even after the dragged ring itself has been turned.
        ring.rotation += turn;
    }
}

// A ring is solved at 0, or at 180 when its cuts pair up across the centre.
bool Solved(const PlayedRing& ring)
{
    if (CircleGap(ring.rotation, 0.0f) < 0.01f) return true;
    // A single cut has nothing opposite it, so half a turn never solves such a ring.
    if (CircleGap(ring.rotation, 180.0f) >= 0.01f || ring.solvedCuts.size() < 2) return false;
    std::vector<float> turned;
    for (float cut : ring.solvedCuts)
        turned.push_back(cut + 180.0f);
    // Cuts at 0 and 180 become 180 and 360 and match; cuts at 0 and 90 become 180 and 270 and do
    // not.
    return SameAngles(turned, ring.solvedCuts);
}

} // namespace

TEST(LevelJson, TheShippedPackagesAreSolvedByTheirHintsWithTheirCutsFacingTheConnections)
{
    engine::LogCapture capture;
    const std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    ASSERT_GE(lists.size(), 1u) << capture.Dump();
    // Shipped data has to load without even a warning, which rules out an empty entry or a start
    // number that does not follow.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Dump();
    const float fSection = 360.0f / static_cast<float>(GameConfig().m_nNoOfRingSections);
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (std::size_t p = 0; p < lists[l].m_packages.size(); ++p) {
            const LevelObjectContainer& package = lists[l].m_packages[p];
            ASSERT_GE(package.m_levelObjects.size(), 3u);
            EXPECT_TRUE(package.m_levelObjects[0]->m_bHasHintsEnabled || p > 0) << "the first level guides";
            for (std::size_t k = 0; k < package.m_levelObjects.size(); ++k) {
                const std::string where = "list " + std::to_string(l) + " package " + std::to_string(p) +
                                          " level " + std::to_string(k + 1);
                ASSERT_TRUE(package.m_levelObjects[k]) << where;
                const LevelObject& level = *package.m_levelObjects[k];
                EXPECT_FALSE(level.m_connections.empty()) << where;

                // Where each formation's cuts must face: along its connections, as the board lays them out.
                std::map<int, std::vector<float>> facing;
                for (const ConnectionElement& connection : level.m_connections) {
                    const engine::Vec2 p =
                        level.m_tiles[static_cast<std::size_t>(connection.m_startID)].m_centerPosition;
                    const engine::Vec2 q =
                        level.m_tiles[static_cast<std::size_t>(connection.m_endID)].m_centerPosition;
                    // With v as the vector's angle, the two lines below come to -v and -v - 180,
                    // so the two ends of a connection face each other. For v = 90 they are -90 and
                    // -270.
                    const float angle = 90.0f - VelquorUtils::GetVectorAngle(q - p);
                    facing[connection.m_startID].push_back(angle - 90.0f);
                    facing[connection.m_endID].push_back(angle - 270.0f);
                }

                std::vector<PlayedRing> rings;
                // Empty slots get no ring, so a slot number is no index into rings; this maps
                // formation and slot to the position there.
                std::map<std::pair<int, int>, std::size_t> bySlot;
                for (std::size_t g = 0; g < level.m_tiles.size(); ++g)
                    for (std::size_t s = 0; s < 4; ++s) {
                        const SerializedTile& tile = level.m_tiles[g].m_tileArray[s];
                        if (!tile.m_bExists) continue;
                        PlayedRing ring{static_cast<int>(g), tile.m_type, tile.m_fRotation, {}};
                        // Stored cuts belong to the start rotation and are shifted by the fill
                        // offset. Adding the offset and taking the rotation off makes them
                        // relative to the ring: a stored -9.000002 on a ring at 90 gives -90.
                        for (float stored : tile.m_cuts)
                            ring.solvedCuts.push_back(stored + GameConfig::s_fCutRotateRatio -
                                                      tile.m_fRotation);
                        EXPECT_TRUE(CoversAngles(ring.solvedCuts, facing[ring.formation]))
                            << where << " formation " << g << " slot " << s;
                        // The start has to be a whole number of sections, which with 8 sections is
                        // a multiple of 45.
                        EXPECT_LT(CircleGap(std::fmod(tile.m_fRotation, fSection), 0.0f), 0.01f)
                            << where << ": start off the grid";
                        // Taken before push_back, when the size is still the index the new ring
                        // will get.
                        bySlot[{static_cast<int>(g), static_cast<int>(s)}] = rings.size();
                        rings.push_back(ring);
                    }
                // Also refuses a level without rings, since all_of is true for an empty list.
                ASSERT_FALSE(std::all_of(rings.begin(), rings.end(), Solved)) << where << " loads solved";

                for (std::size_t h = 0; h < level.m_hints.size(); ++h) {
                    const SerializedMove& move = level.m_hints[h];
                    // A reference and not a copy, because Play finds the dragged ring by its
                    // address. The vector no longer grows, so the reference stays valid. A hint on
                    // a slot without a ring makes at throw.
                    PlayedRing& ring = rings[bySlot.at({move.m_nFormationIdx, move.m_nRingIdx})];
                    // Earlier moves can turn this ring as well, so the check can catch hints that
                    // are stored out of order.
                    EXPECT_LT(CircleGap(ring.rotation, move.m_fStartRotation), 0.01f)
                        << where << " hint " << h << " starts elsewhere";
                    // Counterclockwise is positive. A clockwise move from 22.5 to 337.5 has the
                    // difference -315, which is 45 within one turn, so delta becomes -45.
                    const float delta =
                        move.m_bCounterClockwise
                            ? VelquorUtils::Trim(move.m_fEndRotation - move.m_fStartRotation)
                            : -VelquorUtils::Trim(move.m_fStartRotation - move.m_fEndRotation);
                    EXPECT_NE(delta, 0.0f) << where << " hint " << h;
                    EXPECT_LE(std::fabs(delta), 180.0f)
                        << where << " hint " << h << " sweeps more than half a turn";
                    // The 0.5 matters only when the dragged ring is of type 4.
                    Play(rings, ring, delta, 0.5f);
                    // Under types 0 to 6 the dragged ring turns by the full delta, so it has to
                    // arrive at the stored end.
                    EXPECT_LT(CircleGap(ring.rotation, move.m_fEndRotation), 0.01f)
                        << where << " hint " << h << " ends elsewhere";
                }
                // A level without hints fails here too: nothing has turned, and the check above
                // found at least one ring unsolved.
                for (const PlayedRing& ring : rings)
                    EXPECT_TRUE(Solved(ring)) << where << ": a ring of formation " << ring.formation
                                              << " ends at " << ring.rotation;
            }
        }
}
