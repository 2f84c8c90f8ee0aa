#pragma once

// The engine button: raises `onClick` when a press on its object (or on a child of it) is
// released over it, while the button and every canvas group over it are interactable. It needs
// a Graphic that catches input on its object or under it to be pressed at all.
//
// It hears the down and up too, only to track `IsPressed`; like every handler it shares them with
// the other components of its object (the game's press animation sits next to it).

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    // Never updates (the switch starts off).
    Button() { SetUpdateEnabled(false); }

    // Raised on a click while interactable. Listeners may destroy the button.
    Multicast<> onClick;

    // The button's own switch; true by default.
    bool GetInteractable() const { return m_bInteractable; }
    void SetInteractable(bool interactable);
    // Its own switch and every canvas group over it.
    bool IsInteractable() const;
    // Held down by the pointer since an interactable press, until the pointer lifts (anywhere).
    bool IsPressed() const { return m_bPressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool m_bInteractable = true;
    bool m_bPressed = false;
};

} // namespace engine
