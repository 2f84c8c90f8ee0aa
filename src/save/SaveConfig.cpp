/*
 * Reads the save's names and keys from text, repairs single bad entries and publishes the result.
 * Load fetches the text and FromText parses it; unreadable text or a failed parse yields the
 * built-in set, while ReplaceUnusable swaps out the unusable entries of a parsed one. Nothing
 * takes effect until Apply, which writes to state shared by the whole program, so it has to run
 * before stored records are decoded.
 */
#include "save/SaveConfig.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "save/SocialServicesConfig.h"
#include "save/StringEncrypt.h"

namespace {

// Puts the built-in value back for every entry that cannot serve, with an error line each.
void ReplaceUnusable(SaveConfig& config, std::string_view source)
{
    const SaveConfig builtIn;
    auto fallBack = [&](std::string& value, const std::string& builtInValue, const char* name) {
        if (!value.empty()) return;
        engine::Log::Error("[Config] {}: {} is empty; using \"{}\"", source, name, builtInValue);
        value = builtInValue;
    };
    fallBack(config.m_strLocalSaveKey, builtIn.m_strLocalSaveKey, "m_strLocalSaveKey");
    fallBack(config.m_strCloudSaveKey, builtIn.m_strCloudSaveKey, "m_strCloudSaveKey");
    fallBack(config.m_strSavedGameName, builtIn.m_strSavedGameName, "m_strSavedGameName");
    fallBack(config.m_strLeaderboardIdAndroid, builtIn.m_strLeaderboardIdAndroid,
             "m_strLeaderboardIdAndroid");
    fallBack(config.m_strLeaderboardIdIos, builtIn.m_strLeaderboardIdIos, "m_strLeaderboardIdIos");

    // Runs after the empty entries are filled, because a filled-in key can equal the one the file
    // gave for the other record. With one shared key, each record would overwrite the other in the
    // store.
    if (config.m_strLocalSaveKey == config.m_strCloudSaveKey) {
        engine::Log::Error(
            "[Config] {}: m_strLocalSaveKey and m_strCloudSaveKey are the same; using the built-in keys",
            source);
        config.m_strLocalSaveKey = builtIn.m_strLocalSaveKey;
        config.m_strCloudSaveKey = builtIn.m_strCloudSaveKey;
    }

    // One bad number rejects the whole table: {7, 0, 12} falls back entirely, since the minimum is
    // 1.
    bool bKeysUsable = !config.m_scramblerKeys.empty();
    for (int key : config.m_scramblerKeys)
        if (key < SaveConfig::c_nMinKey || key > SaveConfig::c_nMaxKey) bKeysUsable = false;
    if (!bKeysUsable) {
        engine::Log::Error(
            "[Config] {}: m_scramblerKeys must be a non-empty list of numbers from {} to {}; using the "
            "built-in table",
            source, SaveConfig::c_nMinKey, SaveConfig::c_nMaxKey);
        config.m_scramblerKeys = builtIn.m_scramblerKeys;
    }
}

} // namespace

SaveConfig SaveConfig::Load(std::string_view relativePath)
{
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    if (!text) {
        engine::Log::Error("[Config] {}: cannot be read; the save uses its built-in names and keys",
                           relativePath);
        return SaveConfig{};
    }
    return FromText(*text, relativePath);
}

SaveConfig SaveConfig::FromText(std::string_view text, std::string_view source)
{
    SaveConfig config;
    if (const engine::JsonReadResult result = engine::FromJsonText(text, config); !result) {
        engine::Log::Error("[Config] {}: {}; the save uses its built-in names and keys", source,
                           result.error);
        // Returns a fresh object so that nothing a failed parse may have written into config gets
        // through.
        return SaveConfig{};
    }
    ReplaceUnusable(config, source);
    return config;
}

void SaveConfig::Apply() const
{
    StringEncrypt::SetKeyTable(m_scramblerKeys);
    SocialServicesConfig::LEADERBOARD_ID_ANDROID = m_strLeaderboardIdAndroid;
    SocialServicesConfig::LEADERBOARD_ID_IOS = m_strLeaderboardIdIos;
}
