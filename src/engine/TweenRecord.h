#pragma once

// The pooled state of one tween or sequence. Internal to the tween library (TweenManager, Tween,
// Sequence); game code holds Tween handles instead.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace engine {

inline TweenCallback MakeTweenCallback(std::function<void()> callback)
{
    return callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
}

// Seconds as the library takes them: negative and NaN read as 0, so does infinity.
inline float ClampSeconds(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

enum class TweenState : std::uint8_t { Free, Alive, Dead };

// What a record writes to.
enum class TweenChannel : std::uint8_t {
    None,      // nothing (a delayed call)
    Transform, // a property of the target object's RectTransform
    Property,  // a float of the target component, through function pointers
    Custom,    // a getter and setter (generic and virtual tweens)
    Sequence,  // a timeline of other records
};

// Where a tween stands on its own timeline; changes are what fire rewinds and OnComplete.
enum class TweenPhase : std::uint8_t { Before, Active, After };

// One step of a sequence: a child record or a callback, at a time on the timeline.
struct SequenceStep {
    double at = 0.0;                   // seconds from the timeline's start
    std::uint32_t child = 0xFFFFFFFFu; // record index, or kNoRecord for a callback
    bool fired = false;                // a callback: the playhead is at or past `at`
    TweenCallback callback;
};

struct TweenRecord {
    static constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;

    // --- Identity and state ---
    std::uint32_t generation = 1; // bumped when it ends, so old handles read as inactive
    TweenState state = TweenState::Free;
    TweenChannel channel = TweenChannel::None;
    TweenProperty property = TweenProperty::AnchoredPosition;
    TweenPhase phase = TweenPhase::Before;
    std::uint8_t axes = kTweenAxesAll;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool ticked = false;   // has had an update (it can no longer join a sequence)
    bool captured = false; // start and end values are read
    bool hasFrom = false;
    bool punch = false;
    bool completing = false; // inside Complete(): a second call does nothing
    bool hasId = false;
    std::uint32_t parent = kNoRecord;
    std::int64_t id = 0;
    ObjectId target;
    ObjectId link;

    // --- Timing ---
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    double elapsed = 0.0; // top level: seconds played, delay included

    // --- Shape ---
    Ease ease = Ease::Default;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    int vibrato = 10;
    float elasticity = 1.0f;

    // --- Values ---
    Vec3 given; // the end value, or the change when relative, or the punch
    Vec3 from;  // start value when hasFrom
    Vec3 start;
    Vec3 end;
    TweenManager::FloatGetter getFloat = nullptr;
    TweenManager::FloatSetter setFloat = nullptr;
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;

    // --- Callbacks ---
    TweenCallback onComplete;
    TweenCallback onUpdate;
    TweenCallback onKill;

    // --- Sequence ---
    std::vector<SequenceStep> steps; // sorted by `at`, ties in the order added
    double length = 0.0;             // seconds of one loop of the timeline
    double lastStart = 0.0;          // where the step added last starts (for Join)
    std::int64_t loop = 0;           // the loop the playhead is in
    double playhead = 0.0;           // last timeline position played

    bool IsSequence() const { return channel == TweenChannel::Sequence; }
    bool IsOwned() const { return parent != kNoRecord; }
    // Seconds of the whole record on its parent's timeline: delay and every loop.
    double Span() const
    {
        const double one = IsSequence() ? length : static_cast<double>(duration);
        return static_cast<double>(delay) + one * static_cast<double>(loops < 0 ? 1 : loops);
    }
    // Back to a free slot's defaults; keeps the generation and the step list's memory.
    void Reset()
    {
        const std::uint32_t keepGeneration = generation;
        std::vector<SequenceStep> keepSteps = std::move(steps);
        keepSteps.clear();
        *this = TweenRecord{};
        generation = keepGeneration;
        steps = std::move(keepSteps);
    }
};

} // namespace engine
