#pragma once

// The game's text mark-up: `<color=#RRGGBB>...</color>` (or `#RRGGBBAA`), nestable, inside UTF-8
// text. Parsing splits a string into spans that the front end draws one after another.
//
// Rules, chosen so that a bad string in a text table shows up on screen instead of breaking it:
//   - the tag name is case-insensitive, the hex digits too; nothing else is allowed inside a tag
//     (no spaces, no quotes, no colour names);
//   - `</color>` closes the innermost open colour;
//   - anything that is not a well-formed, matched tag is literal text: unknown tags (`<b>`), a bad
//     hex value, a `<` without `>`, an opening tag never closed, a closing tag with nothing open;
//   - spans split only at tag boundaries, which are ASCII, so a multibyte UTF-8 character is never
//     cut; bytes are copied as they stand (invalid UTF-8 included).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A run of text in one colour. Without a colour it takes the Text's own colour. A colour from the
// mark-up keeps its own alpha, and the front end multiplies it by the Text's alpha and group alpha,
// so fading the Text fades every span.
struct TextSpan {
    std::string text; // UTF-8, never empty
    std::optional<Color> color;

    bool operator==(const TextSpan&) const = default;
};

class RichText {
public:
    // Replaces `spans` with the spans of `markup`: adjacent runs of the same colour are merged and
    // empty runs dropped, so plain text gives one span and an empty string none.
    static void Parse(std::string_view markup, std::vector<TextSpan>& spans);
    static std::vector<TextSpan> Parse(std::string_view markup);
    // The text a reader sees: `markup` without the tags that take effect.
    static std::string StripTags(std::string_view markup);
    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case; nothing else.
    static std::optional<Color> ParseHexColor(std::string_view text);
};

} // namespace engine
