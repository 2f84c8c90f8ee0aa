#pragma once

// The fixed names and keys of the player save, read from data/config/save_config.json: where the two
// records are kept in the settings store, the name of the saved game on the games service, the
// scrambler's key table and the leaderboard identifiers. They must stay the same across versions,
// since they are how stored progress is found and read again.
//
// A missing or damaged file, or a bad entry in it, is logged as an error and the built-in values
// (the ones the shipped file holds) stand in, so stored progress stays readable.

#include <string>
#include <string_view>
#include <vector>

class SaveConfig {
public:
    // Where the file lives, relative to the data folder.
    static constexpr std::string_view c_strPath = "config/save_config.json";
    // Bounds of one scrambler key (a code point shift); small positive numbers.
    static constexpr int c_nMinKey = 1;
    static constexpr int c_nMaxKey = 4096;

    // Key of the local (device-only) record in the settings store; 30 printable ASCII characters.
    std::string m_strLocalSaveKey = "orbitra/player-save/record/L/2";
    // Key of the device copy of the cloud record; differs from the local key in one character.
    std::string m_strCloudSaveKey = "orbitra/player-save/record/C/2";
    // Name of the saved game on the games service; 20 lower-case ASCII letters.
    std::string m_strSavedGameName = "orbitrasavedprogress";
    // The scrambler's key table: the character at position i is shifted by m_scramblerKeys[i mod n].
    std::vector<int> m_scramblerKeys = {7, 3, 12, 5, 9, 1, 14, 6, 11, 2, 8, 13, 4, 10, 15, 3};
    // Leaderboard identifiers of the games service (18 characters on Android, 17 on iOS).
    std::string m_strLeaderboardIdAndroid = "CgkIorbitraEAIQAQ1";
    std::string m_strLeaderboardIdIos = "orbitra.levels.v1";

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_strLocalSaveKey", m_strLocalSaveKey);
        f("m_strCloudSaveKey", m_strCloudSaveKey);
        f("m_strSavedGameName", m_strSavedGameName);
        f("m_scramblerKeys", m_scramblerKeys);
        f("m_strLeaderboardIdAndroid", m_strLeaderboardIdAndroid);
        f("m_strLeaderboardIdIos", m_strLeaderboardIdIos);
    }

    // Reads the file through engine::Resources; never fails (see the top of this file).
    static SaveConfig Load(std::string_view relativePath = c_strPath);
    // Parses the text of such a file; `source` names it in log lines.
    static SaveConfig FromText(std::string_view text, std::string_view source);

    // Hands the key table to StringEncrypt and the leaderboard ids to SocialServicesConfig, in the
    // current world (the game calls it at start-up from inside its own).
    void Apply() const;
};
