/*
 * Answers each tree query by walking from an object up through its parents and folding the groups
 * it meets into one value: a product for alpha, a logical "and" for the two switches. Nothing is
 * cached, so a changed group or a moved object shows in the next query.
 */
#include "engine/CanvasGroup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

namespace {

// Calls `visit` for every group that applies to `object`, nearest first.
template <class Visit> void ForEachGroupOver(const GameObject& object, Visit&& visit)
{
    for (const GameObject* node = &object; node; node = node->GetParent()) {
        bool stopHere = false;
        for (const auto& component : node->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || group->IsPendingDestroy()) continue;
            visit(*group);
            // The stop is only noted here, so the other groups on the same object still count; the
            // walk ends before the parent.
            stopHere = stopHere || group->GetIgnoreParentGroups();
        }
        if (stopHere) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha)
{
    m_fAlpha = std::isnan(alpha) ? 0.0f : Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    // Nested groups of 0.5 and 0.4 give 0.2.
    ForEachGroupOver(object, [&](const CanvasGroup& group) { alpha *= group.m_fAlpha; });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object)
{
    bool interactable = true;
    ForEachGroupOver(object,
                     [&](const CanvasGroup& group) { interactable = interactable && group.m_bInteractable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object)
{
    bool blocks = true;
    ForEachGroupOver(object, [&](const CanvasGroup& group) { blocks = blocks && group.m_bBlocksRaycasts; });
    return blocks;
}

} // namespace engine
