#pragma once

// The device locale on a desktop computer. The language comes from the first of these that names
// one: the app's --language option ("pt_BR" or "de"), the system's preferred locales (through
// SDL), the environment (LC_ALL, then LC_MESSAGES, then LANG, in POSIX forms such as
// "pt_BR.UTF-8@euro"), and else "en". The region comes from the first of the same sources that
// names a region, so "--language ko" on a German system gives ko_DE: the option picks the language
// and the computer still stands where it stands (which is what the consent check asks). With no
// source at all the locale is en_US.
//
// A value that is not a locale ("english", "pt_BRAZIL", "12") is skipped with a warning; "C" and
// "POSIX" name no language and are skipped quietly. The locale is worked out once, in the
// constructor, and logged; afterwards every answer is fixed and safe from any thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IDeviceLocale.h"

class DesktopDeviceLocale : public IDeviceLocale {
public:
    // A locale as read from one source. `language`: ISO 639 code, lower case, 2 or 3 letters;
    // `region`: ISO 3166 code in upper case (2 letters) or a 3-digit area, empty when not given.
    struct Parts {
        std::string language;
        std::string region;
        bool operator==(const Parts&) const = default;
    };

    // Where the system's locale is read. Each may be empty (the source is then skipped).
    struct Sources {
        // The user's preferred locales, most preferred first, each like "pt_BR" or "fr".
        std::function<std::vector<std::string>()> preferredLocales;
        // The value of an environment variable; nothing when it is not set.
        std::function<std::optional<std::string>(const char* name)> environment;
    };

    // `overrideLocale`: the --language option, empty for none.
    explicit DesktopDeviceLocale(std::string_view overrideLocale);
    DesktopDeviceLocale(std::string_view overrideLocale, const Sources& sources);

    // SDL's preferred locales and the process environment.
    static Sources SystemSources();

    // Reads one locale string: "pt_BR", "pt-BR", "pt_BR.UTF-8@euro", "zh-Hans-CN" (the script is
    // skipped), "es-419", "de", "sr_RS@latin", "ca_ES_VALENCIA" (variants are skipped); letter
    // case is forgiven. Nothing for the empty string, "C", "POSIX" and anything malformed.
    static std::optional<Parts> ParseLocale(std::string_view text);

    std::string LanguageCode() const override { return m_locale.language; }
    std::string LanguageIdentifier() const override;
    std::string RegionCode() const override { return m_locale.region; }
    std::string RegionName() const override { return EnglishRegionName(m_locale.region); }

private:
    Parts m_locale;
};
