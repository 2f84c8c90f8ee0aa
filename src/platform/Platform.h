#pragma once

// Hands the platform's services to the game. The host (the desktop front end, or a test with fakes)
// creates the implementations, keeps them alive for the whole run and fills this registry at
// start-up, before the first scene is built; the game reads it wherever it calls out. A slot left
// empty means the service is not there: each caller logs that and carries on without it.
// Main thread only.

class IAppAnalyticsSdk;
class IEngineAnalytics;
class IGamesService;
class IRemoteConfigSdk;

class Platform {
public:
    // The registry of this run.
    static Platform& Get();

    // None owned; each must outlive every use (the host's whole run).
    IAppAnalyticsSdk* m_appAnalyticsSdk = nullptr; // events, user properties, readiness check
    IEngineAnalytics* m_engineAnalytics = nullptr; // the engine's own analytics
    IRemoteConfigSdk* m_remoteConfigSdk = nullptr; // remote tuning values
    IGamesService* m_gamesService = nullptr;       // sign-in, leaderboard, saved games

    // Empties every slot (a host shutting down, a test finishing).
    void Clear() { *this = Platform(); }
};
