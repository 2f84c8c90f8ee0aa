/*
 * Checks the sign-in state before passing a request on, and turns the service's answers into
 * multicasts. A leaderboard request made while signed out goes round a loop: ShowLeaderboardUI()
 * sets m_bReportScoreAfterAuth and calls Authenticate(), the answer reaches OnAuthenticate(), and
 * success leads back to ShowLeaderboardUI(). Callbacks given to the service carry a weak copy of
 * m_lifeToken beside the raw pointer and do nothing once the object is gone.
 */
#include "save/SocialServices.h"

#include <exception>

#include "engine/Log.h"
#include "platform/IGamesService.h"

namespace {
const char* Flag(bool value)
{
    return value ? "True" : "False";
}
} // namespace

SocialServices::SocialServices(IGamesService* gamesService) : m_gamesService(gamesService)
{
    engine::Log::Info("Social Services constructed");
    if (!m_gamesService) {
        engine::Log::Error(
            "Social Services: no games service on this platform; sign-in and leaderboards are off");
        return;
    }
    IGamesService::ClientConfiguration configuration;
    configuration.m_bEnableSavedGames = true;
    m_gamesService->InitializeInstance(configuration);
    m_gamesService->Activate();
}

SocialServices::~SocialServices() = default;

bool SocialServices::IsAuthenticated() const
{
    return m_gamesService && m_gamesService->IsAuthenticated();
}

void SocialServices::Authenticate()
{
    engine::Log::Info(std::string("Social Services, authenticated: ") + Flag(IsAuthenticated()));
    if (IsAuthenticated()) return;
    // A null service reads as signed out, so it gets this far; listeners then hear the failure
    // inside this call.
    if (!m_gamesService) {
        m_bReportScoreAfterAuth = false;
        m_onAuthenticateError.Invoke();
        return;
    }
    // Set before the call, so that an answer arriving during it, which clears the flag in
    // OnAuthenticate(), is not overwritten afterwards.
    m_bAuthenticating = true;
    try {
        // A shared copy here would keep the token alive, and the check would still pass after
        // destruction.
        std::weak_ptr<char> alive = m_lifeToken;
        m_gamesService->Authenticate([this, alive](bool success) {
            if (alive.lock()) OnAuthenticate(success);
        });
    } catch (const std::exception& e) {
        m_bAuthenticating = false;
        m_bReportScoreAfterAuth = false; // a sign-in that cannot start has failed
        engine::Log::Error(std::string("Social Services, sign-in could not start: ") + e.what());
        m_onAuthenticateError.Invoke();
    }
}

void SocialServices::OnAuthenticate(bool success)
{
    engine::Log::Info(std::string("Social Services OnAuthenticate(") + Flag(success) + ")");
    m_bAuthenticating = false;
    if (success) {
        m_onAuthenticateSuccess.Invoke();
        if (m_bReportScoreAfterAuth) {
            m_bReportScoreAfterAuth = false; // cleared first, so the screen opens once
            ShowLeaderboardUI();
        }
    } else {
        m_onAuthenticateError.Invoke();
    }
    // After a failure this drops the waiting leaderboard request, so a later plain sign-in does
    // not open the screen.
    m_bReportScoreAfterAuth = false;
}

void SocialServices::SignOut()
{
    engine::Log::Info("Social Services SignOut()");
    if (!m_gamesService || !IsAuthenticated()) return;
    m_gamesService->SignOut();
    m_onSignOut.Invoke();
}

void SocialServices::ReportScore(std::int64_t score, const std::string& leaderboardID)
{
    engine::Log::Info(std::string("Social Services ReportScore(), authenticated: ") +
                      Flag(IsAuthenticated()));
    // Rules out a null service as well, so m_gamesService needs no check of its own below.
    if (!IsAuthenticated()) return;
    std::weak_ptr<char> alive = m_lifeToken;
    m_gamesService->ReportScore(score, leaderboardID, [this, alive](bool success) {
        if (alive.lock()) OnReportScore(success);
    });
}

void SocialServices::OnReportScore(bool success)
{
    engine::Log::Info(std::string("Social Services OnReportScore(") + Flag(success) + ")");
    if (success) m_onReportScoreSuccess.Invoke();
}

void SocialServices::ShowLeaderboardUI()
{
    engine::Log::Info(std::string("Social Services ShowLeaderboardUI(), authenticated: ") +
                      Flag(IsAuthenticated()));
    if (IsAuthenticated()) {
        m_gamesService->ShowLeaderboardUI();
        return;
    }
    // Set before Authenticate(), which clears it again when sign-in cannot start.
    m_bReportScoreAfterAuth = true;
    Authenticate();
}
