/*
 * Measures a press in screen pixels against a formation's outer edge, and in canvas units against
 * each shown ring.
 */
#include "rules/PickRules.h"

#include <cmath>
#include <cstddef>

float PickRules::EdgeDistance(engine::Vec2 p, const Target& target, float fRatio, float& fLen)
{
    const engine::Vec2 c = target.centre;
    const engine::Vec2 toPress = p - c;
    const float distance = toPress.Length();
    // A press exactly on the centre has no direction; dividing by its zero length would give NaN.
    const engine::Vec2 u = distance > 0.0f ? toPress / distance : engine::Vec2{};
    // The point of the outer ring on the line from the centre through the press.
    const engine::Vec2 e = c + u * (target.fOuterRadius * fRatio);
    fLen = distance / fRatio;
    return (e - p).Length();
}

int PickRules::PickSlot(float fLen, const std::array<float, c_nSlotCount>& radii,
                        const std::array<bool, c_nSlotCount>& shown)
{
    int selected = -1;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < radii.size(); ++i) {
        if (!shown[i]) continue;
        const float diff = std::fabs(radii[i] - fLen);
        // Strict, so with radii 100 and 60 in slots 0 and 1 a press at 80 stays on slot 0.
        if (diff < best) {
            selected = static_cast<int>(i);
            best = diff;
        }
    }
    return selected;
}
