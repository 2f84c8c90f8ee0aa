/*
 * Drives SocialServices against a fake games service and checks sign-in, sign-out, the leaderboard
 * screen and score reports. Requests reach the fake at once, but their results wait there until
 * DispatchAll runs the callbacks, so a test can look at the state between request and answer.
 * Listeners write each raised event into one list, which shows both what was raised and in which
 * order.
 */
#include "save/SocialServices.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "support/fake/FakeGamesService.h"

namespace {

// Member order matters here: capture comes first so that it sees the lines logged while social is
// constructed, and games precedes social, which receives its raw pointer and is destroyed before
// it.
class SocialServicesTest : public testing::Test {
protected:
    engine::LogCapture capture;
    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();
    SocialServices social{games.get()};
    std::vector<std::string> events;

    void Listen()
    {
        // The text records how often the leaderboard had been shown when success was raised, so
        // "shown=0" proves that the listener ran before the screen opened.
        social.m_onAuthenticateSuccess.Add(
            [this] { events.push_back("success shown=" + std::to_string(games->m_nLeaderboardShown)); });
        social.m_onAuthenticateError.Add([this] { events.emplace_back("error"); });
        social.m_onSignOut.Add([this] { events.emplace_back("signed out"); });
        social.m_onReportScoreSuccess.Add([this] { events.emplace_back("score"); });
    }
};

TEST_F(SocialServicesTest, ConstructionConfiguresSavedGamesAndActivatesTheService)
{
    EXPECT_TRUE(games->m_configuration.m_bEnableSavedGames);
    EXPECT_TRUE(games->m_bActivated);
    EXPECT_EQ(games->Calls(), (std::vector<std::string>{"InitializeInstance savedGames=1", "Activate"}));
    EXPECT_TRUE(capture.Contains("Social Services constructed"));
}

TEST_F(SocialServicesTest, SignInCompletesThroughTheServicesCallback)
{
    Listen();
    social.Authenticate();
    EXPECT_TRUE(social.IsAuthenticating());
    EXPECT_TRUE(events.empty()) << "nothing is raised inside the request";
    games->DispatchAll();
    EXPECT_TRUE(social.IsAuthenticated());
    EXPECT_FALSE(social.IsAuthenticating());
    EXPECT_EQ(events, std::vector<std::string>{"success shown=0"});
    // This line is logged when the request is made, so it says False although the sign-in later
    // succeeds.
    EXPECT_TRUE(capture.Contains("Social Services, authenticated: False"));
    EXPECT_TRUE(capture.Contains("Social Services OnAuthenticate(True)"));
}

TEST_F(SocialServicesTest, AuthenticateWhileSignedInOnlyLogs)
{
    games->SetAuthenticated(true);
    Listen();
    social.Authenticate();
    // Dispatching gives a wrongly queued sign-in the chance to show itself before the checks
    // below.
    games->DispatchAll();
    EXPECT_EQ(games->CountCalls("Authenticate"), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(capture.Contains("Social Services, authenticated: True"));
}

TEST_F(SocialServicesTest, LeaderboardWhileSignedOutOpensOnceAfterTheSuccessListeners)
{
    Listen();
    social.ShowLeaderboardUI();
    // The flag marks a leaderboard waiting for sign-in; success, failure and a sign-in that can't
    // start each clear it.
    EXPECT_TRUE(social.m_bReportScoreAfterAuth);
    games->DispatchAll();
    EXPECT_EQ(events, std::vector<std::string>{"success shown=0"})
        << "success listeners run before the screen opens";
    EXPECT_EQ(games->m_nLeaderboardShown, 1);
    EXPECT_FALSE(social.m_bReportScoreAfterAuth);
    // Signing out first is necessary, because Authenticate does nothing but log while signed in.
    social.SignOut();
    social.Authenticate();
    games->DispatchAll();
    EXPECT_EQ(games->m_nLeaderboardShown, 1) << "a later sign-in does not open it again";
}

TEST_F(SocialServicesTest, LeaderboardAfterAFailedSignInIsNotOpenedByALaterOne)
{
    Listen();
    games->SetSignInResult(false);
    social.ShowLeaderboardUI();
    games->DispatchAll();
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    // Were the flag left set, the successful sign-in below would open a screen requested before
    // the failure.
    EXPECT_FALSE(social.m_bReportScoreAfterAuth);
    games->SetSignInResult(true);
    social.Authenticate();
    games->DispatchAll();
    EXPECT_EQ(games->m_nLeaderboardShown, 0);
    EXPECT_TRUE(capture.Contains("Social Services OnAuthenticate(False)"));
}

TEST_F(SocialServicesTest, ASignInThatCannotStartIsLoggedAndFails)
{
    Listen();
    games->ThrowOnNextSignIn("no activity");
    social.ShowLeaderboardUI();
    // The error arrives without DispatchAll: when starting the sign-in throws, the failure is
    // raised inside the call itself.
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_FALSE(social.IsAuthenticating());
    EXPECT_FALSE(social.m_bReportScoreAfterAuth);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no activity"));
}

TEST_F(SocialServicesTest, SignOutRaisesOnlyWhenSignedIn)
{
    Listen();
    social.SignOut();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(games->CountCalls("SignOut"), 0);
    games->SetAuthenticated(true);
    social.SignOut();
    EXPECT_EQ(events, std::vector<std::string>{"signed out"});
    EXPECT_FALSE(social.IsAuthenticated());
}

TEST_F(SocialServicesTest, ScoresAreReportedOnlyWhileSignedIn)
{
    Listen();
    social.ReportScore(12, "board");
    games->DispatchAll();
    EXPECT_EQ(games->CountCalls("ReportScore"), 0) << "dropped while signed out";
    games->SetAuthenticated(true);
    social.ReportScore(13, "board");
    games->DispatchAll();
    // Only 13 arrives, so the 12 reported while signed out was not kept for after the sign-in.
    EXPECT_EQ(games->m_reportedScores, (std::vector<std::pair<std::int64_t, std::string>>{{13, "board"}}));
    EXPECT_EQ(events, std::vector<std::string>{"score"});
    games->FailNextScoreReport();
    social.ReportScore(14, "board");
    games->DispatchAll();
    EXPECT_EQ(events, std::vector<std::string>{"score"}) << "a failed report is only logged";
    EXPECT_TRUE(capture.Contains("Social Services OnReportScore(False)"));
}

TEST_F(SocialServicesTest, CallbacksAfterTheObjectIsGoneAreDropped)
{
    // Held by pointer so that it can be destroyed between the request and the dispatch, while the
    // service still has the sign-in pending.
    auto shortLived = std::make_unique<SocialServices>(games.get());
    shortLived->Authenticate();
    shortLived.reset();
    games->DispatchAll(); // must not reach the destroyed object
    // The sign-in itself still completes in the service; only its delivery to the destroyed object
    // is dropped.
    EXPECT_TRUE(games->IsAuthenticated());
}

TEST(SocialServicesWithoutAService, EveryCallOnlyLogs)
{
    engine::LogCapture capture;
    SocialServices social(nullptr);
    int errors = 0;
    social.m_onAuthenticateError.Add([&] { ++errors; });
    social.Authenticate();
    social.ShowLeaderboardUI();
    social.ReportScore(3, "board");
    social.SignOut();
    EXPECT_FALSE(social.IsAuthenticated());
    // Of the four calls, Authenticate and ShowLeaderboardUI, which needs a sign-in first, raise
    // one error each, directly and with no dispatch; ReportScore and SignOut raise none.
    EXPECT_EQ(errors, 2);
}

} // namespace
