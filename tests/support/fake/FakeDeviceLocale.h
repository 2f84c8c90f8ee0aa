#pragma once

// A device locale for tests: Portuguese in Brazil unless a test sets another, with the region
// name taken from the same English table the desktop uses (or scripted, for a name the table
// would never give).

#include <optional>
#include <string>
#include <utility>

#include "platform/IDeviceLocale.h"

class FakeDeviceLocale : public IDeviceLocale {
public:
    FakeDeviceLocale() = default;
    FakeDeviceLocale(std::string languageCode, std::string regionCode)
        : m_strLanguageCode(std::move(languageCode)), m_strRegionCode(std::move(regionCode))
    {
    }

    // `regionCode` may be empty (a device that names no region).
    void SetLocale(std::string languageCode, std::string regionCode)
    {
        m_strLanguageCode = std::move(languageCode);
        m_strRegionCode = std::move(regionCode);
    }
    // RegionName answers this instead of the table's name until reset with std::nullopt.
    void SetRegionName(std::optional<std::string> name) { m_strRegionName = std::move(name); }

    std::string LanguageCode() const override { return m_strLanguageCode; }
    std::string LanguageIdentifier() const override;
    std::string RegionCode() const override { return m_strRegionCode; }
    std::string RegionName() const override;

private:
    std::string m_strLanguageCode = "pt";
    std::string m_strRegionCode = "BR";
    std::optional<std::string> m_strRegionName;
};
