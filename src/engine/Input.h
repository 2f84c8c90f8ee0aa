#pragma once

// The player's input as the game sees it: one pointer in screen pixels (origin bottom left, y up)
// and the back key. The host pushes raw events at any time; the world applies them at the start of
// the next frame, in order, and routes pointer presses to the scene (see PointerRouter).

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int finger = 0; // 0 for the mouse and for the first finger
    Vec2 position;  // screen pixels, y up
};

class Input {
public:
    // --- Host side -------------------------------------------------------------------------
    void PushPointer(PointerPhase phase, Vec2 screenPosition, int finger = 0);
    // The Android back key, or Escape, released.
    void PushBackKey() { m_bBackPending = true; }

    // --- Game side (valid during a frame) --------------------------------------------------
    Vec2 PointerPosition() const { return m_position; }
    bool IsPointerHeld() const { return m_bHeld; }
    bool WasPointerPressedThisFrame() const { return m_bPressedThisFrame; }
    bool WasPointerReleasedThisFrame() const { return m_bReleasedThisFrame; }
    // True in the frame after the back key (Escape) was released.
    bool WasBackKeyReleased() const { return m_bBackThisFrame; }

    // With multi-touch off (the default) only the finger that went down first while none was down
    // counts; others are ignored until it lifts.
    void SetMultiTouchEnabled(bool enabled) { m_bMultiTouch = enabled; }
    bool IsMultiTouchEnabled() const { return m_bMultiTouch; }

    // --- World side ------------------------------------------------------------------------
    // Starts a frame: clears the per-frame flags and hands over the queued events, which the world
    // applies one by one with `Apply`. The returned list stays valid until the next BeginFrame.
    const std::vector<PointerEvent>& BeginFrame();
    // Updates the pointer state for one event; false when the event is ignored (a second finger).
    bool Apply(const PointerEvent& event);

private:
    std::vector<PointerEvent> m_queue;
    std::vector<PointerEvent> m_frameEvents;
    Vec2 m_position;
    bool m_bHeld = false;
    int m_nActiveFinger = -1;
    bool m_bPressedThisFrame = false;
    bool m_bReleasedThisFrame = false;
    bool m_bBackPending = false;
    bool m_bBackThisFrame = false;
    bool m_bMultiTouch = false;
};

} // namespace engine
