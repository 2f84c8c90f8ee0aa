/*
 * Derives the locale texts: "pt" with "BR" gives "pt_BR", with an empty region just "pt".
 */
#include "support/fake/FakeDeviceLocale.h"

std::string FakeDeviceLocale::LanguageIdentifier() const
{
    return m_strRegionCode.empty() ? m_strLanguageCode : m_strLanguageCode + "_" + m_strRegionCode;
}

std::string FakeDeviceLocale::RegionName() const
{
    return m_strRegionName ? *m_strRegionName : EnglishRegionName(m_strRegionCode);
}
