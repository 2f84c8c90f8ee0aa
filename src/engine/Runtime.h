#pragma once

// The headless host for tests and tools: a world stepped with a fixed time step, and a pointer
// driver that presses, moves and releases at screen positions through the same input path the app
// uses (queued events, applied and routed at the start of the next frame).

#include <cstdint>
#include <functional>

#include "engine/World.h"

namespace engine {

class Runtime {
public:
    // `fixedStep` in seconds (60 frames a second by default).
    explicit Runtime(float fixedStep = 1.0f / 60.0f);

    World& GetWorld() { return m_world; }
    float FixedStep() const { return m_fFixedStep; }

    // One whole frame (all phases; there is no rendering headless).
    void Step();
    void Step(int frames);
    // Called after every whole frame this runtime steps (the pointer driver's frames too), for
    // observers such as the determinism hash; empty by default.
    void SetFrameObserver(std::function<void()> observer) { m_frameObserver = std::move(observer); }
    // Steps until at least `seconds` of real time have passed.
    void Advance(float seconds);

    // --- Pointer driver (screen pixels, y up) ------------------------------------------------
    // Each call queues an event and steps one frame so it is applied and routed.
    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release(Vec2 screen);
    void Release() { Release(m_pointer); }
    // Press at `from`, move to `to` in `steps` even steps (one frame each), release at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    // Press and release at one place.
    void Tap(Vec2 screen);
    // Moves round `centre` from the pointer's current angle by `degrees` (counter-clockwise
    // positive) at the current distance, in steps of at most `maxStepDegrees`, one frame each.
    void TurnAround(Vec2 centre, float degrees, float maxStepDegrees = 5.0f);
    Vec2 PointerPosition() const { return m_pointer; }
    void PressBackKey();

private:
    World m_world;
    float m_fFixedStep;
    Vec2 m_pointer;
    std::function<void()> m_frameObserver;
};

} // namespace engine
