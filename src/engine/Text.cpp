/*
 * Keeps the spans and the plain string in step with the raw text and the mark-up switch by
 * rebuilding both whenever either input changes.
 */
#include "engine/Text.h"

namespace engine {

void Text::SetText(std::string text)
{
    m_text = std::move(text);
    Reparse();
}

void Text::SetRichText(bool richText)
{
    if (richText == m_bRichText) return;
    m_bRichText = richText;
    Reparse();
}

void Text::Reparse()
{
    if (m_bRichText) {
        RichText::Parse(m_text, m_spans);
        m_plainText.clear();
        for (const TextSpan& span : m_spans)
            m_plainText += span.text;
    } else {
        m_spans.clear();
        if (!m_text.empty()) m_spans.push_back({m_text, std::nullopt});
        m_plainText = m_text;
    }
}

Vec2 Text::AnchorFraction(TextAnchor alignment)
{
    const int index = static_cast<int>(alignment);
    // A value outside the enum is treated as UpperLeft.
    if (index < 0 || index > static_cast<int>(TextAnchor::LowerRight)) return {0.0f, 1.0f};
    // LowerCenter is 7, so column 1 and row 2 give (0.5, 0).
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

} // namespace engine
