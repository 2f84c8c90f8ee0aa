/*
 * Drives coroutines through their waits and frees them at moments when no coroutine is executing.
 * Start and the two phase methods hand a state to Resume, which runs the coroutine until it
 * suspends; on the way out a wait reaches BeginWait, which records what the next phase must check.
 * Stopping only sets a flag, and Collect later destroys the flagged and finished states. The
 * resume depth ties these together: while it is above zero, Collect does nothing and the outer
 * call cleans up.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception()
{
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type. Neither
        // handler throws it on, so it does not reach Resume through this function.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    // The coroutine then runs its final suspend; a nested routine's caller carries on.
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) const noexcept
{
    // Only bookkeeping happens here. Since this returns void, the coroutine stays suspended and
    // control goes back to whoever resumed it.
    RoutineState* state = h.promise().state;
    state->scheduler->BeginWait(*state, kind, seconds);
}

RoutineScheduler::~RoutineScheduler()
{
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner)
{
    if (!routine.IsValid()) return {};
    Routine::Handle handle = routine.Release();
    auto state = std::make_unique<RoutineState>();
    // Incremented before use, so the first id is 1.
    state->id = ++m_nextId;
    state->owner = owner;
    state->scheduler = this;
    state->root = handle;
    state->current = handle;
    // Must be set before the first Resume, because await_suspend reads the state from the promise.
    handle.promise().state = state.get();
    RoutineState& ref = *state;
    m_routines.push_back(std::move(state));
    // Taken before Collect, which frees the state at once if the routine finished without waiting.
    const RoutineHandle result{ref.id};
    Resume(ref);
    Collect();
    return result;
}

void RoutineScheduler::BeginWait(RoutineState& state, RoutineWait kind, float seconds)
{
    state.wait = kind;
    state.waitFrame = m_time.FrameCount();
    // The pass number lets the end-of-frame phase tell old waits from new ones. A wait begun
    // during pass 5 stores 5 and is not due until pass 6; one begun before pass 5 stores at most 4
    // and resumes in it.
    state.waitPass = m_endOfFramePass;
    if (kind == RoutineWait::Seconds) state.wakeAt = m_time.TimeSinceStart() + seconds;
    if (kind == RoutineWait::RealSeconds) state.wakeAt = m_time.RealtimeSinceStartup() + seconds;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    if (state.finished || state.stopRequested) return;
    // Cleared first, so a kind left over from the last wait cannot make the state due again;
    // BeginWait sets a new one if the routine waits.
    state.wait = RoutineWait::None;
    state.running = true;
    // A counter, not a flag, because a running routine may call Start, which resumes another one
    // inside this call.
    ++m_resumeDepth;
    state.current.resume();
    --m_resumeDepth;
    state.running = false;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!handle) return;
    for (auto& state : m_routines)
        if (state->id == handle.id) state->stopRequested = true;
    // Called from inside a routine, this returns without freeing, and the flagged state goes when
    // the outermost Start or phase collects.
    Collect();
}

void RoutineScheduler::StopAllOf(ObjectId owner)
{
    for (auto& state : m_routines)
        if (state->owner == owner) state->stopRequested = true;
    Collect();
}

void RoutineScheduler::StopAll()
{
    for (auto& state : m_routines)
        state->stopRequested = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    if (!handle) return false;
    for (const auto& state : m_routines)
        if (state->id == handle.id) return !state->finished && !state->stopRequested;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(),
                      [](const auto& state) { return !state->finished && !state->stopRequested; }));
}

void RoutineScheduler::ResumeFrameAndTimeWaits()
{
    const std::int64_t frame = m_time.FrameCount();
    // Routines started while this runs are appended; their waits began this frame, so they are
    // skipped until the next one. Indexing (not iterators) survives the appends.
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        RoutineState& state = *m_routines[i];
        // The frame test also holds back timed waits: a zero-second wait begun in frame 10 resumes
        // in frame 11 at the earliest.
        if (state.finished || state.stopRequested || state.running || state.waitFrame >= frame) continue;
        bool due = false;
        switch (state.wait) {
        case RoutineWait::NextFrame:
            due = true;
            break;
        case RoutineWait::Seconds:
            due = m_time.TimeSinceStart() >= state.wakeAt;
            break;
        case RoutineWait::RealSeconds:
            due = m_time.RealtimeSinceStartup() >= state.wakeAt;
            break;
        // End-of-frame waits belong to ResumeEndOfFrameWaits and are left alone here.
        default:
            break;
        }
        if (due) Resume(state);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrameWaits()
{
    // Raised before the loop so that waits begun by routines resumed below carry this pass number
    // and fail the test against it.
    const std::uint64_t pass = ++m_endOfFramePass;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        RoutineState& state = *m_routines[i];
        if (state.finished || state.stopRequested || state.running) continue;
        if (state.wait == RoutineWait::EndOfFrame && state.waitPass < pass) Resume(state);
    }
    Collect();
}

void RoutineScheduler::Collect()
{
    // Frames are freed only when no routine is mid-resume: a routine may stop itself or its owner.
    if (m_resumeDepth > 0) return;
    for (std::size_t i = 0; i < m_routines.size();) {
        RoutineState& state = *m_routines[i];
        if (state.finished || state.stopRequested) {
            // Taken out of the list before its frame is destroyed, since destructors run by
            // destroy() may call back into the scheduler and change the list. The index stays put
            // because the next state has moved into it. A state flagged at an index already passed
            // waits for the next Collect, and the phases skip it until then.
            std::unique_ptr<RoutineState> dead = std::move(m_routines[i]);
            m_routines.erase(m_routines.begin() + static_cast<std::ptrdiff_t>(i));
            // Destroying the root frame destroys the nested routines it holds as temporaries.
            // A destructor run here may stop other routines; they are only flagged.
            ++m_resumeDepth;
            dead->root.destroy();
            --m_resumeDepth;
        } else {
            ++i;
        }
    }
}

} // namespace engine
