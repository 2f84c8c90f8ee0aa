#pragma once

// The fonts text is drawn with: one Debian font file per script (Latin, Greek and Cyrillic; Arabic;
// Hebrew; Devanagari; Thai; Chinese, Japanese and Korean), opened on demand at each pixel size,
// with DejaVu Sans as the last resort. A missing file is logged once and its script falls back.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

class FontSet {
public:
    enum class Script : std::uint8_t { Latin, Arabic, Hebrew, Devanagari, Thai, Cjk, Count };

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The script a code point needs a font for; Latin for everything the default font covers.
    static Script ScriptOf(char32_t codePoint);
    // Decodes one UTF-8 character at `text[index]` and moves `index` past it; a bad byte reads as
    // U+FFFD and moves on by one.
    static char32_t NextCodePoint(std::string_view text, std::size_t& index);

    // The font for `script` at `pixelSize`, or nullptr when no font file could be opened at all.
    TTF_Font* Get(Script script, int pixelSize);
    // Whether any font file was found.
    bool HasAnyFont() const;

private:
    std::array<std::string, static_cast<std::size_t>(Script::Count)> m_paths; // empty: not found
    std::string m_fallbackPath;
    std::map<std::pair<int, int>, TTF_Font*> m_open; // (script, pixel size) -> font
};
