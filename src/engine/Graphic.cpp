/*
 * The setters route channels through ClampChannel, so whatever they store stays in 0..1.
 */
#include "engine/Graphic.h"

#include <cmath>

namespace engine {

Graphic::Graphic(bool raycastTarget) : m_bRaycastTarget(raycastTarget)
{
    SetUpdateEnabled(false);
}

float Graphic::ClampChannel(float value)
{
    // NaN is tested first because its comparisons are false, which could let it slip through a
    // clamp.
    return std::isnan(value) ? 0.0f : Clamp01(value);
}

void Graphic::SetColor(Color color)
{
    m_color = {ClampChannel(color.r), ClampChannel(color.g), ClampChannel(color.b), ClampChannel(color.a)};
}

void Graphic::SetColorKeepAlpha(Color color)
{
    SetColor(color.WithAlpha(m_color.a));
}

void Graphic::SetAlpha(float alpha)
{
    m_color.a = ClampChannel(alpha);
}

} // namespace engine
