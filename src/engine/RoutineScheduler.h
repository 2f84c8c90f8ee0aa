#pragma once

// Runs the routines of one world: starts them, resumes them in their frame phase, and frees them
// when they finish, are stopped, or their owner goes. Resuming never allocates.

#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` for `owner` and runs it up to its first wait. An empty routine gives an
    // empty handle.
    RoutineHandle Start(Routine routine, ObjectId owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame phases, called by the world.
    void ResumeFrameAndTimeWaits();
    void ResumeEndOfFrameWaits();

    // Called by a waiting routine as it suspends.
    void BeginWait(RoutineState& state, RoutineWait kind, float seconds);

private:
    void Resume(RoutineState& state);
    void Collect();

    const Time& m_time;
    std::vector<std::unique_ptr<RoutineState>> m_routines;
    std::uint64_t m_nextId = 0;
    std::uint64_t m_endOfFramePass = 0;
    int m_resumeDepth = 0;
};

} // namespace engine
