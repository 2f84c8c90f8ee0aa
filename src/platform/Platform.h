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
class IDeviceLocale;
class IHaptics;
class IInstalledApps;
class IQuitHelper;
class IRtlShaper;
class IScreenSleep;
class IScreenshotWriter;
class IShareSheet;
class IUrlOpener;

class Platform {
public:
    // The registry of this run.
    static Platform& Get();

    // None owned; each must outlive every use (the host's whole run).
    IAppAnalyticsSdk* m_appAnalyticsSdk = nullptr; // events, user properties, readiness check
    IEngineAnalytics* m_engineAnalytics = nullptr; // the engine's own analytics
    IRemoteConfigSdk* m_remoteConfigSdk = nullptr; // remote tuning values
    IGamesService* m_gamesService = nullptr;       // sign-in, leaderboard, saved games

    // Device and OS services.
    IDeviceLocale* m_deviceLocale = nullptr;         // language and region of the device
    IUrlOpener* m_urlOpener = nullptr;               // web, mail and store addresses
    IQuitHelper* m_quitHelper = nullptr;             // closes the application
    IHaptics* m_haptics = nullptr;                   // the light tap of a ring passing a lock
    IScreenshotWriter* m_screenshotWriter = nullptr; // the screen to a PNG file after the frame
    IShareSheet* m_shareSheet = nullptr;             // hands a picture and a message to another app
    IScreenSleep* m_screenSleep = nullptr;           // keeps the screen awake (rewarded video)
    IRtlShaper* m_rtlShaper = nullptr;               // right-to-left text for a left-to-right renderer
    IInstalledApps* m_installedApps = nullptr;       // whether another app is installed

    // Empties every slot (a host shutting down, a test finishing).
    void Clear() { *this = Platform(); }
};
