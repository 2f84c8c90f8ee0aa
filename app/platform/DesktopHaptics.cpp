/*
 * Counts each tap and logs only the one that brings the count to one.
 */
#include "app/platform/DesktopHaptics.h"

#include "engine/Log.h"

void DesktopHaptics::LightImpact()
{
    if (++m_nLightImpacts == 1)
        engine::Log::Info(
            "Haptics: light impact (this computer has no vibration; later ones are only counted)");
}
