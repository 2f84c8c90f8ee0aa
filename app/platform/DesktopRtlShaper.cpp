/*
 * Converts UTF-8 text from logical order to the visual order that a left-to-right renderer can
 * draw directly. Fix decodes the text, cuts it at line feeds, sends each line through FixLine and
 * joins the results in the same order, since reordering across lines would mix them up. FixLine
 * runs the FriBidi steps in a fixed sequence, as each one reads arrays that earlier ones filled.
 * If decoding or a FriBidi step fails, the caller gets the whole input back.
 */
#include "app/platform/DesktopRtlShaper.h"

#include <cstddef>
#include <numeric>
#include <vector>

#include <fribidi.h>

#include "engine/Log.h"
#include "engine/Utf8.h"

std::optional<std::u32string> DesktopRtlShaper::FixLine(std::u32string_view line)
{
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    // A writable copy, because shaping and reordering change the characters in place.
    std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    fribidi_get_bidi_types(text.data(), length, types.data());

    // Hebrew-like (R) and Arabic (AL) letters. (FriBidi's FRIBIDI_IS_RTL_LETTER lacks parentheses
    // and tests the RTL bit alone.)
    bool anyRightToLeft = false;
    for (FriBidiCharType type : types)
        anyRightToLeft = anyRightToLeft || type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    // An empty line leaves here too, so the steps below have at least one character.
    if (!anyRightToLeft) return std::u32string(line);

    constexpr FriBidiFlags c_flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    std::vector<FriBidiBracketType> brackets(line.size());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(line.size());
    // Given rather than detected, so a line that starts with a Latin word is still laid out from
    // the right.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // Returns the highest level plus one, so 0 can only mean failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0)
        return std::nullopt;

    // Arabic joining and shaping work on the logical order, before the reordering.
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_joining_types(text.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    // A ligature leaves a filler in the second letter's place, so the length stays the same and
    // indexes into `types` and `levels` remain valid.
    fribidi_shape(c_flags, levels.data(), length, joining.data(), text.data());

    std::vector<FriBidiStrIndex> logicalOf(line.size()); // visual position -> logical one
    // Reordering permutes this map along with the text, so it must start as 0, 1, 2 and so on.
    // Three Hebrew letters end with 2, 1, 0.
    std::iota(logicalOf.begin(), logicalOf.end(), 0);
    if (fribidi_reorder_line(c_flags, types.data(), length, 0, direction, levels.data(), text.data(),
                             logicalOf.data()) == 0)
        return std::nullopt;

    std::u32string visual;
    visual.reserve(line.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `types` is still in logical order, while `text` is now visual.
        FriBidiCharType type = types[static_cast<std::size_t>(logicalOf[i])];
        FriBidiChar c = text[i];
        // The two marks and the filler need tests by code point: the marks have the types of
        // ordinary letters, and a filler sits where `types` still records the letter it replaced.
        bool invisible = FRIBIDI_IS_EXPLICIT_OR_BN(type) || FRIBIDI_IS_ISOLATE(type) ||
                         c == FRIBIDI_CHAR_LRM || c == FRIBIDI_CHAR_RLM || c == FRIBIDI_CHAR_FILL;
        if (!invisible) visual.push_back(static_cast<char32_t>(c));
    }
    return visual;
}

std::string DesktopRtlShaper::Fix(const std::string& utf8Text) const
{
    std::optional<std::u32string> codePoints = engine::DecodeUtf8(utf8Text);
    if (!codePoints) {
        engine::Log::Warning("RTL fix: the text is not valid UTF-8; left as it is ({} bytes)",
                             utf8Text.size());
        return utf8Text;
    }
    std::u32string_view rest(*codePoints);
    std::u32string fixed;
    fixed.reserve(rest.size());
    // A text ending in a line feed gets one last pass with an empty line, so "ab" plus a line feed
    // comes out with exactly one.
    for (;;) {
        std::size_t lineEnd = rest.find(U'\n');
        std::u32string_view line = rest.substr(0, lineEnd);
        // A Windows line end stays at the end of its line.
        bool carriageReturn = !line.empty() && line.back() == U'\r';
        if (carriageReturn) line.remove_suffix(1);
        std::optional<std::u32string> visual = FixLine(line);
        if (!visual) {
            engine::Log::Error("RTL fix: FriBidi failed on a line; the text is left as it is");
            // Gives up on the whole text, so lines already converted are never mixed with
            // unconverted ones.
            return utf8Text;
        }
        fixed += *visual;
        if (carriageReturn) fixed.push_back(U'\r');
        if (lineEnd == std::u32string_view::npos) break;
        fixed.push_back(U'\n');
        rest.remove_prefix(lineEnd + 1);
    }
    return engine::EncodeUtf8(fixed);
}
