#pragma once

// The installed-app query on a desktop computer: phone apps are never installed on it, so every
// answer is false. Any thread.

#include <string>

#include "platform/IInstalledApps.h"

class DesktopInstalledApps : public IInstalledApps {
public:
    bool IsAppInstalled(const std::string& /*packageId*/) const override { return false; }
};
