#pragma once

// Settings an object passes down to everything under it: a fade (alpha), whether its buttons react
// (interactable), and whether its graphics catch the pointer at all (blocks raycasts). Groups nest:
// the queries below combine every group on the object and on its ancestors, up to and including the
// first group that ignores its parent groups. A group whose destruction has been asked for no
// longer counts.

#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    // Never updates (the switch starts off).
    CanvasGroup() { SetUpdateEnabled(false); }

    // In [0, 1], 1 by default; clamped, NaN reads as 0. Tweens fade through these.
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha);
    // Buttons under a group that is not interactable do not fire; true by default.
    bool GetInteractable() const { return m_bInteractable; }
    void SetInteractable(bool interactable) { m_bInteractable = interactable; }
    // Off: graphics under this group do not catch the pointer (it falls through to what lies
    // beneath); true by default.
    bool GetBlocksRaycasts() const { return m_bBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_bBlocksRaycasts = blocks; }
    // On: groups above this one do not affect it or what is under it; false by default.
    bool GetIgnoreParentGroups() const { return m_bIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_bIgnoreParentGroups = ignore; }

    // --- Tree queries (used by the renderer, the pointer router and Button) -----------------
    // The product of the alphas of the groups over `object` (itself included); 1 with none.
    static float EffectiveAlpha(const GameObject& object);
    // False if any group over `object` is not interactable.
    static bool IsInteractable(const GameObject& object);
    // False if any group over `object` does not block raycasts: then the object catches no input.
    static bool BlocksRaycasts(const GameObject& object);

private:
    float m_fAlpha = 1.0f;
    bool m_bInteractable = true;
    bool m_bBlocksRaycasts = true;
    bool m_bIgnoreParentGroups = false;
};

} // namespace engine
