#pragma once

// The state every drawn UI component shares (Image and Text): a colour whose alpha channel is the
// component's own fade, and whether its rectangle catches the pointer. It only holds state; the
// front end draws it with its object's world placement, multiplying this alpha by the effective
// alpha of the object's canvas groups (CanvasGroup::EffectiveAlpha).
//
// Graphics never update: the per-frame switch starts off (a subclass that needs Update turns it on).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    // Every channel in [0, 1]; alpha is `GetColor().a`.
    Color GetColor() const { return m_color; }
    // Sets all four channels, alpha included, each clamped to [0, 1].
    void SetColor(Color color);
    // Sets red, green and blue and keeps the current alpha, so a tint does not undo a fade.
    void SetColorKeepAlpha(Color color);

    // The colour's alpha, in [0, 1]; tweens fade through these. A value outside is clamped, and a
    // NaN reads as 0 (fully transparent) rather than poisoning the drawing.
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha);

    // Whether the object catches the pointer (see PointerRouter: the topmost catching object takes a
    // press). Independent of alpha: a fully transparent graphic still catches.
    bool GetRaycastTarget() const { return m_bRaycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { m_bRaycastTarget = raycastTarget; }

    // Clamps to [0, 1]; NaN reads as 0.
    static float ClampChannel(float value);

protected:
    explicit Graphic(bool raycastTarget);

private:
    Color m_color;
    bool m_bRaycastTarget;
};

} // namespace engine
