/*
 * Records the last screen-sleep setting asked for, logs it and passes it to a replaceable
 * function, which by default calls SDL.
 */
#include "app/platform/DesktopScreenSleep.h"

#include <utility>

#include <SDL.h>

#include "engine/Log.h"

DesktopScreenSleep::DesktopScreenSleep(Switch apply) : m_apply(std::move(apply)) {}

DesktopScreenSleep::Switch DesktopScreenSleep::SdlSwitch()
{
    return [](bool neverSleep) {
        if (neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
}

void DesktopScreenSleep::SetNeverSleep(bool neverSleep)
{
    m_bNeverSleep = neverSleep;
    engine::Log::Info(neverSleep ? "Screen set never to sleep" : "Screen sleep back to the system setting");
    // With an empty function the setting is still recorded and logged.
    if (m_apply) m_apply(neverSleep);
}
