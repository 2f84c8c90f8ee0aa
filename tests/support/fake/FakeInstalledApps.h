#pragma once

// An installed-app query for tests: the apps a test declares installed, and every question asked.

#include <set>
#include <string>
#include <vector>

#include "platform/IInstalledApps.h"

class FakeInstalledApps : public IInstalledApps {
public:
    std::set<std::string> m_installed;          // package identifiers
    mutable std::vector<std::string> m_queries; // every identifier asked about, in order

    bool IsAppInstalled(const std::string& packageId) const override
    {
        m_queries.push_back(packageId);
        return m_installed.count(packageId) != 0;
    }
};
