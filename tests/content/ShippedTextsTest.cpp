// The shipped text tables and the small configuration assets keep the promises the game makes
// about them: every language file reads as the game reads it (lines of key, comma, value; quotes
// dropped; comma-less lines ignored), every language has exactly the English key set with no
// empty value, every key named by a configuration asset or by the game itself is there, the
// background and notification assets parse, and each hint-reward level of each shipped package
// list has its reward puzzle, in reward order, whose answer follows the rule the puzzle window
// explains to the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/LevelJson.h"
#include "engine/Resources.h"

namespace {

// Ordered, so the assets' member order can be checked.
using Json = nlohmann::ordered_json;

// The languages the consent screen offers; the game ships a text table for each.
const std::vector<std::string> c_languages = {"en", "pt_BR", "zh", "nl", "fi", "fr", "de", "id", "it", "ja",
                                              "ko", "pt_PT", "es", "ru", "tr", "vi", "ar", "hi", "th"};

// Keys the game's code asks for by name (the rest come from the configuration assets).
const std::vector<std::string> c_codeKeys = {"QUIT_MESSAGE", "END_GAME", "ERROR_MSG", "TITLE_OPPORTUNITY",
                                             "CONGRATULATIONS"};

// Answer-button label per cut position (up, right, down, left): the puzzle's rule is "press the
// direction each figure's gap faces, figure by figure".
const std::vector<std::string> c_directionKeys = {"PUZZLE_BTN_UP", "PUZZLE_BTN_RIGHT", "PUZZLE_BTN_DOWN",
                                                  "PUZZLE_BTN_LEFT"};

constexpr int c_nRingTypeTotal = 7; // also "no ring" in a figure slot
constexpr int c_nCutPositions = 4;

struct TextTable {
    std::map<std::string, std::string> entries;
    std::vector<std::string> duplicates; // keys written twice (the later line would win)
};

// The game's reading of a text file, kept to what the format allows: cut at line feeds, cut each
// line at its first comma, drop every double quote from both halves, skip comma-less lines.
TextTable ParseTextTable(const std::string& text)
{
    TextTable table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line, '\n')) {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        std::string key = line.substr(0, comma);
        std::string value = line.substr(comma + 1);
        std::erase(key, '"');
        std::erase(value, '"');
        if (table.entries.count(key) != 0) table.duplicates.push_back(key);
        table.entries[key] = value;
    }
    return table;
}

std::string LanguagePath(const std::string& code)
{
    return "localization/" + code + ".txt";
}

std::optional<Json> ReadJson(const std::string& relativePath)
{
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    if (!text) return std::nullopt;
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::vector<std::string> MemberNames(const Json& object)
{
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it)
        names.push_back(it.key());
    return names;
}

// Single braces would make the lookup's composite formatting fail (or expect arguments nobody
// passes); a literal brace is written doubled.
bool HasOnlyDoubledBraces(const std::string& value)
{
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '{' && value[i] != '}') continue;
        if (i + 1 < value.size() && value[i + 1] == value[i]) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

class ShippedTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const std::string& code : c_languages) {
            const std::optional<std::string> text = engine::Resources::ReadText(LanguagePath(code));
            if (text) s_tables[code] = ParseTextTable(*text);
        }
    }
    static void TearDownTestSuite() { s_tables.clear(); }

    static const TextTable& English() { return s_tables.at("en"); }

    // Every puzzle record must be well formed and answerable by the stated rule; returns its
    // button keys so the caller can check them against the text table.
    static void CheckPuzzle(const Json& puzzle, const std::string& where, std::set<std::string>& buttonKeys)
    {
        ASSERT_TRUE(puzzle.is_object()) << where;
        ASSERT_TRUE(puzzle.contains("m_name") && puzzle["m_name"].is_string()) << where;
        const Json& elements = puzzle.value("m_puzzleElements", Json());
        const Json& order = puzzle.value("m_solutionOrder", Json());
        const Json& buttons = puzzle.value("m_variantButtons", Json());
        ASSERT_TRUE(elements.is_array() && elements.size() == 3) << where << ": three figures";
        ASSERT_TRUE(order.is_array() && order.size() == elements.size()) << where << ": one press per figure";
        ASSERT_TRUE(buttons.is_array() && buttons.size() == 4) << where << ": four answer buttons";

        std::set<std::string> labels;
        for (const Json& button : buttons) {
            ASSERT_TRUE(button.contains("m_buttonText") && button["m_buttonText"].is_string()) << where;
            ASSERT_TRUE(button.contains("m_buttonColor") && button["m_buttonColor"].is_object()) << where;
            for (const char* channel : {"r", "g", "b", "a"}) {
                const float v = button["m_buttonColor"].value(channel, -1.0f);
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << where << ": colour channel " << channel;
            }
            labels.insert(button["m_buttonText"].get<std::string>());
            buttonKeys.insert(button["m_buttonText"].get<std::string>());
        }
        EXPECT_EQ(labels.size(), buttons.size()) << where << ": two buttons with one label";

        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Json& rings = elements[i].value("m_rings", Json());
            const Json& cuts = elements[i].value("m_cutPositions", Json());
            ASSERT_TRUE(rings.is_array() && rings.size() == 3) << where << ": figure " << i;
            bool anyRing = false;
            for (const Json& ring : rings) {
                ASSERT_TRUE(ring.is_number_integer()) << where << ": figure " << i;
                const int type = ring.get<int>();
                EXPECT_TRUE(type >= 0 && type <= c_nRingTypeTotal) << where << ": figure " << i;
                anyRing = anyRing || type < c_nRingTypeTotal;
            }
            EXPECT_TRUE(anyRing) << where << ": figure " << i << " shows no ring";
            // One gap per figure: the rule reads its direction.
            ASSERT_TRUE(cuts.is_array() && cuts.size() == 1) << where << ": figure " << i;
            const int cut = cuts[0].get<int>();
            ASSERT_TRUE(cut >= 0 && cut < c_nCutPositions) << where << ": figure " << i;

            const int press = order[i].get<int>();
            ASSERT_TRUE(press >= 0 && press < static_cast<int>(buttons.size())) << where << ": press " << i;
            EXPECT_EQ(buttons[press]["m_buttonText"].get<std::string>(), c_directionKeys[cut])
                << where << ": press " << i << " does not follow figure " << i + 1 << "'s gap";
        }
    }

    static inline std::map<std::string, TextTable> s_tables;
};

TEST(ShippedTextsParser, ReadsTheFormatAsTheGameDoes)
{
    struct Case {
        const char* line;
        const char* key; // nullptr: not an entry
        const char* value;
    };
    const Case cases[] = {
        {"KEY,plain", "KEY", "plain"},
        {"KEY,\"one, two\"", "KEY", "one, two"}, // quoted value keeps its comma, loses its quotes
        {"\"KEY\",a,b,c", "KEY", "a,b,c"},       // further commas belong to the value
        {"KEY,", "KEY", ""},                     // an empty value is still an entry
        {"# a comment line", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const TextTable table = ParseTextTable(c.line);
        if (c.key == nullptr) {
            EXPECT_TRUE(table.entries.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(table.entries.size(), 1u) << c.line;
        EXPECT_EQ(table.entries.begin()->first, c.key) << c.line;
        EXPECT_EQ(table.entries.begin()->second, c.value) << c.line;
    }
    const TextTable twice = ParseTextTable("A,1\nA,2\n");
    EXPECT_EQ(twice.entries.at("A"), "2");
    EXPECT_EQ(twice.duplicates.size(), 1u);
}

TEST_F(ShippedTexts, EveryLanguageFileExistsAndHasEntries)
{
    for (const std::string& code : c_languages) {
        ASSERT_EQ(s_tables.count(code), 1u) << LanguagePath(code) << " is missing or unreadable";
        EXPECT_FALSE(s_tables.at(code).entries.empty()) << code;
        EXPECT_TRUE(s_tables.at(code).duplicates.empty())
            << code << ": key written twice: " << s_tables.at(code).duplicates.front();
    }
    // No stray table for a language the game does not offer.
    const std::vector<std::string> files = engine::Resources::List("localization", ".txt");
    EXPECT_EQ(files.size(), c_languages.size());
}

TEST_F(ShippedTexts, EveryLanguageHasExactlyTheEnglishKeysWithUsableValues)
{
    ASSERT_EQ(s_tables.count("en"), 1u);
    for (const auto& [code, table] : s_tables) {
        for (const auto& [key, value] : English().entries)
            EXPECT_EQ(table.entries.count(key), 1u) << code << " lacks " << key;
        for (const auto& [key, value] : table.entries) {
            EXPECT_EQ(English().entries.count(key), 1u) << code << " has extra key " << key;
            EXPECT_FALSE(value.empty()) << code << ": " << key << " is empty";
            EXPECT_EQ(value.find('\r'), std::string::npos)
                << code << ": " << key << " ends in a carriage return";
            EXPECT_TRUE(HasOnlyDoubledBraces(value)) << code << ": " << key << " has a single brace";
            EXPECT_EQ(key.find(' '), std::string::npos) << code << ": key with a blank: '" << key << "'";
            // Only the right-to-left path turns backslash-n into a line break.
            if (code != "ar") {
                EXPECT_EQ(value.find("\\n"), std::string::npos)
                    << code << ": " << key << " shows a literal \\n";
            }
        }
    }
}

TEST_F(ShippedTexts, KeysTheGameAsksForAreInTheTable)
{
    ASSERT_EQ(s_tables.count("en"), 1u);
    std::set<std::string> wanted(c_codeKeys.begin(), c_codeKeys.end());

    const std::optional<Json> ringConfig = ReadJson("config/ring_config.json");
    ASSERT_TRUE(ringConfig.has_value());
    const Json& ids = (*ringConfig)["m_functionalityIDs"];
    ASSERT_TRUE(ids.is_array());
    EXPECT_EQ(ids.size(), 7u) << "one description per ring type";
    for (const Json& id : ids)
        wanted.insert(id.get<std::string>());

    const std::optional<Json> notifications = ReadJson("config/notification_config.json");
    ASSERT_TRUE(notifications.has_value());
    for (const Json& day : (*notifications)["m_notificationDays"]) {
        wanted.insert(day["m_notificationDescrTxt"].get<std::string>());
        wanted.insert(day["m_notificationTitleTxt"].get<std::string>());
    }

    for (const std::string& key : wanted)
        EXPECT_EQ(English().entries.count(key), 1u) << key << " is used but not in the text table";
}

TEST_F(ShippedTexts, ConfigurationAssetsParseWithTheirFieldsInOrder)
{
    const std::optional<Json> environment = ReadJson("config/environment_config.json");
    ASSERT_TRUE(environment.has_value()) << "config/environment_config.json";
    const Json& env = *environment;
    EXPECT_EQ(MemberNames(env),
              (std::vector<std::string>{"m_backgrounds", "m_bkgObjectsPresets", "m_shootingStarPreset",
                                        "m_ufoPreset", "m_meteoritePreset", "m_bkgOrder"}));
    const std::size_t backgrounds = env["m_backgrounds"].size();
    EXPECT_GE(backgrounds, 1u);
    EXPECT_GE(env["m_bkgObjectsPresets"].size(), 1u);
    EXPECT_GE(env["m_shootingStarPreset"].size(), 1u);
    EXPECT_GE(env["m_ufoPreset"].size(), 2u) << "two corners of the start area";
    EXPECT_GE(env["m_meteoritePreset"].size(), 2u) << "two corners of the start area";
    for (const Json& index : env["m_bkgOrder"])
        EXPECT_LT(index.get<std::size_t>(), backgrounds) << "background order names a missing background";

    const std::optional<Json> notifications = ReadJson("config/notification_config.json");
    ASSERT_TRUE(notifications.has_value()) << "config/notification_config.json";
    const Json& cfg = *notifications;
    const std::vector<std::string> order = {"m_bNotificationsEnabled",
                                            "m_notificationDays",
                                            "m_bDynamicSchedule",
                                            "m_bSound",
                                            "m_bHourMin",
                                            "m_bHourMax",
                                            "m_notificationPuzzle"};
    EXPECT_EQ(MemberNames(cfg), order);
    const int hourMin = cfg.value("m_bHourMin", -1);
    const int hourMax = cfg.value("m_bHourMax", -1);
    EXPECT_TRUE(hourMin >= 0 && hourMin < hourMax && hourMax <= 23) << hourMin << ".." << hourMax;
    std::set<int> ids;
    int lastDays = 0;
    for (const Json& day : cfg["m_notificationDays"]) {
        const int id = day["m_nID"].get<int>();
        const int days = day["m_nDays"].get<int>();
        EXPECT_TRUE(id >= 0 && id <= 255 && days >= 0 && days <= 255) << "ids and days are bytes";
        EXPECT_TRUE(ids.insert(id).second) << "notification id " << id << " twice";
        EXPECT_GT(days, lastDays) << "the schedule's days must rise";
        lastDays = days;
    }
    EXPECT_EQ(ids.count(1), 1u) << "notification 1 opens the reward puzzle";
    std::set<std::string> buttonKeys;
    CheckPuzzle(cfg["m_notificationPuzzle"], "notification puzzle", buttonKeys);
    for (const std::string& key : buttonKeys)
        EXPECT_EQ(English().entries.count(key), 1u) << key;
}

TEST_F(ShippedTexts, EveryHintRewardLevelHasItsPuzzleInRewardOrder)
{
    const std::optional<std::string> indexText =
        engine::Resources::ReadText(LevelJson::c_strPackageListsPath);
    ASSERT_TRUE(indexText.has_value());
    std::vector<std::string> listPaths;
    std::string error;
    ASSERT_TRUE(
        LevelJson::ReadPackageListIndex(*indexText, LevelJson::c_strPackageListsPath, listPaths, error))
        << error;
    const std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    ASSERT_EQ(lists.size(), listPaths.size());

    std::set<std::string> names;
    std::set<std::string> buttonKeys;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        // packages/<name>.json has its puzzles in puzzles/<name>.json.
        const std::string stem = std::filesystem::path(listPaths[l]).stem().string();
        const std::string puzzlePath = "puzzles/" + stem + ".json";
        const std::optional<Json> file = ReadJson(puzzlePath);
        ASSERT_TRUE(file.has_value()) << puzzlePath;
        EXPECT_EQ(file->value("m_packageList", std::string()), listPaths[l]) << puzzlePath;
        const Json& puzzles = (*file)["m_hintPuzzles"];
        ASSERT_TRUE(puzzles.is_array()) << puzzlePath;

        std::vector<std::string> packagePaths;
        const std::optional<std::string> listText = engine::Resources::ReadText(listPaths[l]);
        ASSERT_TRUE(listText.has_value());
        ASSERT_TRUE(LevelJson::ReadPackageList(*listText, listPaths[l], packagePaths, error)) << error;
        ASSERT_EQ(packagePaths.size(), lists[l].m_packages.size());

        // Reward k of the list, counted over its packages in order, gets puzzle k.
        std::size_t k = 0;
        for (std::size_t p = 0; p < lists[l].m_packages.size(); ++p) {
            const LevelObjectContainer& package = lists[l].m_packages[p];
            for (std::size_t i = 0; i < package.m_levelObjects.size(); ++i) {
                if (!package.m_levelObjects[i] || !package.m_levelObjects[i]->m_bHasHintReward) continue;
                const int levelNo = static_cast<int>(i) + package.m_nStartLevelNo;
                ASSERT_LT(k, puzzles.size()) << puzzlePath << ": no puzzle for level " << levelNo;
                const Json& puzzle = puzzles[k];
                const std::string where = puzzlePath + " puzzle " + std::to_string(k);
                EXPECT_EQ(puzzle.value("m_levelNo", -1), levelNo) << where;
                EXPECT_EQ(puzzle.value("m_package", std::string()), packagePaths[p]) << where;
                CheckPuzzle(puzzle, where, buttonKeys);
                if (puzzle.contains("m_name")) {
                    EXPECT_TRUE(names.insert(puzzle["m_name"].get<std::string>()).second)
                        << where << ": analytics tells puzzles apart by name";
                }
                ++k;
            }
        }
        EXPECT_EQ(k, puzzles.size()) << puzzlePath << ": puzzles beyond the list's reward levels";
    }
    for (const std::string& key : buttonKeys)
        EXPECT_EQ(English().entries.count(key), 1u) << key;
}

} // namespace
