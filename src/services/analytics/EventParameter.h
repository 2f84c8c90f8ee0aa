#pragma once

// The names (and the fixed values) of the analytics events' parameters.

#include "platform/IAppAnalyticsSdk.h"

class EventParameter {
public:
    // The two stamps every event starts with.
    static constexpr const char* DATE = "date";       // UTC date, "dd/MM/yyyy"
    static constexpr const char* VERSION = "version"; // the game's version text

    static constexpr const char* LEVEL = IAppAnalyticsSdk::PARAMETER_LEVEL; // integer level number
    static constexpr const char* LEVEL_PLAYTIME = "levelPlaytime";    // float, seconds played on the level
    static constexpr const char* CURRENT_LEVEL_ID = "currentLevelID"; // integer level number
    static constexpr const char* PUZZLE_NAME = "puzzleName";          // text, the reward puzzle's object name
    static constexpr const char* FACEBOOK_OPEN_MODE = "facebookOpenMode"; // OPEN_MODE_APPLICATION or _BROWSER
    static constexpr const char* INSTAGRAM_OPEN_MODE =
        "instagramOpenMode";                                          // OPEN_MODE_APPLICATION or _BROWSER
    static constexpr const char* DEEP_LINK_ORIGIN = "deepLinkOrigin"; // text
    static constexpr const char* NOTIFICATION_ID = "notificationID";  // decimal text
    static constexpr const char* USER_HOUR = "userHour";              // decimal text, local hour 0..23

    static constexpr const char* OPEN_MODE_APPLICATION = "application"; // opened in the network's app
    static constexpr const char* OPEN_MODE_BROWSER = "browser";
};
