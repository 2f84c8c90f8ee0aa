#pragma once

// A drawn string: UTF-8 text with the `<color=#RRGGBB>` mark-up (see RichText), a font size, an
// alignment inside its rectangle and a colour whose alpha is its fade. By default it does not catch
// the pointer, so a label lying on a button or a ring never takes the press from it. It only holds
// state; the front end lays out and draws the spans.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Graphic.h"
#include "engine/RichText.h"

namespace engine {

// Where the text sits in its rectangle: the nine combinations of upper/middle/lower and
// left/centre/right.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text) : Graphic(false) { SetText(std::move(text)); }

    // --- Content ---------------------------------------------------------------------------
    // The string as set, tags included.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // What to draw, one colour run after another (the whole text in one span while rich text is
    // off). Valid until the next SetText or SetRichText.
    const std::vector<TextSpan>& GetSpans() const { return m_spans; }
    // The text a reader sees, without the tags that take effect.
    const std::string& GetPlainText() const { return m_plainText; }
    // Mark-up on (the default) or shown literally.
    bool GetRichText() const { return m_bRichText; }
    void SetRichText(bool richText);

    // --- Layout ----------------------------------------------------------------------------
    // Canvas units (the em height), at least 1; 40 by default.
    int GetFontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size < 1 ? 1 : size; }
    // UpperLeft by default.
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    // A multiple of the font's own line height, 1 by default; not negative.
    float GetLineSpacing() const { return m_fLineSpacing; }
    void SetLineSpacing(float spacing) { m_fLineSpacing = spacing > 0.0f ? spacing : 0.0f; }

    // The point of the rectangle the text block is aligned to, as fractions from the lower-left
    // corner: x 0 / 0.5 / 1 for left / centre / right, y 1 / 0.5 / 0 for upper / middle / lower.
    static Vec2 AnchorFraction(TextAnchor alignment);

private:
    void Reparse();

    std::string m_text;
    std::vector<TextSpan> m_spans;
    std::string m_plainText;
    bool m_bRichText = true;
    int m_nFontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_fLineSpacing = 1.0f;
};

} // namespace engine
