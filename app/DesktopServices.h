#pragma once

// The desktop's device and OS services for the game: locale, links, quitting, haptics, screenshots,
// sharing, screen sleep, right-to-left text and the installed-app query. Made once by the app after
// the window is open, they fill the platform registry (and the board's haptic and installed-app
// hooks) for the whole run; the destructor empties them again, so nothing is left pointing at them.
//
// A scripted run (--frames, --autoplay, or no real display) never starts a browser or a file
// viewer: links are checked and logged only.

#include <filesystem>
#include <string>

#include "app/platform/DesktopDeviceLocale.h"
#include "app/platform/DesktopHaptics.h"
#include "app/platform/DesktopInstalledApps.h"
#include "app/platform/DesktopQuitHelper.h"
#include "app/platform/DesktopRtlShaper.h"
#include "app/platform/DesktopScreenSleep.h"
#include "app/platform/DesktopScreenshotWriter.h"
#include "app/platform/DesktopShareSheet.h"
#include "app/platform/DesktopUrlOpener.h"

class DesktopServices {
public:
    // `language`: the --language override ("" for the system's); `dataFolder`: where screenshots
    // and shared pictures may be written.
    DesktopServices(const std::string& language, const std::filesystem::path& dataFolder, bool scriptedRun);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The screenshot the game asked for this frame, if any: the frame loop writes it after drawing.
    DesktopScreenshotWriter& Screenshots() { return m_screenshotWriter; }
    bool IsQuitRequested() const { return m_quitHelper.IsQuitRequested(); }
    const DesktopDeviceLocale& Locale() const { return m_deviceLocale; }

private:
    DesktopDeviceLocale m_deviceLocale;
    DesktopUrlOpener m_urlOpener; // before the share sheet, which opens through it
    DesktopQuitHelper m_quitHelper;
    DesktopHaptics m_haptics;
    DesktopScreenshotWriter m_screenshotWriter;
    DesktopShareSheet m_shareSheet;
    DesktopScreenSleep m_screenSleep;
    DesktopRtlShaper m_rtlShaper;
    DesktopInstalledApps m_installedApps;
};
