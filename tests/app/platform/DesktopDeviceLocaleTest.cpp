/*
 * Checks how locale text is parsed and how a language and a region are picked from an explicit
 * option, the preferred locales and the environment variables. FakeSystem replaces the real
 * computer: its Sources() gives DesktopDeviceLocale two callbacks that read the fake's own fields,
 * so the results don't depend on the machine running the tests. Two tests walk tables of cases and
 * name the failing row in their message. The others check the separate getters and what is logged
 * for values that can't be used.
 */
#include "app/platform/DesktopDeviceLocale.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace {

using Parts = DesktopDeviceLocale::Parts;

// A computer whose preferred locales and environment a test sets.
struct FakeSystem {
    std::vector<std::string> preferred;
    std::map<std::string, std::string> environment;

    // Both callbacks capture this and read the fields when called, so the FakeSystem must outlive
    // every use of the returned sources. The tests declare it before the locale for that reason.
    DesktopDeviceLocale::Sources Sources() const
    {
        DesktopDeviceLocale::Sources sources;
        sources.preferredLocales = [this] { return preferred; };
        sources.environment = [this](const char* name) -> std::optional<std::string> {
            auto found = environment.find(name);
            // An unset variable is nullopt, which keeps it apart from one that is set to an empty
            // string.
            if (found == environment.end()) return std::nullopt;
            return found->second;
        };
        return sources;
    }
};

} // namespace

TEST(DesktopDeviceLocale, ParsesTheLocaleFormsOfSystemsAndOptions)
{
    struct Case {
        const char* text;
        std::optional<Parts> parts;
    };
    // An encoding after '.' and a modifier after '@' are dropped, a script such as Hans is
    // skipped, and case is normalised, so "EN_us" gives en and US. A bad region rejects the whole
    // text: "pt_BRAZIL" yields nullopt, not a bare "pt".
    const Case cases[] = {
        {"pt_BR", Parts{"pt", "BR"}},
        {"pt-BR", Parts{"pt", "BR"}},
        {"pt_BR.UTF-8", Parts{"pt", "BR"}},
        {"pt_BR.UTF-8@euro", Parts{"pt", "BR"}},
        {"de_DE@euro", Parts{"de", "DE"}},
        {"sr_RS@latin", Parts{"sr", "RS"}},
        {"de", Parts{"de", ""}},
        {"de.UTF-8", Parts{"de", ""}},
        {"EN_us", Parts{"en", "US"}},
        {"zh-Hans-CN", Parts{"zh", "CN"}},
        {"zh_Hant", Parts{"zh", ""}},
        {"es-419", Parts{"es", "419"}},
        {"fil_PH", Parts{"fil", "PH"}},
        {"ca_ES_VALENCIA", Parts{"ca", "ES"}},
        {"", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"e", std::nullopt},
        {"english", std::nullopt},
        {"pt_BRAZIL", std::nullopt},
        {"pt_", std::nullopt},
        {"pt__BR", std::nullopt},
        {"_BR", std::nullopt},
        {"12_34", std::nullopt},
        {"pt_B1", std::nullopt},
        {"pt BR", std::nullopt},
        {"de_DE;rm -rf", std::nullopt},
        {"\xc3\xa9s_ES", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopDeviceLocale::ParseLocale(c.text), c.parts) << "locale \"" << c.text << "\"";
}

TEST(DesktopDeviceLocale, TakesTheLanguageAndTheRegionFromTheFirstSourceThatNamesThem)
{
    struct Case {
        const char* why;
        const char* option;
        std::vector<std::string> preferred;
        std::map<std::string, std::string> environment;
        const char* identifier;
    };
    // Language and region are searched for separately: "ko" with preferred de_DE takes the
    // language from the option and the region from the system, giving ko_DE. The en_US fallback
    // applies when no language is found; a lone "de" stays without a region.
    const Case cases[] = {
        {"the option wins", "pt_BR", {"de_DE"}, {{"LANG", "fr_FR.UTF-8"}}, "pt_BR"},
        {"a language-only option keeps the computer's region", "ko", {"de_DE"}, {}, "ko_DE"},
        {"the system's preferred locale", "", {"fr_CA", "en_US"}, {{"LANG", "de_DE.UTF-8"}}, "fr_CA"},
        {"a preferred language without region takes the next region", "", {"fr", "en_GB"}, {}, "fr_GB"},
        {"LC_ALL before LC_MESSAGES before LANG",
         "",
         {},
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LC_ALL", "es_ES.UTF-8@euro"}},
         "es_ES"},
        {"LC_MESSAGES before LANG",
         "",
         {},
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}},
         "it_IT"},
        {"LANG alone", "", {}, {{"LANG", "pt_BR.UTF-8@euro"}}, "pt_BR"},
        {"C names nothing", "", {}, {{"LC_ALL", "C"}, {"LANG", "nl_NL.UTF-8"}}, "nl_NL"},
        {"a malformed option falls back", "english", {}, {{"LANG", "sv_SE.UTF-8"}}, "sv_SE"},
        {"no region anywhere", "", {"de"}, {}, "de"},
        {"nothing at all", "", {}, {}, "en_US"},
        {"only C", "", {}, {{"LANG", "C.UTF-8"}}, "en_US"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        FakeSystem system{c.preferred, c.environment};
        DesktopDeviceLocale locale(c.option, system.Sources());
        EXPECT_EQ(locale.LanguageIdentifier(), c.identifier) << c.why;
        EXPECT_TRUE(capture.Contains(std::string("Device locale: ") + c.identifier)) << c.why << "\n"
                                                                                     << capture.Dump();
    }
}

TEST(DesktopDeviceLocale, AnswersEveryPartOfTheLocale)
{
    FakeSystem system{{}, {{"LANG", "pt_BR.UTF-8"}}};
    DesktopDeviceLocale locale("", system.Sources());
    EXPECT_EQ(locale.LanguageCode(), "pt");
    EXPECT_EQ(locale.LanguageIdentifier(), "pt_BR");
    EXPECT_EQ(locale.RegionCode(), "BR");
    EXPECT_EQ(locale.RegionName(), "Brazil");

    // No sources are supplied, so the option has to provide both parts by itself.
    DesktopDeviceLocale german("de_AT", {});
    EXPECT_EQ(german.RegionName(), "Austria") << "an EU member by its English name";
}

TEST(DesktopDeviceLocale, AMalformedValueIsLoggedPrintablyAndCIsSkippedQuietly)
{
    engine::LogCapture capture;
    FakeSystem system{{}, {{"LC_ALL", "C"}, {"LANG", "xx\nFAKE LINE"}}};
    DesktopDeviceLocale locale("", system.Sources());
    EXPECT_EQ(locale.LanguageIdentifier(), "en_US");
    // A count of one shows that LC_ALL=C caused no warning. The newline in LANG must appear as the
    // four characters \x0A, so the value can't begin a log line of its own.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "\"xx\\x0AFAKE LINE\" from LANG"))
        << capture.Dump();
}
