/*
 * Copies the text byte by byte, escaping whatever is not plain printable ASCII: a UTF-8 "é" comes
 * out as \xC3\xA9.
 */
#include "app/platform/DesktopLogText.h"

std::string DesktopLogText::Printable(std::string_view text, std::size_t maxBytes)
{
    static constexpr char c_hex[] = "0123456789ABCDEF";
    std::string out;
    std::string_view kept = text.substr(0, maxBytes);
    out.reserve(kept.size() + 3);
    for (char c : kept) {
        // Where char is signed, byte 0xC3 would be negative and index c_hex out of bounds.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(c_hex[byte >> 4]);
            out.push_back(c_hex[byte & 0x0F]);
        }
    }
    if (kept.size() < text.size()) out += "...";
    return out;
}
