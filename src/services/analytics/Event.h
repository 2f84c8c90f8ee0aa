#pragma once

// The names of every analytics event the game sends. Each event also carries the "date" and
// "version" stamps (EventParameter), first.

#include "platform/IAppAnalyticsSdk.h"

class Event {
public:
    static constexpr const char* APP_START = "appStart"; // start-up, once
    static constexpr const char* LEVEL_START =
        IAppAnalyticsSdk::EVENT_LEVEL_START;                                    // a level is loaded for play
    static constexpr const char* LEVEL_END = IAppAnalyticsSdk::EVENT_LEVEL_END; // a level is won
    static constexpr const char* GAMEPLAY_FINISHED =
        "gameplayFinished"; // a level is won, just before LEVEL_END
    static constexpr const char* HINTS_BUTTON_CLICKED = "hintsButtonClicked";
    static constexpr const char* REWARD_PUZZLE_SOLUTION = "rewardPuzzleSolution";
    static constexpr const char* REWARD_PUZZLE_NO = "rewardPuzzleNo";
    static constexpr const char* REWARD_PUZZLE_COMPLETED = "rewardPuzzleCompleted";
    static constexpr const char* LEADERBOARDS_CLICKED = "leaderboardsAnalyticsClicked";
    static constexpr const char* FACEBOOK_ICON_CLICKED = "facebookIconClicked";
    static constexpr const char* INSTAGRAM_ICON_CLICKED = "instagramIconClicked";
    static constexpr const char* DEEP_LINK_SOURCE_OPENED = "deepLinkSourceOpened";
    static constexpr const char* UA_SOURCE_SET = "uaSourceSet";
    static constexpr const char* NOTIFICATION_CLICKED = "notificationClicked";
    static constexpr const char* RATE_MESSAGE_SHOWN = "rateMessageShown";
    static constexpr const char* RATE_MESSAGE_GIVE5_CLICKED = "rateMessageGive5Clicked";
    static constexpr const char* RATE_MESSAGE_NEVER_CLICKED = "rateMessageNeverClicked";
    static constexpr const char* SHARE_CLICKED = "shareClicked";
};
