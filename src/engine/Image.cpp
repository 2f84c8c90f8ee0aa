/*
 * Turns an image's fill settings into geometry, worked out afresh on each call: a start angle and
 * signed sweep for radial fills, a fractional rectangle for straight ones.
 */
#include "engine/Image.h"

namespace engine {

float Image::GetRadialStartDegrees() const
{
    switch (m_fillOrigin) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return 90.0f;
    case FillOrigin::Left:
        return 180.0f;
    case FillOrigin::Bottom:
        return 270.0f;
    }
    return 90.0f;
}

float Image::GetRadialSweepDegrees() const
{
    // An amount of 0.25 gives -90 when clockwise and 90 otherwise.
    const float sweep = 360.0f * m_fFillAmount;
    return m_bFillClockwise ? -sweep : sweep;
}

void Image::GetFillRect(Vec2& min, Vec2& max) const
{
    min = {0.0f, 0.0f};
    max = {1.0f, 1.0f};
    if (m_type != ImageType::Filled) return;
    const float amount = m_fFillAmount;
    if (m_fillMethod == FillMethod::Horizontal) {
        // At amount 0.25, filling from the right covers x 0.75..1; from the left, 0..0.25.
        if (m_fillOrigin == FillOrigin::Right)
            min.x = 1.0f - amount;
        else
            max.x = amount;
    } else if (m_fillMethod == FillMethod::Vertical) {
        if (m_fillOrigin == FillOrigin::Top)
            min.y = 1.0f - amount;
        else
            max.y = amount;
    }
}

} // namespace engine
