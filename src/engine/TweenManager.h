#pragma once

// Runs the tweens and sequences of one world. Game code goes through the friendlier `Tweens::`
// functions (Tweens.h); this is the core they stand on.
//
// Timing: the world calls Update once a frame, in the tween phase (after component updates and
// routines), with the frame's scaled and real seconds. A tween created at any point before that
// phase is first advanced by that frame's time; one created during the tween phase itself (by a
// tween's callback) or after it (end-of-frame routines, OnDestroy) is first advanced in the next
// frame. On the update where it reaches its end its value is set to the end value exactly, then
// OnUpdate, OnComplete and OnKill run, in that order. A zero duration reaches the end on its first
// update, whatever its loops.
//
// Targets: transform tweens target their scene object, fades their component, generic tweens the
// object named at creation (or nothing). Targets are held by id, so a tween whose target has been
// destroyed is dropped silently (no callbacks) at its next update, or at the next call that would
// touch it.
//
// Storage: tweens live in a pool of fixed-size blocks that never move, reused through a free list;
// updating running tweens allocates nothing. Ended tweens are freed after the outermost call that
// runs callbacks returns, so a callback may kill or complete anything, itself included.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace engine {

class GameObject;
struct TweenRecord;
// A stored callback. Shared and immutable, so the caller pins it while it runs: replacing or
// freeing the record's copy from inside the callback itself leaves the running one intact.
using TweenCallback = std::shared_ptr<const std::function<void()>>;

// What a transform tween moves.
enum class TweenProperty : std::uint8_t {
    AnchoredPosition, // Vec2 (x, y), canvas units
    LocalPosition,    // Vec3, the pivot in the parent's space
    WorldPosition,    // Vec3, canvas units
    LocalScale,       // Vec3
    LocalRotation,    // x: Z degrees, counter-clockwise
};

// Axes a transform tween writes; the others are left to whoever else moves them.
inline constexpr std::uint8_t kTweenAxisX = 1;
inline constexpr std::uint8_t kTweenAxisY = 2;
inline constexpr std::uint8_t kTweenAxisZ = 4;
inline constexpr std::uint8_t kTweenAxesAll = 7;

class TweenManager {
public:
    // Reads and writes one float of a component (alpha, volume); built by the Tweens:: templates.
    using FloatGetter = float (*)(const Object&);
    using FloatSetter = void (*)(Object&, float);

    TweenManager();
    ~TweenManager(); // drops every tween without calling back
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every running top-level tween and sequence; called by the world.
    void Update(float scaledSeconds, float realSeconds);

    // --- Creation ------------------------------------------------------------------------------
    // Seconds are clamped to >= 0. Rotation: an absolute end angle is reached the shortest way
    // (a half turn goes counter-clockwise); a relative one (SetRelative) turns by exactly that
    // many degrees, even beyond a full turn.
    Tween CreateTransform(GameObject& target, TweenProperty property, Vec3 endValue, float duration,
                          std::uint8_t axes = kTweenAxesAll);
    // An oscillation about the start value that ends exactly on it (curve in Ease.h, PunchCurve).
    Tween CreatePunch(GameObject& target, TweenProperty property, Vec3 punch, float duration, int vibrato,
                      float elasticity);
    // One float of `target` (a component), through plain function pointers.
    Tween CreateProperty(Object& target, FloatGetter getter, FloatSetter setter, float endValue,
                         float duration);
    // Any value through a getter and setter; `target` (may be null) is what kill-by-target and the
    // destroyed-target check go by. An empty getter reads as zero.
    Tween CreateCustom(ObjectId target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 endValue, float duration);
    // A value from `from` to `to` handed to `onValue` on every update; no target.
    Tween CreateVirtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `call` once, `seconds` from now (a tween of no length with that delay).
    Tween CreateDelayedCall(float seconds, std::function<void()> call);
    Sequence CreateSequence();

    // --- By target, id, or all -------------------------------------------------------------------
    // Ends every top-level tween or sequence that targets `target` (a sequence: any of its tweens
    // does); with `complete` each first jumps to its end as Complete() does. Tweens started by the
    // callbacks this runs are left alone. Returns how many were ended (a sequence counts once).
    int Kill(ObjectId target, bool complete = false);
    int Complete(ObjectId target) { return Kill(target, true); }
    int KillById(std::int64_t id, bool complete = false);
    int KillById(std::string_view name, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(ObjectId target) const;
    // Top-level tweens and sequences not yet ended.
    std::size_t ActiveCount() const;
    // Grows the pool ahead of time to at least `count` tweens.
    void Reserve(std::size_t count);

    // The number a name stands for in SetId / KillById.
    static std::int64_t IdOf(std::string_view name);

private:
    friend class Tween;
    friend class Sequence;

    struct Block;
    struct RunEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // Counts callers that may run callbacks; frees ended tweens when the outermost one returns.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& manager) : m_manager(manager) { ++m_manager.m_nBusy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& m_manager;
    };

    // --- Handle support (Tween and Sequence) ---
    static TweenManager* FromSerial(std::uint32_t serial);
    static TweenRecord* Lookup(TweenRef ref);
    TweenRef RefOf(std::uint32_t index) const;
    TweenRecord& At(std::uint32_t index) const;
    TweenRecord* Live(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t RootOf(std::uint32_t index) const;
    void KillHandle(TweenRef ref, bool complete);
    enum class Placement { Append, Join, Insert, Prepend };
    void AddStep(TweenRef sequence, Placement placement, float seconds, TweenRef child,
                 std::function<void()> callback);
    void AddInterval(TweenRef sequence, float seconds, bool prepend);

    // --- Pool ---
    std::uint32_t Allocate();
    void Grow();
    void Collect();

    // --- Playing ---
    bool Goto(std::uint32_t index, double position);
    bool GotoTween(std::uint32_t index, double position);
    bool GotoSequence(std::uint32_t index, double position);
    bool PlayLeg(std::uint32_t index, std::int64_t loop, double legPosition);
    bool PlayTimeline(std::uint32_t index, double timelinePosition, bool forward);
    bool StartNextLoop(std::uint32_t index);
    bool Rewind(std::uint32_t index);
    void ForgetStarts(std::uint32_t index);
    bool Capture(TweenRecord& record);
    bool Apply(std::uint32_t index, Vec3 value);
    bool Read(const TweenRecord& record, Vec3& value) const;
    bool TargetsAlive(const TweenRecord& record) const;
    bool Targets(const TweenRecord& record, ObjectId target) const;
    bool IsAlive(std::uint32_t index, std::uint32_t generation) const;
    bool Call(std::uint32_t index, std::uint32_t generation, const TweenCallback& callback);

    // --- Ending ---
    void CompleteRecord(std::uint32_t index);
    // Ends the record and everything inside it; `notify` runs the OnKill callbacks.
    void Finish(std::uint32_t index, bool notify);
    void Retire(std::uint32_t index);
    void DropSilently(std::uint32_t index);
    template <class Match> int KillMatching(Match match, bool complete);

    std::uint32_t m_nSerial;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::uint32_t m_nRecords = 0;             // slots handed out so far (all blocks up to here)
    std::vector<std::uint32_t> m_free;        // capacity kept at the pool size
    std::vector<std::uint32_t> m_pendingFree; // ended, freed when no call runs callbacks
    std::vector<RunEntry> m_running;          // top-level tweens in creation order
    int m_nBusy = 0;
};

} // namespace engine
