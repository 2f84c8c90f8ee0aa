#pragma once

// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine RippleAnim::Execute(float fDelay)
//   {
//       co_await WaitForSeconds(fDelay);   // game time (scaled)
//       co_await WaitForRealSeconds(1.0f); // real time
//       co_await NextFrame();              // the routine phase of the next frame
//       co_await EndOfFrame();             // after rendering, this frame
//       co_await OtherRoutine();           // runs another routine to its end, then goes on
//   }
//
// A `Routine` does nothing until a component starts it (`Component::StartRoutine`); it then runs at
// once up to its first wait. Frame phases: waits for a frame or for time resume after the component
// updates; end-of-frame waits resume after rendering. Even a wait of 0 seconds lasts until the
// next frame. A routine's frame is freed when it finishes, is stopped, or its owner is destroyed;
// stopping a routine from inside itself is safe (it is freed once it next suspends).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Object.h"

namespace engine {

class RoutineScheduler;

enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame };

// What the scheduler knows about one started routine (and its nested calls).
struct RoutineState {
    std::uint64_t id = 0;
    ObjectId owner;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current; // innermost nested routine, the one to resume
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;        // seconds on the clock the wait uses
    std::int64_t waitFrame = 0; // frame in which the wait began
    std::uint64_t waitPass = 0; // end-of-frame pass counter when the wait began
    bool finished = false;
    bool stopRequested = false;
    bool running = false; // inside a resume right now
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                promise_type& promise = h.promise();
                if (promise.continuation) {
                    promise.state->current = promise.continuation;
                    return promise.continuation;
                }
                promise.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A routine that throws is logged and ends; the exception never reaches the frame loop.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle) m_handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

    // `co_await child` inside another routine runs the child to its end in the same slot.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept
        {
            RoutineState* state = parent.promise().state;
            child.promise().state = state;
            child.promise().continuation = parent;
            state->current = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {m_handle}; }
    NestedAwaiter operator co_await() && noexcept { return {m_handle}; }

private:
    Handle m_handle;
};

// Names a started routine; stays valid (and reads as not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The waits a routine can `co_await`.
struct RoutineWaitAwaiter {
    RoutineWait kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline RoutineWaitAwaiter WaitForSeconds(float seconds)
{
    return {RoutineWait::Seconds, seconds};
}
inline RoutineWaitAwaiter WaitForRealSeconds(float seconds)
{
    return {RoutineWait::RealSeconds, seconds};
}
inline RoutineWaitAwaiter NextFrame()
{
    return {RoutineWait::NextFrame, 0.0f};
}
inline RoutineWaitAwaiter EndOfFrame()
{
    return {RoutineWait::EndOfFrame, 0.0f};
}

} // namespace engine
