/*
 * Checks the button's own switch and the canvas groups over it afresh at each press and click, so
 * a press does not guarantee its click.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

void Button::SetInteractable(bool interactable)
{
    m_bInteractable = interactable;
    // Switching back on does not bring the press back.
    if (!interactable) m_bPressed = false;
}

bool Button::IsInteractable() const
{
    return m_bInteractable && CanvasGroup::IsInteractable(GetGameObject());
}

void Button::OnPointerDown(PointerEventData&)
{
    m_bPressed = IsInteractable();
}

void Button::OnPointerUp(PointerEventData&)
{
    m_bPressed = false;
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
