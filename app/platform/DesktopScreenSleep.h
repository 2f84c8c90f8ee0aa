#pragma once

// Screen sleep on a desktop computer: SDL's screen-saver switch (SDL_DisableScreenSaver keeps the
// display awake, SDL_EnableScreenSaver hands it back to the system). Main thread, after SDL's
// video is initialised.
//
// Note: SDL keeps the screen saver off by default while its video is up; a host that wants the
// phone's launch state (the system's setting) calls SetNeverSleep(false) once at start-up.

#include <functional>

#include "platform/IScreenSleep.h"

class DesktopScreenSleep : public IScreenSleep {
public:
    // Applies a setting to the system.
    using Switch = std::function<void(bool neverSleep)>;

    // `apply`: SdlSwitch() in the app, a recording one in tests.
    explicit DesktopScreenSleep(Switch apply = SdlSwitch());

    static Switch SdlSwitch();

    // The last setting asked for; false before any.
    bool IsNeverSleep() const { return m_bNeverSleep; }

    void SetNeverSleep(bool neverSleep) override;

private:
    Switch m_apply;
    bool m_bNeverSleep = false;
};
