#pragma once

// What a pointer call tells its handler, and the handler interfaces a component implements to take
// pointer calls. A game component derives from `Component` and from the interfaces it needs:
//
//     class GameRingContainer : public Component, public IPointerDownHandler, public IDragHandler { ... };
//
// The PointerRouter decides which object gets each call (see PointerRouter.h for the rules); every
// handler component of that object then gets it, in component order.

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// The state of the one pointer during a press, shared by every call of that press. Positions are
// screen pixels, origin bottom left, y up (as Input reports them); `World::ScreenToCanvas` turns them
// into canvas units. Object links are weak: a handler may destroy anything, so read them with `Get()`
// and expect empty ones.
struct PointerEventData {
    Vec2 position;      // where the pointer is now
    Vec2 pressPosition; // where it went down
    Vec2 delta;         // movement since the previous event of this press (zero on the down)
    int finger = 0;     // the finger of this press (0 for the mouse)

    // The topmost object catching input under the pointer when it went down (the raycast hit).
    WeakRef<GameObject> rawPointerPress;
    // The object that took the down call: the nearest one with an IPointerDownHandler from the hit up.
    WeakRef<GameObject> pointerPress;
    // The object taking the drag calls, set when the drag begins.
    WeakRef<GameObject> pointerDrag;
    // The raycast hit of the current event; refreshed on the down and on the up only (no hover).
    WeakRef<GameObject> pointerCurrentRaycast;

    // The pointer moved past the drag threshold and a drag handler took the drag; stays true through
    // the up, click and end-drag calls of the release.
    bool dragging = false;
    // The press may still end in a click: cleared when a drag begins. A down or up handler may
    // clear it itself to swallow the click.
    bool eligibleForClick = false;
};

// Interfaces for pointer calls. Each call gets the press's shared data; see PointerRouter.h for
// when and to whom each is sent.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
