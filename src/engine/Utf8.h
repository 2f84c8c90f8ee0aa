#pragma once

// UTF-8 to and from Unicode code points, for the few places that work on characters rather than
// bytes (the save scrambler, the right-to-left shaper). Decoding is strict: a sequence is accepted
// only in its shortest form, never as a surrogate (U+D800..U+DFFF) nor above U+10FFFF, and only
// when all its continuation bytes are there. What a caller does with a bad sequence (give up, or
// put U+FFFD in its place) is the caller's choice.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The code point whose UTF-8 sequence starts at byte `pos` of `text`, with `pos` moved past it
// (1 to 4 bytes); nothing, with `pos` left where it was, when no valid sequence starts there: a
// continuation byte without a lead, a byte 0xF8..0xFF, a missing or stray continuation byte, an
// overlong form, a surrogate or a value above U+10FFFF; also nothing when `pos` is at or past the
// end.
std::optional<char32_t> DecodeUtf8At(std::string_view text, std::size_t& pos);

// The code points of `text`; nothing when any part of it is not valid UTF-8 (see DecodeUtf8At).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// Appends the UTF-8 bytes of `c` (1 to 4) to `out`. For Unicode scalar values only: a surrogate or
// a value above U+10FFFF gives bytes that are not valid UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// The UTF-8 bytes of valid code points (see AppendUtf8).
std::string EncodeUtf8(std::u32string_view codePoints);

} // namespace engine
