#pragma once

// The leaderboard identifiers of the games service on each platform. They start with the built-in
// values and are replaced by those of the save configuration file (SaveConfig::Apply at start-up).
// Each world has its own (read and set in the current world), so a game that applies another
// configuration leaves every other game in the process as it was.

#include <string>

#include "engine/WorldLocal.h"
#include "save/SaveConfig.h"

class SocialServicesConfig {
public:
    static inline engine::WorldLocal<std::string> LEADERBOARD_ID_ANDROID{
        SaveConfig{}.m_strLeaderboardIdAndroid};
    static inline engine::WorldLocal<std::string> LEADERBOARD_ID_IOS{SaveConfig{}.m_strLeaderboardIdIos};

    // The identifier the game reports to: the Android one.
    static const std::string& GetLeaderboardID() { return LEADERBOARD_ID_ANDROID; }
};
