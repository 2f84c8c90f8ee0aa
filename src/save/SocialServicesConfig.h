#pragma once

// The leaderboard identifiers of the games service on each platform. They start with the built-in
// values and are replaced by those of the save configuration file (SaveConfig::Apply at start-up).

#include <string>

#include "save/SaveConfig.h"

class SocialServicesConfig {
public:
    static inline std::string LEADERBOARD_ID_ANDROID = SaveConfig{}.m_strLeaderboardIdAndroid;
    static inline std::string LEADERBOARD_ID_IOS = SaveConfig{}.m_strLeaderboardIdIos;

    // The identifier the game reports to: the Android one.
    static const std::string& GetLeaderboardID() { return LEADERBOARD_ID_ANDROID; }
};
