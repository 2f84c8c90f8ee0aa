/*
 * Steps a world at a fixed time step and plays pointer and back-key input into it. Each input
 * method queues its event first and then steps, so the event is there when the frame begins. Drag,
 * Tap and TurnAround are built from the single-event methods and share the last pointer position
 * with them.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A zero or negative step falls back to 1/60, since Advance needs each frame to move the clock.
Runtime::Runtime(float fixedStep) : m_fFixedStep(fixedStep > 0.0f ? fixedStep : 1.0f / 60.0f)
{
    m_world.MakeCurrent();
}

void Runtime::Step()
{
    // Code without a world of its own (singleton look-ups, WorldLocal reads) follows the world
    // being stepped, so two runtimes stepped in turn each see their own.
    m_world.MakeCurrent();
    m_world.BeginFrame(m_fFixedStep);
    m_world.EndFrame();
    if (m_frameObserver) m_frameObserver();
}

void Runtime::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        Step();
}

void Runtime::Advance(float seconds)
{
    // The small tolerance keeps rounding in the clock from costing an extra frame. Zero or
    // negative seconds step nothing.
    const double end = m_world.GetTime().RealtimeSinceStartup() + seconds - 1e-6;
    while (m_world.GetTime().RealtimeSinceStartup() < end)
        Step();
}

void Runtime::Press(Vec2 screen)
{
    m_pointer = screen;
    m_world.GetInput().PushPointer(PointerPhase::Down, screen);
    Step();
}

void Runtime::MoveTo(Vec2 screen)
{
    m_pointer = screen;
    m_world.GetInput().PushPointer(PointerPhase::Move, screen);
    Step();
}

void Runtime::Release(Vec2 screen)
{
    m_pointer = screen;
    m_world.GetInput().PushPointer(PointerPhase::Up, screen);
    Step();
}

void Runtime::Drag(Vec2 from, Vec2 to, int steps)
{
    Press(from);
    // Guards the division below. With 10 steps the first move lands a tenth of the way along and
    // the last exactly on the target.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i)
        MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

void Runtime::Tap(Vec2 screen)
{
    Press(screen);
    Release(screen);
}

void Runtime::TurnAround(Vec2 centre, float degrees, float maxStepDegrees)
{
    // Angle and radius are taken once, before the loop, because each MoveTo overwrites the pointer
    // position.
    const Vec2 offset = m_pointer - centre;
    const float radius = offset.Length();
    const float start = std::atan2(offset.y, offset.x);
    if (maxStepDegrees <= 0.0f) maxStepDegrees = 5.0f;
    // Rounded up so no step exceeds the limit: 12 degrees at 5 gives 3 steps of 4. Zero degrees
    // still makes one move.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / maxStepDegrees)));
    for (int i = 1; i <= steps; ++i) {
        const float angle = start + degrees * kDegToRad * static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

void Runtime::PressBackKey()
{
    m_world.GetInput().PushBackKey();
    Step();
}

} // namespace engine
