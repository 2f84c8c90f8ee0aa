#pragma once

// The device's language and region, as the phone's settings give them. The localization picks its
// text table from them and the consent screen decides from the region whether it must ask.
//
// Every answer is fixed for the run and safe to read from any thread. Codes are ASCII: the
// language in lower case, the region in upper case.

#include <string>
#include <string_view>

class IDeviceLocale {
public:
    virtual ~IDeviceLocale() = default;

    // The language's ISO 639 code, "pt". Never empty: "en" when the device names none.
    virtual std::string LanguageCode() const = 0;
    // The language code, an underscore and the region code, "pt_BR"; the language code alone when
    // the region is unknown.
    virtual std::string LanguageIdentifier() const = 0;
    // The region's ISO 3166 code, "BR" (or a three-digit area such as "419"); empty when unknown.
    virtual std::string RegionCode() const = 0;
    // The region's English name, "Brazil"; the code itself (upper case) for a region the table
    // does not know, empty when the region is unknown. The consent check compares it, lower-cased, with the
    // English names of the EU members, so those are spelled as the EU spells them ("Czechia").
    virtual std::string RegionName() const = 0;

    // The English name of a region code (either case), as RegionName describes it. Any thread.
    static std::string EnglishRegionName(std::string_view regionCode);
};
