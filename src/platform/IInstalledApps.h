#pragma once

// Whether another app is installed on the device, by its package identifier
// ("com.example.social"). The game uses it to tell which of its partners' apps the player has.
// Main thread.

#include <string>

class IInstalledApps {
public:
    virtual ~IInstalledApps() = default;

    // True when an app with exactly this package identifier is installed; false when it is not,
    // when the identifier is empty, or when the system cannot say.
    virtual bool IsAppInstalled(const std::string& packageId) const = 0;
};
