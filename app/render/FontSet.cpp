/*
 * Looks up one font file per script when constructed, then opens each needed size on demand and
 * keeps it until destruction. Text can pass through it in three steps: NextCodePoint decodes a
 * character, ScriptOf picks its script, and Get turns that script and a pixel size into a font.
 * Construction needs no SDL_ttf, but the library must be initialised before Get can open anything
 * and must stay so until the destructor has closed the fonts.
 */
#include "FontSet.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <initializer_list>

#include "engine/Log.h"

namespace {

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";

// Candidates stand in order of preference. The error code picks the overload of exists that
// reports failure without throwing, so a path that cannot be examined counts as absent; an empty
// string means none was found.
std::string FirstExisting(std::initializer_list<std::string> candidates)
{
    std::error_code error;
    for (const std::string& path : candidates)
        if (std::filesystem::exists(path, error)) return path;
    return {};
}

// HarfBuzz script tags for the scripts whose letters change shape with their neighbours.
const char* ScriptTag(FontSet::Script script)
{
    switch (script) {
    case FontSet::Script::Arabic:
        return "Arab";
    case FontSet::Script::Hebrew:
        return "Hebr";
    case FontSet::Script::Devanagari:
        return "Deva";
    case FontSet::Script::Thai:
        return "Thai";
    default:
        return nullptr;
    }
}

} // namespace

FontSet::FontSet()
{
    const std::string noto = kNoto;
    m_paths[static_cast<std::size_t>(Script::Latin)] =
        FirstExisting({noto + "NotoSans-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    m_paths[static_cast<std::size_t>(Script::Arabic)] =
        FirstExisting({noto + "NotoSansArabic-Regular.ttf", noto + "NotoNaskhArabic-Regular.ttf"});
    m_paths[static_cast<std::size_t>(Script::Hebrew)] = FirstExisting({noto + "NotoSansHebrew-Regular.ttf"});
    m_paths[static_cast<std::size_t>(Script::Devanagari)] =
        FirstExisting({noto + "NotoSansDevanagari-Regular.ttf"});
    m_paths[static_cast<std::size_t>(Script::Thai)] =
        FirstExisting({noto + "NotoSansThai-Regular.ttf", noto + "NotoLoopedThai-Regular.ttf"});
    m_paths[static_cast<std::size_t>(Script::Cjk)] =
        FirstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"});
    m_fallbackPath = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});

    // Indexed by the same number as m_paths, so the names must follow the order of Script and grow
    // with it.
    static constexpr const char* kNames[] = {"Latin",      "Arabic", "Hebrew",
                                             "Devanagari", "Thai",   "Chinese/Korean"};
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        if (m_paths[i].empty())
            engine::Log::Warning("Text: no font for {} text; it falls back to {}", kNames[i],
                                 m_fallbackPath.empty() ? "nothing (it will not show)" : m_fallbackPath);
}

FontSet::~FontSet()
{
    for (auto& [key, font] : m_open)
        if (font) TTF_CloseFont(font);
}

bool FontSet::HasAnyFont() const
{
    return !m_paths[0].empty() || !m_fallbackPath.empty();
}

FontSet::Script FontSet::ScriptOf(char32_t c)
{
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Script::Arabic;
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) return Script::Devanagari;
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    // The second range runs from the radicals through kana to the ideographs, so hiragana U+3042
    // lands here.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
        (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Script::Cjk;
    return Script::Latin;
}

char32_t FontSet::NextCodePoint(std::string_view text, std::size_t& index)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads before any bounds check, so the caller must keep index below text.size().
    const unsigned char lead = byte(index);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return 0xFFFD;
    }
    // The lead byte gives its low bits, then each continuation byte adds six: E2 82 AC starts as
    // 0x2, becomes 0x82, then 0x20AC, the euro sign.
    char32_t c = length == 1   ? lead
                 : length == 2 ? (lead & 0x1Fu)
                 : length == 3 ? (lead & 0x0Fu)
                               : (lead & 0x07u);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) {
            // Moves on by one byte, not by the whole length, so the byte that broke the sequence
            // is still read in its turn as a possible lead.
            ++index;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return c;
}

TTF_Font* FontSet::Get(Script script, int pixelSize)
{
    const auto key = std::make_pair(static_cast<int>(script), pixelSize);
    if (auto open = m_open.find(key); open != m_open.end()) return open->second;

    const std::string& own = m_paths[static_cast<std::size_t>(script)];
    // A script without its own file borrows the Latin one, and the last resort only when that is
    // missing too.
    const std::string& path = !own.empty() ? own : !m_paths[0].empty() ? m_paths[0] : m_fallbackPath;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !path.empty())
        engine::Log::Error("Text: cannot open the font {} at {} px: {}", path, pixelSize, TTF_GetError());
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Right-to-left strings arrive already in display order (the game's shaper puts them so),
        // so every run is laid out left to right; the script tag still joins letters properly.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        if (const char* tag = own.empty() ? nullptr : ScriptTag(script)) TTF_SetFontScriptName(font, tag);
    }
    // A nullptr is stored as well, so a font that fails to open is tried and logged once per
    // script and size, not at every call. The set owns the handle; callers must not close it.
    m_open.emplace(key, font);
    return font;
}
