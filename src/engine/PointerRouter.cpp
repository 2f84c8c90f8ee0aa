/*
 * Turns pointer events into calls on scene components, one press at a time. The down raycasts the
 * object trees and fixes the press target and the click and drag candidates; later moves and the
 * up read these back through weak handles. Calls go out through Send, which checks the target and
 * component again before each one, because handlers may change the scene. Handlers share m_data,
 * so the router keeps its own copies of the press state, and EndPress clears them after the up.
 */
#include "engine/PointerRouter.h"

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

// Active itself and up the tree, and neither it nor an ancestor waiting to be destroyed.
bool IsLive(const GameObject& object)
{
    for (const GameObject* node = &object; node; node = node->GetParent())
        if (!node->IsActiveSelf() || node->IsPendingDestroy()) return false;
    return true;
}

bool HasRaycastGraphic(const GameObject& object)
{
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->GetRaycastTarget() && !graphic->IsPendingDestroy()) return true;
    }
    return false;
}

// The object catches at `point` given that it and its ancestors are live.
bool CatchesAt(const GameObject& object, Vec2 point)
{
    return HasRaycastGraphic(object) && CanvasGroup::BlocksRaycasts(object) &&
           object.Transform().ContainsWorldPoint(point);
}

// Reverse drawing order: later children (drawn over earlier ones and over their parent) first.
GameObject* RaycastTree(GameObject& object, Vec2 point)
{
    // Returning here cuts off the whole subtree, which is how CatchesAt can take live ancestors
    // for granted.
    if (!object.IsActiveSelf() || object.IsPendingDestroy()) return nullptr;
    // The index is tested before it is decremented, so an object without children skips the loop
    // and the unsigned counter does not wrap into it.
    for (std::size_t i = object.GetChildCount(); i-- > 0;)
        if (GameObject* hit = RaycastTree(*object.GetChild(i), point)) return hit;
    return CatchesAt(object, point) ? &object : nullptr;
}

template <class... Handlers> bool HasLiveHandler(const GameObject& object)
{
    // The fold accepts a component that implements any one of the listed interfaces, so the drag
    // search stops at an object with just IBeginDragHandler or just IDragHandler.
    for (const auto& component : object.Components())
        if (!component->IsPendingDestroy() && ((dynamic_cast<Handlers*>(component.get()) != nullptr) || ...))
            return true;
    return false;
}

// The nearest object from `from` up its ancestors with a live handler of one of `Handlers`.
template <class... Handlers> GameObject* FindHandlerObject(GameObject* from)
{
    for (GameObject* node = from; node; node = node->GetParent())
        if (HasLiveHandler<Handlers...>(*node)) return node;
    return nullptr;
}

} // namespace

GameObject* PointerRouter::Raycast(Vec2 canvasPoint) const
{
    const auto& roots = m_world.Roots();
    for (std::size_t i = roots.size(); i-- > 0;)
        if (GameObject* hit = RaycastTree(*roots[i], canvasPoint)) return hit;
    return nullptr;
}

bool PointerRouter::CatchesInput(const GameObject& object)
{
    return IsLive(object) && HasRaycastGraphic(object) && CanvasGroup::BlocksRaycasts(object);
}

void PointerRouter::Route(const PointerEvent& event)
{
    // A nested event would overwrite m_data and refill m_handlers while Send is still looping over
    // it.
    if (m_bRouting) {
        Log::Error("A pointer event was routed from inside a pointer call; it is dropped");
        return;
    }
    m_bRouting = true;
    switch (event.phase) {
    case PointerPhase::Down:
        OnDown(event);
        break;
    case PointerPhase::Move:
        OnMove(event);
        break;
    case PointerPhase::Up:
        OnUp(event);
        break;
    }
    m_bRouting = false;
}

template <class Handler>
bool PointerRouter::Send(WeakRef<GameObject> target, void (Handler::*call)(PointerEventData&))
{
    GameObject* object = target.Get();
    if (!object || !IsLive(*object)) return false;
    // The list is taken before the first call, so components added meanwhile wait for the next one.
    m_handlers.clear();
    // The cast goes sideways from Component to an interface it may also derive from, and gives
    // null for components without it. Weak handles are stored because a call can destroy
    // components later in the list.
    for (const auto& component : object->Components())
        if (dynamic_cast<Handler*>(component.get()) && !component->IsPendingDestroy())
            m_handlers.emplace_back(component.get());
    bool heard = false;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        // The previous call may have destroyed, deactivated or moved anything: read it all again.
        Component* component = m_handlers[i].Get();
        object = target.Get();
        // Comparing the owner skips a component that no longer belongs to the target object.
        if (!component || !object || &component->GetGameObject() != object || component->IsPendingDestroy() ||
            !IsLive(*object))
            continue;
        (dynamic_cast<Handler*>(component)->*call)(m_data);
        heard = true;
    }
    return heard;
}

void PointerRouter::OnDown(const PointerEvent& event)
{
    if (m_bPressed) return; // a second finger (multi-touch on) while the first is down
    m_bPressed = true;
    m_data = PointerEventData{};
    m_data.position = event.position;
    m_data.pressPosition = event.position;
    m_pressPosition = event.position;
    m_data.finger = event.finger;
    m_data.eligibleForClick = true;
    m_pressTarget.Reset();
    m_dragTarget.Reset();
    m_bPressTaken = false;
    m_bDragging = false;

    GameObject* hit = Raycast(m_world.ScreenToCanvas(event.position));
    m_pressHit = hit;
    m_data.rawPointerPress = hit;
    m_data.pointerCurrentRaycast = hit;
    // Both candidates are chosen before the down call goes out, so a handler that reparents
    // objects does not change who may get the click or the drag.
    m_clickCandidate = FindHandlerObject<IPointerClickHandler>(hit);
    m_dragCandidate = FindHandlerObject<IBeginDragHandler, IDragHandler>(hit);
    if (GameObject* pressTarget = FindHandlerObject<IPointerDownHandler>(hit)) {
        m_pressTarget = pressTarget;
        m_data.pointerPress = pressTarget;
        // Kept as a flag because m_pressTarget reads empty if its object is destroyed. Without it,
        // OnUp would take that for a press nobody took and send the up to another object.
        m_bPressTaken = true;
        Send(m_pressTarget, &IPointerDownHandler::OnPointerDown);
    }
}

void PointerRouter::OnMove(const PointerEvent& event)
{
    // The delta needs the old position, so it is computed before the position is overwritten.
    m_data.delta = event.position - m_data.position;
    m_data.position = event.position;
    if (!m_bPressed) return; // no hover calls

    if (!m_bDragging) {
        // Measured from the router's own press position, since handlers can write to the one in
        // m_data. With a threshold of 10, a move from (100, 100) to (106, 108) is exactly 10 long
        // and starts nothing; (107, 108) starts the drag.
        if ((event.position - m_pressPosition).Length() <= m_fDragThreshold) return;
        GameObject* candidate = m_dragCandidate.Get();
        // Nothing is marked as begun here, so the click stays possible and a later move tries
        // again.
        if (!candidate || !IsLive(*candidate)) return;
        m_bDragging = true;
        m_dragTarget = candidate;
        m_data.dragging = true;
        m_data.eligibleForClick = false;
        m_data.pointerDrag = candidate;
        Send(m_dragTarget, &IBeginDragHandler::OnBeginDrag);
    }
    Send(m_dragTarget, &IDragHandler::OnDrag);
}

void PointerRouter::OnUp(const PointerEvent& event)
{
    if (!m_bPressed) return;
    m_data.delta = event.position - m_data.position;
    m_data.position = event.position;

    // "Released over" is judged where the pointer lifts, before any up handler moves things.
    GameObject* hit = Raycast(m_world.ScreenToCanvas(event.position));
    m_data.pointerCurrentRaycast = hit;
    const GameObject* clickTarget = m_clickCandidate.Get();
    // Decided before the up call, while eligibleForClick is read after it, so an up handler can
    // cancel the click but cannot alter the hit by moving objects.
    const bool releasedOver = clickTarget && hit && (hit == clickTarget || hit->IsDescendantOf(*clickTarget));

    if (m_bPressTaken) {
        Send(m_pressTarget, &IPointerUpHandler::OnPointerUp);
    } else if (GameObject* pressHit = m_pressHit.Get(); pressHit && IsLive(*pressHit)) {
        // If no ancestor handles the up, the search gives null, the handle is empty and Send
        // returns false.
        Send(WeakRef<GameObject>(FindHandlerObject<IPointerUpHandler>(pressHit)),
             &IPointerUpHandler::OnPointerUp);
    }
    if (releasedOver && m_data.eligibleForClick)
        Send(m_clickCandidate, &IPointerClickHandler::OnPointerClick);
    // Tests the router's own flag, so a handler writing to m_data.dragging does not suppress the
    // end of a drag.
    if (m_bDragging) Send(m_dragTarget, &IEndDragHandler::OnEndDrag);
    EndPress();
}

// Runs after the last call of the release, so those handlers still see the press links. Position,
// delta, finger and the last raycast hit are left in m_data for GetEventData.
void PointerRouter::EndPress()
{
    m_bPressed = false;
    m_bPressTaken = false;
    m_bDragging = false;
    m_pressHit.Reset();
    m_pressTarget.Reset();
    m_dragTarget.Reset();
    m_data.pointerPress.Reset();
    m_data.rawPointerPress.Reset();
    m_data.pointerDrag.Reset();
    m_data.dragging = false;
    m_data.eligibleForClick = false;
    m_clickCandidate.Reset();
    m_dragCandidate.Reset();
}

} // namespace engine
