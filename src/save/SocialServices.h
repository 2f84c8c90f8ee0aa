#pragma once

// The game's thin layer over the platform games service: it configures and activates the service at
// start (saved games enabled, which the cloud save needs), signs the player in and out, reports the
// score to the leaderboard and opens the leaderboard screen, signing in first when needed. Listeners
// hear of sign-in success and failure, sign-out and score reports through four multicast fields.
//
// One per game, created by the start-up code and kept for the whole run. Signed-in state lives in the
// games service; this object keeps only m_bReportScoreAfterAuth and whether a sign-in is under way.
// Main thread only; the games service delivers its callbacks there.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Callback.h"

class IGamesService;

class SocialServices {
public:
    // `gamesService` (Platform::m_gamesService) is not owned and must outlive this object; it may be
    // null (no games service on this platform): every call then only logs.
    explicit SocialServices(IGamesService* gamesService);
    ~SocialServices();
    SocialServices(const SocialServices&) = delete;
    SocialServices& operator=(const SocialServices&) = delete;

    bool m_bReportScoreAfterAuth = false; // open the leaderboard as soon as sign-in succeeds
    std::string m_strLeaderboardID;       // not used by the game
    engine::Multicast<> m_onAuthenticateSuccess;
    engine::Multicast<> m_onSignOut;
    engine::Multicast<> m_onReportScoreSuccess;
    engine::Multicast<> m_onAuthenticateError;

    // Signs in unless already signed in.
    void Authenticate();
    // Signs out when signed in (and then raises m_onSignOut); otherwise nothing.
    void SignOut();
    // Reports the score when signed in; otherwise the score is dropped (the next win reports the
    // total again).
    void ReportScore(std::int64_t score, const std::string& leaderboardID);
    // Shows the leaderboard, signing in first when needed.
    void ShowLeaderboardUI();

    // "authenticated": the platform's local player is signed in.
    bool IsAuthenticated() const;
    // A sign-in has been started and has not completed yet.
    bool IsAuthenticating() const { return m_bAuthenticating; }
    IGamesService* GetGamesService() const { return m_gamesService; }

private:
    void OnAuthenticate(bool success);
    void OnReportScore(bool success);

    IGamesService* m_gamesService = nullptr;
    bool m_bAuthenticating = false;
    // Callbacks the games service still holds check it, so none reaches a destroyed object.
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>();
};
