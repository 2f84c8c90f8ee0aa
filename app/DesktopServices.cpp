/*
 * Owns the desktop implementations of the platform services and publishes them through the
 * Platform singleton for as long as this object lives. The constructor registers raw pointers to
 * its members and the destructor withdraws them, so the object must outlive their use.
 */
#include "DesktopServices.h"

#include "core/VelquorUtils.h"
#include "engine/Log.h"
#include "platform/Platform.h"

DesktopServices::DesktopServices(const std::string& language, const std::filesystem::path& dataFolder,
                                 bool scriptedRun)
    : m_deviceLocale(language),
      m_urlOpener(scriptedRun ? DesktopUrlOpener::LogOnlyHandler() : DesktopUrlOpener::SdlHandler()),
      m_screenshotWriter(dataFolder), m_shareSheet(dataFolder, m_urlOpener)
{
    Platform& platform = Platform::Get();
    platform.m_deviceLocale = &m_deviceLocale;
    platform.m_urlOpener = &m_urlOpener;
    platform.m_quitHelper = &m_quitHelper;
    platform.m_haptics = &m_haptics;
    platform.m_screenshotWriter = &m_screenshotWriter;
    platform.m_shareSheet = &m_shareSheet;
    platform.m_screenSleep = &m_screenSleep;
    platform.m_rtlShaper = &m_rtlShaper;
    platform.m_installedApps = &m_installedApps;
    // The lambda captures this, so the object must stay at its address until the destructor
    // replaces the query.
    VelquorUtils::SetAppInstalledQuery(
        [this](std::string_view id) { return m_installedApps.IsAppInstalled(std::string(id)); });
    // A phone starts with the system's sleep setting; SDL switches the screen saver off by default.
    m_screenSleep.SetNeverSleep(false);
    engine::Log::Info("Locale {} ({})", m_deviceLocale.LanguageIdentifier(), m_deviceLocale.RegionName());
}

// The body runs before the members are destroyed, so the pointers go while their targets still
// exist. It clears them unconditionally, so a second instance alive at the same time would lose
// its registration too.
DesktopServices::~DesktopServices()
{
    VelquorUtils::SetAppInstalledQuery(nullptr);
    Platform& platform = Platform::Get();
    platform.m_deviceLocale = nullptr;
    platform.m_urlOpener = nullptr;
    platform.m_quitHelper = nullptr;
    platform.m_haptics = nullptr;
    platform.m_screenshotWriter = nullptr;
    platform.m_shareSheet = nullptr;
    platform.m_screenSleep = nullptr;
    platform.m_rtlShaper = nullptr;
    platform.m_installedApps = nullptr;
}
