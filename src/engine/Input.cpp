/*
 * Buffers pointer events until a frame begins, then turns them into held, pressed and released
 * state. BeginFrame must run before the Apply calls for its events, since it clears the flags they
 * set.
 */
#include "engine/Input.h"

namespace engine {

void Input::PushPointer(PointerPhase phase, Vec2 screenPosition, int finger)
{
    m_queue.push_back({phase, finger, screenPosition});
}

const std::vector<PointerEvent>& Input::BeginFrame()
{
    m_bPressedThisFrame = false;
    m_bReleasedThisFrame = false;
    // Moving the pending flag across makes a back key pushed during a frame show in the next one.
    m_bBackThisFrame = m_bBackPending;
    m_bBackPending = false;
    // Swap keeps both buffers' capacity, so steady frames do not allocate.
    m_frameEvents.clear();
    m_frameEvents.swap(m_queue);
    return m_frameEvents;
}

bool Input::Apply(const PointerEvent& event)
{
    switch (event.phase) {
    case PointerPhase::Down:
        if (m_bHeld && !m_bMultiTouch) return false; // one pointer only
        m_bHeld = true;
        m_nActiveFinger = event.finger;
        m_bPressedThisFrame = true;
        m_position = event.position;
        return true;
    case PointerPhase::Move:
        if (m_bHeld && event.finger != m_nActiveFinger && !m_bMultiTouch) return false;
        m_position = event.position;
        return true;
    case PointerPhase::Up:
        // Drops the late Up of a second finger whose Down was ignored, once the first has lifted.
        if (!m_bHeld) return false;
        if (event.finger != m_nActiveFinger && !m_bMultiTouch) return false;
        m_bHeld = false;
        m_nActiveFinger = -1;
        // A Down and Up in one frame leave both flags set, so a quick tap is still seen.
        m_bReleasedThisFrame = true;
        m_position = event.position;
        return true;
    }
    return false;
}

} // namespace engine
