#pragma once

// Sends the pointer's presses, drags and releases to the scene objects under it. The world calls
// `Route` for every pointer event Input accepted, at the start of the frame, before any Update.
//
// Who catches a press (the raycast): the topmost object that catches input under the pointer, where
//   - an object catches input when it and all its ancestors are active and not being destroyed, it
//     has an Image or Text (any Graphic) with raycastTarget on whose destruction has not been asked
//     for, no canvas group over it has blocksRaycasts off, and its rectangle (rotated and scaled as
//     drawn) contains the point;
//   - topmost means drawn last: parents before children, siblings in order, later roots above
//     earlier ones. Alpha and fill do not matter; a pointer over nothing that catches starts a press
//     that calls nobody (the scene may still poll Input).
//
// The calls of one press, each to every handler component of the chosen object, in component order
// (a Button and the game's own press animation on one object both hear the down and up):
//   down   to the nearest object with an IPointerDownHandler, from the hit up through its
//          ancestors; it becomes `pointerPress`. The click and drag candidates are picked now too:
//          the nearest IPointerClickHandler, and the nearest IBeginDragHandler or IDragHandler,
//          from the hit up.
//   move   once the pointer is more than the drag threshold from the press position (screen
//          pixels), the drag candidate gets OnBeginDrag and becomes `pointerDrag`; the click is
//          then off. Every move from then on (that one included) sends OnDrag to it.
//   up     to `pointerPress`, wherever the pointer is now (its own up handlers only: an object that
//          did not take the down does not hear the up); if no object took the down, to the nearest
//          IPointerUpHandler from the press hit up.
//          Then OnPointerClick to the click candidate if no drag began and the raycast at release
//          hits the candidate or one of its descendants ("released over the pressed object"). A
//          begun drag cancels the click even when it ends over the object, so a ring that is both
//          dragged and tapped never takes a drag for a tap; a down or up handler may also cancel
//          it by clearing `eligibleForClick`.
//          Then OnEndDrag to `pointerDrag` if a drag began.
//
// Handlers may destroy or reparent anything, deactivate objects or load scenes. Every link is a weak
// handle, re-read before each call: a component only hears a call while its destruction has not been
// asked for and its object is active in the tree. Components added during a call first hear the next
// one.
//
// One pointer: the router follows Input, which with multi-touch off (the game's setting) passes on
// only the first finger. With multi-touch on, Input merges the fingers into one pointer, and so does
// the router: a second down during a press is ignored, any finger moves it, the first up of any
// finger ends it.
// Either way a press in the router lasts exactly as long as Input holds the pointer.

#include <vector>

#include "engine/Input.h"
#include "engine/PointerEvents.h"

namespace engine {

class Component;
class GameObject;
class World;

class PointerRouter {
public:
    // Screen pixels the pointer must move past, from where it went down, before a drag begins.
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit PointerRouter(World& world) : m_world(world) {}
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Routes one applied pointer event (screen pixels, y up). Called by World::BeginFrame; a call
    // from inside a pointer call is refused with a log line.
    void Route(const PointerEvent& event);

    // The topmost object catching input at a point in canvas units, or nullptr.
    GameObject* Raycast(Vec2 canvasPoint) const;
    // Whether `object` would catch input at a point its rectangle contains (every rule above but
    // the geometry).
    static bool CatchesInput(const GameObject& object);

    float GetDragThreshold() const { return m_fDragThreshold; }
    // Screen pixels, not negative.
    void SetDragThreshold(float pixels) { m_fDragThreshold = pixels > 0.0f ? pixels : 0.0f; }

    // A press is in progress (down seen, up not yet).
    bool IsPressed() const { return m_bPressed; }
    // The state of the current (or last) press.
    const PointerEventData& GetEventData() const { return m_data; }

private:
    void OnDown(const PointerEvent& event);
    void OnMove(const PointerEvent& event);
    void OnUp(const PointerEvent& event);
    void EndPress();
    // Sends one call to every live handler component of `target`; false if none heard it.
    template <class Handler> bool Send(WeakRef<GameObject> target, void (Handler::*call)(PointerEventData&));

    World& m_world;
    // What handlers see. They may write to it (clearing eligibleForClick is meant to be used), so
    // the routing itself keeps its own copies of the press below.
    PointerEventData m_data;
    bool m_bPressed = false;
    bool m_bPressTaken = false; // an object took the down call (then the up goes to it alone)
    bool m_bDragging = false;
    Vec2 m_pressPosition; // screen pixels
    WeakRef<GameObject> m_pressHit;
    WeakRef<GameObject> m_pressTarget;
    WeakRef<GameObject> m_dragTarget;
    WeakRef<GameObject> m_clickCandidate;
    WeakRef<GameObject> m_dragCandidate;
    float m_fDragThreshold = kDefaultDragThreshold;
    bool m_bRouting = false;
    std::vector<WeakRef<Component>> m_handlers; // scratch for Send, reused so presses do not allocate
};

} // namespace engine
