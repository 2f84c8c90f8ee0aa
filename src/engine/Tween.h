#pragma once

// A weak handle to one tween, and the settings chained on it:
//
//     Tweens::Fade(*image, 0.0f, 0.215f).SetEase(Ease::InOutSine).SetDelay(0.1f).OnComplete([this] { ... });
//
// The handle names its tween by manager, slot index and generation. Once the tween has completed
// or been killed (or its world is gone) the handle reads as not active, and every call on it does
// nothing, so a component may keep one in a member and call Kill() on it in OnDestroy without
// checking. Copies name the same tween.
//
// Settings may be changed until the tween starts (its first update after the delay); the timing
// ones (delay, loops) are fixed once it is in a sequence. Ease and callbacks may change at any time.
//
// Callbacks (main thread, during the tween phase of the frame, or inside Complete/Kill calls):
//   OnUpdate    after every update that moved the value (also the last one);
//   OnComplete  once, when it reaches its end (also through Complete()); inside a looping sequence,
//               every time the sequence plays it to its end;
//   OnKill      once, when it ends for any reason: completed, Complete(), Kill(). Not called when it
//               is dropped because its target or link was destroyed, or when its world goes away,
//               since the code it would run may belong to what was destroyed.
// A callback may start, complete or kill any tween, itself included.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;

// How a looping tween starts its next loop.
enum class LoopType : std::uint8_t {
    Restart,     // jumps back to the start value
    Yoyo,        // plays backwards, then forwards again (the ease mirrored in time)
    Incremental, // goes on from the end value by the same change again
};

// The weak name of a tween or sequence. Serial 0 names nothing.
struct TweenRef {
    std::uint32_t manager = 0; // serial of the owning TweenManager
    std::uint32_t index = 0;   // slot in its pool
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return manager == 0; }
    constexpr bool operator==(const TweenRef&) const = default;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenRef ref) : m_ref(ref) {}

    // --- State -----------------------------------------------------------------------------
    // Not yet completed or killed (also while waiting out its delay, and while it belongs to a
    // running sequence).
    bool IsActive() const;
    // Active and not paused; a tween inside a sequence follows its sequence.
    bool IsPlaying() const;
    // Seconds of one loop (or of all loops), without the delay; infinity for endless loops. 0 for
    // an inactive handle.
    float Duration(bool includeLoops = false) const;
    // Loops played to their end so far (a top-level tween or sequence; 0 for one in a sequence).
    int CompletedLoops() const;

    // --- Settings (chainable) ----------------------------------------------------------------
    // The curve; Ease::Default (OutQuad) unless set. Without an overshoot the Back curves use
    // 1.70158 and Flash swings 3 times (see Ease.h); the period only shapes Flash.
    Tween SetEase(Ease ease) const;
    Tween SetEase(Ease ease, float overshootOrAmplitude) const;
    Tween SetEase(Ease ease, float overshootOrAmplitude, float period) const;
    // Seconds to wait before starting (negative reads as 0). The start value is read when the
    // delay is over.
    Tween SetDelay(float seconds) const;
    // Plays `count` times (0 counts as 1; -1 or any negative: endlessly).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value given at creation is a change from the start value instead.
    Tween SetRelative(bool relative = true) const;
    // Runs on real time instead of game time, so a time scale of 0 (a paused game) does not stop it.
    Tween SetUnscaledTime(bool unscaled = true) const;
    // Starts from this value instead of the target's current one; the target jumps to it when the
    // tween starts. Floats fill x, 2D values x and y.
    Tween SetFrom(float value) const;
    Tween SetFrom(Vec2 value) const;
    Tween SetFrom(Vec3 value) const;
    // A tag for TweenManager::KillById; a name is hashed to the same kind of number.
    Tween SetId(std::int64_t id) const;
    Tween SetId(std::string_view name) const;
    // Drops the tween (silently, like a destroyed target) once `owner` is destroyed; for tweens
    // whose callbacks use an object other than their target.
    Tween SetLink(const Object& owner) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnKill(std::function<void()> callback) const;

    // --- Control -----------------------------------------------------------------------------
    // Pause keeps it where it is until Play. Both do nothing on a tween inside a sequence.
    void Pause() const;
    void Play() const;
    // Ends it now; with `complete`, first jumps to the end as Complete() does. On a tween inside a
    // sequence this does nothing but log a warning: kill the sequence instead.
    void Kill(bool complete = false) const;
    // Jumps to the end value (an endless tween: the end of its current loop), calls OnComplete
    // and OnKill, and ends. A sequence plays every remaining step, callbacks included.
    void Complete() const;

    TweenRef Ref() const { return m_ref; }
    bool operator==(const Tween& other) const { return m_ref == other.m_ref; }

protected:
    TweenRef m_ref;
};

} // namespace engine
