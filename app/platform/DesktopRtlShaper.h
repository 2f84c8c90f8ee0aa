#pragma once

// The right-to-left shaper on a desktop computer, over GNU FriBidi: each line is laid out as a
// right-to-left paragraph by the Unicode bidirectional algorithm (FRIBIDI_FLAGS_DEFAULT and
// FRIBIDI_FLAGS_ARABIC: mirrored brackets, Arabic presentation forms and the lam-alef ligatures),
// reordered into visual order, and stripped of the invisible characters a plain left-to-right
// renderer would draw as boxes (direction marks and embeddings, the fillers ligatures leave).
// Lines without a right-to-left letter are left exactly as they are. Stateless: any thread.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Utf8.h"
#include "platform/IRtlShaper.h"

class DesktopRtlShaper : public IRtlShaper {
public:
    std::string Fix(const std::string& utf8Text) const override;

    // The code points of `text`; nothing when it is not valid UTF-8 (a stray or missing
    // continuation byte, an overlong form, a surrogate, a value above U+10FFFF). The whole text is
    // refused rather than patched, so Fix leaves damaged text exactly as it came.
    static std::optional<std::u32string> DecodeUtf8(std::string_view text)
    {
        return engine::DecodeUtf8(text);
    }
    // The UTF-8 bytes of valid code points.
    static std::string EncodeUtf8(std::u32string_view codePoints) { return engine::EncodeUtf8(codePoints); }

private:
    // One line (no '\n') in visual order, or nothing when FriBidi fails on it.
    static std::optional<std::u32string> FixLine(std::u32string_view line);
};
