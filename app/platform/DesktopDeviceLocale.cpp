/*
 * Works out one language and region from an ordered list of locale strings. The constructor
 * gathers candidates from the option, the preferred locales and the environment, and ParseLocale
 * splits each one into parts or refuses it. Language and region are then filled separately, each
 * from the first candidate that has it. The sources are passed in as functions, so other ones can
 * stand in for SDL and the process environment.
 */
#include "app/platform/DesktopDeviceLocale.h"

#include <cstdlib>
#include <utility>

#include <SDL.h>

#include "engine/Log.h"

namespace {

bool IsAsciiLetter(char c)
{
    // Compares against ASCII ranges, so the answer does not change with the C library's current
    // locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool AllOf(std::string_view text, bool (*test)(char))
{
    for (char c : text)
        if (!test(c)) return false;
    return true;
}
bool IsAlphanumeric(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The subtags of "pt_BR" or "zh-Hans-CN"; an empty subtag (a doubled or trailing separator) is
// kept so that the caller refuses it.
std::vector<std::string_view> SplitSubtags(std::string_view text)
{
    std::vector<std::string_view> subtags;
    std::size_t start = 0;
    // Runs one step past the last character so that the final subtag is stored too: "pt_BR" yields
    // "pt" at 2 and "BR" at 5. The result therefore has at least one element, even for empty text.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '_' || text[i] == '-') {
            subtags.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return subtags;
}

// One named source of a locale string, for the log.
struct Candidate {
    std::string source;
    std::string text;
};

} // namespace

std::optional<DesktopDeviceLocale::Parts> DesktopDeviceLocale::ParseLocale(std::string_view text)
{
    // POSIX form: language[_territory][.codeset][@modifier].
    text = text.substr(0, text.find('@'));
    // When the mark is absent, find gives npos and substr keeps the whole text. "pt_BR.UTF-8@euro"
    // shrinks to "pt_BR.UTF-8", then to "pt_BR".
    text = text.substr(0, text.find('.'));
    if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;

    std::vector<std::string_view> subtags = SplitSubtags(text);
    std::string_view language = subtags[0];
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) return std::nullopt;

    Parts parts{Lower(language), {}};
    std::size_t next = 1;
    // Only the subtag right after the language can be a script. In "zh-Hans-CN" this moves on to
    // "CN", which is then read as the region.
    if (next < subtags.size() && subtags[next].size() == 4 && AllOf(subtags[next], IsAsciiLetter))
        ++next; // a script ("Hans", "Latn")
    if (next < subtags.size()) {
        std::string_view region = subtags[next];
        bool letters = region.size() == 2 && AllOf(region, IsAsciiLetter);
        bool area = region.size() == 3 && AllOf(region, IsAsciiDigit);
        // A bad region refuses the whole string, language included, so "pt_BRAZIL" does not count
        // as "pt".
        if (!letters && !area) return std::nullopt;
        parts.region = Upper(region);
        ++next;
    }
    for (; next < subtags.size(); ++next) { // variants ("VALENCIA", "1996")
        std::string_view variant = subtags[next];
        if (variant.size() < 4 || variant.size() > 8 || !AllOf(variant, IsAlphanumeric)) return std::nullopt;
    }
    return parts;
}

DesktopDeviceLocale::Sources DesktopDeviceLocale::SystemSources()
{
    Sources sources;
    sources.preferredLocales = [] {
        std::vector<std::string> locales;
        // Needs no SDL_Init. The list ends with an entry without a language.
        if (SDL_Locale* list = SDL_GetPreferredLocales()) {
            for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
                std::string locale = entry->language;
                if (entry->country != nullptr) locale += std::string("_") + entry->country;
                locales.push_back(std::move(locale));
            }
            // The entries and their strings are one SDL allocation, freed once, after the strings
            // were copied out.
            SDL_free(list);
        }
        return locales;
    };
    sources.environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    return sources;
}

DesktopDeviceLocale::DesktopDeviceLocale(std::string_view overrideLocale)
    : DesktopDeviceLocale(overrideLocale, SystemSources())
{
}

DesktopDeviceLocale::DesktopDeviceLocale(std::string_view overrideLocale, const Sources& sources)
{
    std::vector<Candidate> candidates;
    if (!overrideLocale.empty()) candidates.push_back({"--language", std::string(overrideLocale)});
    // These are read even when the option names a language, because the option may lack a region.
    if (sources.preferredLocales)
        for (std::string& locale : sources.preferredLocales())
            candidates.push_back({"the system's preferred locales", std::move(locale)});
    if (sources.environment)
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (std::optional<std::string> value = sources.environment(name))
                candidates.push_back({name, std::move(*value)});

    std::string languageSource;
    std::string regionSource;
    for (const Candidate& candidate : candidates) {
        std::optional<Parts> parts = ParseLocale(candidate.text);
        if (!parts) {
            std::string_view text = candidate.text;
            // Cut as ParseLocale cuts it, so that "C.UTF-8" stays as quiet as "C".
            std::string_view bare = text.substr(0, text.find_first_of(".@"));
            if (!text.empty() && bare != "C" && bare != "POSIX")
                engine::Log::Warning("Locale \"{}\" from {} is not a locale; ignored",
                                     engine::LogText::Escape(candidate.text), candidate.source);
            continue;
        }
        // With the option "de", then "pt" and then "fr_CH", the first sets the language, the
        // second adds nothing and the third gives the region: de_CH.
        if (m_locale.language.empty()) {
            m_locale.language = parts->language;
            languageSource = candidate.source;
        }
        if (m_locale.region.empty() && !parts->region.empty()) {
            m_locale.region = parts->region;
            regionSource = candidate.source;
        }
        // A region is enough to stop, since ParseLocale never returns one without a language.
        if (!m_locale.region.empty()) break;
    }
    if (m_locale.language.empty()) {
        m_locale = {"en", "US"};
        engine::Log::Info("Device locale: en_US (no language found)");
        return;
    }
    if (regionSource.empty() || regionSource == languageSource)
        engine::Log::Info("Device locale: {} (from {})", LanguageIdentifier(), languageSource);
    else
        engine::Log::Info("Device locale: {} (language from {}, region from {})", LanguageIdentifier(),
                          languageSource, regionSource);
}

std::string DesktopDeviceLocale::LanguageIdentifier() const
{
    return m_locale.region.empty() ? m_locale.language : m_locale.language + "_" + m_locale.region;
}
