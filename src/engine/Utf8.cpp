/*
 * Converts between UTF-8 bytes and code points. The whole-string decoder walks a byte position
 * through the single-sequence decoder, which moves it only on success, so the first bad sequence
 * ends the walk and no partial result comes back. Encoding appends one code point at a time to a
 * growing string and checks nothing.
 */
#include "engine/Utf8.h"

namespace engine {

std::optional<char32_t> DecodeUtf8At(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size()) return std::nullopt;
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // the ASCII test.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0; // below it the sequence is an overlong form of a shorter one
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt; // a continuation byte without a lead, or 0xF8..0xFF
    }
    // The subtraction cannot wrap, since pos is below the size here, and this check keeps the
    // loop's reads in bounds.
    if (length > text.size() - pos) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(pos + k);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    pos += length;
    return value;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // Enough for any input: a code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<char32_t> c = DecodeUtf8At(text, pos);
        if (!c) return std::nullopt;
        out.push_back(*c);
    }
    return out;
}

void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints)
        AppendUtf8(c, out);
    return out;
}

} // namespace engine
