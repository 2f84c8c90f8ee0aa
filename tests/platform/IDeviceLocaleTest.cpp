/*
 * Pins down the English region names that callers compare as text, then the fake locale built for
 * tests. The region tables go straight to the static lookup by code, while the last test drives
 * one fake through a sequence in which each setter changes what the later reads return.
 */
#include "platform/IDeviceLocale.h"

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "support/fake/FakeDeviceLocale.h"

namespace {

// Lower-cases byte by byte. The cast to unsigned char matters because std::tolower is undefined
// for negative values other than EOF, which a signed char can hold.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The consent check compares the lower-cased name with exactly these, so a near miss ("Czech
// Republic", "The Netherlands") would ask nobody in that country for consent.
TEST(IDeviceLocale, EveryEuMemberHasTheNameTheConsentCheckExpects)
{
    struct Case {
        const char* code;
        const char* name;
    };
    // Only the first entry spells out Case: it gives the braced list its element type, which the
    // bare pairs after it cannot do.
    for (auto [code, name] :
         {Case{"AT", "austria"}, {"IT", "italy"},     {"BE", "belgium"}, {"LV", "latvia"},
          {"BG", "bulgaria"},    {"LT", "lithuania"}, {"HR", "croatia"}, {"LU", "luxembourg"},
          {"CY", "cyprus"},      {"MT", "malta"},     {"CZ", "czechia"}, {"NL", "netherlands"},
          {"DK", "denmark"},     {"PL", "poland"},    {"EE", "estonia"}, {"PT", "portugal"},
          {"FI", "finland"},     {"RO", "romania"},   {"FR", "france"},  {"SK", "slovakia"},
          {"DE", "germany"},     {"SI", "slovenia"},  {"GR", "greece"},  {"ES", "spain"},
          {"HU", "hungary"},     {"SE", "sweden"},    {"IE", "ireland"}})
        EXPECT_EQ(Lower(IDeviceLocale::EnglishRegionName(code)), name) << "region " << code;
}

TEST(IDeviceLocale, OtherRegionsByNameAndUnknownOnesByTheirCode)
{
    struct Case {
        const char* code;
        const char* name;
    };
    // Here the case must match exactly. Codes are accepted in either case, and one without a name
    // comes back upper-cased, so "zz" gives "ZZ"; digits and the empty code come back as they are.
    for (auto [code, name] : {Case{"BR", "Brazil"},
                              {"US", "United States"},
                              {"GB", "United Kingdom"},
                              {"CH", "Switzerland"},
                              {"NO", "Norway"},
                              {"JP", "Japan"},
                              {"SA", "Saudi Arabia"},
                              {"IL", "Israel"},
                              {"br", "Brazil"},
                              {"ZZ", "ZZ"},
                              {"zz", "ZZ"},
                              {"419", "419"},
                              {"", ""}})
        EXPECT_EQ(IDeviceLocale::EnglishRegionName(code), name) << "region \"" << code << "\"";
}

TEST(FakeDeviceLocale, IsBrazilianPortugueseUntilToldOtherwise)
{
    FakeDeviceLocale locale;
    EXPECT_EQ(locale.LanguageCode(), "pt");
    EXPECT_EQ(locale.LanguageIdentifier(), "pt_BR");
    EXPECT_EQ(locale.RegionCode(), "BR");
    EXPECT_EQ(locale.RegionName(), "Brazil");

    locale.SetLocale("de", "");
    EXPECT_EQ(locale.LanguageIdentifier(), "de") << "no underscore without a region";
    EXPECT_EQ(locale.RegionName(), "");

    locale.SetLocale("fr", "FR");
    locale.SetRegionName("France (metropolitan)");
    EXPECT_EQ(locale.RegionName(), "France (metropolitan)");
    // Clearing the override brings back the name derived from the region code, so "FR" reads as
    // "France" again.
    locale.SetRegionName(std::nullopt);
    EXPECT_EQ(locale.RegionName(), "France");
}
